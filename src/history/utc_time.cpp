// SPDX-License-Identifier: MIT
// UTC times as the history writes them, and read back: every record has one.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdio>
#include <cstring>

#include "history/history_record.h"

namespace {

constexpr std::int64_t msPerDay = 86'400'000;
// Times outside 1970-9999 are damage, not history.
constexpr std::int64_t latestTimeMs = 253'402'300'799'999;

// Days since 1970-01-01 of a proleptic Gregorian date of the years a record may have (1970-9999;
// eras of 400 years, March-based years), in unsigned numbers: their divisions by constants become
// multiplications, and every record's time is worked out here.
std::int64_t daysFromRecordDate(unsigned year, unsigned month, unsigned day) {
    year -= month <= 2 ? 1 : 0;
    const unsigned era = year / 400;
    const unsigned yearOfEra = year - era * 400;
    const unsigned dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return static_cast<std::int64_t>(era) * 146097 + dayOfEra - 719468;
}

struct Civil {
    int year, month, day, hour, minute, second, millisecond;
};

Civil civilFromMs(std::int64_t timeMs) {
    std::int64_t days = timeMs / msPerDay;
    std::int64_t rest = timeMs % msPerDay;
    if (rest < 0) {
        rest += msPerDay;
        --days;
    }
    const std::int64_t z = days + 719468;
    const std::int64_t era = z / 146097;
    const int dayOfEra = static_cast<int>(z - era * 146097);
    const int yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int mp = (5 * dayOfYear + 2) / 153;
    Civil c{};
    c.day = dayOfYear - (153 * mp + 2) / 5 + 1;
    c.month = mp < 10 ? mp + 3 : mp - 9;
    c.year = static_cast<int>(yearOfEra + era * 400) + (c.month <= 2);
    c.hour = static_cast<int>(rest / 3'600'000);
    c.minute = static_cast<int>(rest / 60'000 % 60);
    c.second = static_cast<int>(rest / 1000 % 60);
    c.millisecond = static_cast<int>(rest % 1000);
    return c;
}

// Whether the time begins with the date: compared as two numbers, not by a library call that
// costs more than its ten bytes on every record.
bool sameDate(const std::array<char, 10>& date, std::string_view t) {
    std::uint64_t head = 0, known = 0;
    std::uint16_t tail = 0, knownTail = 0;
    std::memcpy(&head, t.data(), 8);
    std::memcpy(&known, date.data(), 8);
    std::memcpy(&tail, t.data() + 8, 2);
    std::memcpy(&knownTail, date.data() + 8, 2);
    return head == known && tail == knownTail;
}

constexpr std::uint64_t eachByte(std::uint8_t byte) { return 0x0101010101010101ULL * byte; }

// Whether the bytes under mask (0xFF bytes) are all digits; every other byte below 0x80. Judged
// by the high bit of each byte after adding a bound's distance to 0x80: below 0x80 no sum
// carries into the next byte.
bool digitsUnder(std::uint64_t bytes, std::uint64_t mask) {
    const std::uint64_t high = eachByte(0x80);
    if (bytes & high) return false;
    const std::uint64_t digit = (bytes + eachByte(0x80 - '0')) & ~(bytes + eachByte(0x80 - '9' - 1));
    return (digit & high & mask) == (high & mask);
}

// The time's nine digits (HH:MM:SS.mmm from place 11), its separators known good: two loads
// judged at once instead of a step a digit, in every record.
bool timeDigits(std::string_view t) {
    std::uint64_t clock = 0;
    std::uint32_t milliseconds = 0;
    std::memcpy(&clock, t.data() + 11, 8);
    std::memcpy(&milliseconds, t.data() + 19, 4);
    if constexpr (std::endian::native != std::endian::little) {
        for (const std::size_t at : {11, 12, 14, 15, 17, 18, 20, 21, 22})
            if (t[at] < '0' || t[at] > '9') return false;
        return true;
    } else {
        // "HH:MM:SS" with its digits at bytes 0, 1, 3, 4, 6, 7; ".mmm" at 1-3.
        return digitsUnder(clock, 0xFFFF00FFFF00FFFFULL) && digitsUnder(milliseconds, 0xFFFFFF00ULL);
    }
}

}  // namespace

std::string formatUtcTime(std::int64_t timeMs) {
    Civil c = civilFromMs(timeMs);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", c.year, c.month, c.day,
                  c.hour, c.minute, c.second, c.millisecond);
    return text;
}

std::string compactUtcTime(std::int64_t timeMs) {
    Civil c = civilFromMs(timeMs);
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", c.year, c.month, c.day, c.hour,
                  c.minute, c.second);
    return text;
}

bool parseUtcTime(std::string_view t, std::int64_t& timeMs) {
    DayMemo memo;
    return parseUtcTime(t, timeMs, memo);
}

bool parseUtcTime(std::string_view t, std::int64_t& timeMs, DayMemo& memo) {
    // YYYY-MM-DDTHH:MM:SS.mmmZ, read digit by digit: every record has one, so it is read often.
    if (t.size() != 24 || t[4] != '-' || t[7] != '-' || t[10] != 'T' || t[13] != ':' ||
        t[16] != ':' || t[19] != '.' || t[23] != 'Z')
        return false;
    // Every digit checked at once, then read: no branch per digit.
    auto allDigits = [&](const auto& places) {
        unsigned notDigit = 0;
        for (const std::uint8_t at : places)
            notDigit |= static_cast<unsigned>(static_cast<unsigned char>(t[at]) - '0') > 9 ? 1u : 0u;
        return notDigit == 0;
    };
    auto digit = [&](std::size_t at) { return t[at] - '0'; };
    if (!timeDigits(t)) return false;
    const int hour = digit(11) * 10 + digit(12), minute = digit(14) * 10 + digit(15),
              second = digit(17) * 10 + digit(18);
    const int ms = digit(20) * 100 + digit(21) * 10 + digit(22);
    if (hour > 23 || minute > 59 || second > 59) return false;
    // The date of the time before is known good: most lines of a history share it.
    if (memo.dayStartMs < 0 || !sameDate(memo.date, t)) {
        static constexpr std::array<std::uint8_t, 8> datePlaces = {0, 1, 2, 3, 5, 6, 8, 9};
        if (!allDigits(datePlaces)) return false;
        const int year = digit(0) * 1000 + digit(1) * 100 + digit(2) * 10 + digit(3);
        const int month = digit(5) * 10 + digit(6), day = digit(8) * 10 + digit(9);
        if (year < 1970 || month < 1 || month > 12 || day < 1) return false;
        static constexpr int monthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        const auto y = static_cast<unsigned>(year);
        const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
        if (day > monthDays[month - 1] + (month == 2 && leap ? 1 : 0)) return false;
        std::copy_n(t.begin(), memo.date.size(), memo.date.begin());
        memo.dayStartMs =
            daysFromRecordDate(y, static_cast<unsigned>(month), static_cast<unsigned>(day)) * msPerDay;
    }
    timeMs = memo.dayStartMs + hour * 3'600'000LL + minute * 60'000LL + second * 1000LL + ms;
    return timeMs <= latestTimeMs;
}
