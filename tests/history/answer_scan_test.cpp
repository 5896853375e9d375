// SPDX-License-Identifier: MIT
// The one-pass answer reader against a reading of its own here: the line split at its blanks,
// each field judged alone. Every byte of a few good lines is changed, dropped and doubled, and
// both readings must agree on every result.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "history/history_record.h"

using namespace historywords;

namespace {

template <std::size_t N>
int wordIndex(const std::array<std::string_view, N>& words, std::string_view field) {
    for (std::size_t i = 0; i < N; ++i)
        if (words[i] == field) return static_cast<int>(i);
    return -1;
}

bool plainDigits(std::string_view field, std::size_t most, int& value) {
    if (field.empty() || field.size() > most) return false;
    value = 0;
    for (char c : field) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

std::optional<std::uint64_t> hexOf(std::string_view field) {
    if (field.size() != 16) return std::nullopt;
    std::uint64_t value = 0;
    for (char c : field) {
        const std::size_t digit = std::string_view("0123456789abcdef").find(c);
        if (digit == std::string_view::npos) return std::nullopt;
        value = value << 4 | digit;
    }
    return value;
}

std::optional<AnswerRecord> readByFields(std::string_view line) {
    std::vector<std::string_view> f;
    for (std::size_t start = 0;;) {
        const std::size_t blank = line.find(' ', start);
        f.push_back(line.substr(start, blank == std::string_view::npos ? blank : blank - start));
        if (blank == std::string_view::npos) break;
        start = blank + 1;
    }
    AnswerRecord r;
    int part = 0, group = 0, number = 0;
    if (f.size() != 11 || f[0] != "A" || !parseUtcTime(f[1], r.timeMs)) return std::nullopt;
    const int mode = wordIndex(modeWords, f[2]), language = wordIndex(languageWords, f[3]);
    const int asking = wordIndex(askingWords, f[10]);
    const std::optional<std::uint64_t> fingerprint = hexOf(f[7]);
    if (mode < 0 || language < 0 || asking < 0 || !fingerprint) return std::nullopt;
    if (!plainDigits(f[4], 1, part) || part < 1 || part > partCount) return std::nullopt;
    if (f[5] == "-1")
        group = -1;
    else if (!plainDigits(f[5], 2, group))
        return std::nullopt;
    if (!plainDigits(f[6], 3, number) || (f[8] != "+" && f[8] != "-")) return std::nullopt;
    if (f[9] != rightWord && f[9] != wrongWord) return std::nullopt;
    r.mode = static_cast<HistoryMode>(mode);
    r.language = languageOfNumber(language);
    r.part = static_cast<std::uint8_t>(part - 1);
    r.group = static_cast<std::int16_t>(group);
    r.number = static_cast<std::int16_t>(number);
    r.fingerprint = *fingerprint;
    r.answer = f[8][0];
    r.right = f[9] == rightWord;
    r.asking = static_cast<AskingKind>(asking);
    return r;
}

void expectSameReading(const std::string& line) {
    const std::optional<AnswerRecord> expected = readByFields(line);
    AnswerRecord got;
    DayMemo memo;
    const bool read = scanCurrentAnswer(line, got, memo);
    ASSERT_EQ(read, expected.has_value()) << '"' << line << '"';
    if (!read) return;
    EXPECT_TRUE(sameAnswer(got, *expected)) << line;
    EXPECT_EQ(got.timeMs, expected->timeMs) << line;
}

TEST(AnswerScan, EveryChangeOfAGoodLineIsReadAsItsFieldsSay) {
    const std::string goodLines[] = {
        "A 2026-03-02T08:00:00.000Z practice fi 1 5 96 8076979d0c7ca327 - right first",
        "A 2027-12-31T23:59:59.999Z drill sv 3 -1 100 fedcba9876543210 + wrong corrected",
        "A 2026-03-02T08:00:04.800Z browse fi 2 14 7 0a1b2c3d4e5f6a7b + right again",
        "A 2026-03-02T08:00:04.800Z exam sv 1 05 012 ffffffffffffffff - wrong first",
    };
    const std::string changes = " 0159afgz-+:.TZArwFx\r\t";
    for (const std::string& good : goodLines) {
        expectSameReading(good);
        for (std::size_t at = 0; at <= good.size(); ++at) {
            expectSameReading(good.substr(0, at));  // torn
            if (at == good.size()) break;
            expectSameReading(good.substr(0, at) + good.substr(at + 1));  // a byte dropped
            expectSameReading(good.substr(0, at) + good[at] + good.substr(at));  // doubled
            for (char c : changes) {
                std::string changed = good;
                changed[at] = c;
                expectSameReading(changed);
            }
        }
    }
}

TEST(AnswerScan, FingerprintsTakeOnlyLowerCaseHexadecimalDigits) {
    const std::string good = "0123456789abcdef";
    for (std::size_t at = 0; at < good.size(); ++at) {
        for (int byte = 0; byte < 256; ++byte) {
            std::string text = good;
            text[at] = static_cast<char>(byte);
            std::uint64_t value = 0;
            const std::optional<std::uint64_t> expected = hexOf(text);
            ASSERT_EQ(parseFingerprint(text, value), expected.has_value()) << at << ' ' << byte;
            if (expected) {
                EXPECT_EQ(value, *expected) << text;
            }
        }
    }
    std::uint64_t value = 0;
    EXPECT_TRUE(parseFingerprint("fedcba9876543210", value));
    EXPECT_EQ(value, 0xfedcba9876543210ULL);
    EXPECT_FALSE(parseFingerprint("0123456789abcde", value));
    EXPECT_FALSE(parseFingerprint("0123456789abcdef0", value));
}

}  // namespace
