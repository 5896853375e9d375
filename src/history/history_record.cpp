// SPDX-License-Identifier: MIT
// The text form of history records: one line each, fields separated by single blanks.
#include "history/history_record.h"

#include <algorithm>
#include <limits>
#include <cstdio>
#include <tuple>

#include "history/fingerprint.h"

namespace {

constexpr std::array<std::string_view, historyModeCount> modeWords{"practice", "browse", "exam",
                                                                   "drill"};
constexpr std::array<std::string_view, languageCount> languageWords{"fi", "sv"};
constexpr std::string_view rightWord = "right", wrongWord = "wrong";
constexpr std::array<std::string_view, askingKindCount> askingWords{"first", "again", "corrected"};
constexpr std::string_view acceptedWord = "accepted", knockedOutWord = "knocked-out";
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

// Splits a line at single blanks into at most `capacity` fields; the count, or -1 when there
// are more fields or an empty one.
template <std::size_t N>
int splitFields(std::string_view line, std::array<std::string_view, N>& fields) {
    // One pass over the bytes: a history of a million lines is split at every start, and a
    // search call per field would cost more than its few bytes.
    int count = 0;
    std::size_t start = 0;
    for (std::size_t i = 0;; ++i) {
        if (i < line.size() && line[i] != ' ') continue;
        if (i == start || count == static_cast<int>(N)) return -1;
        fields[count++] = line.substr(start, i - start);
        if (i == line.size()) return count;
        start = i + 1;
    }
}

// A decimal integer of digits only (a leading '-' where allowed) within [low, high].
template <typename T>
bool parseNumber(std::string_view text, T low, T high, T& out) {
    if (text.empty() || text.size() > 19) return false;
    const bool negative = text[0] == '-';
    if (negative) text.remove_prefix(1);
    if (text.empty()) return false;
    std::uint64_t magnitude = 0;  // 19 digits at most: no overflow
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        magnitude = magnitude * 10 + static_cast<std::uint64_t>(c - '0');
    }
    if (magnitude > static_cast<std::uint64_t>(std::numeric_limits<long long>::max())) return false;
    const long long value = negative ? -static_cast<long long>(magnitude) : static_cast<long long>(magnitude);
    if (value < low || value > high) return false;
    out = static_cast<T>(value);
    return true;
}

template <std::size_t N>
int wordIndex(std::string_view word, const std::array<std::string_view, N>& words) {
    for (std::size_t i = 0; i < N; ++i)
        if (words[i] == word) return static_cast<int>(i);
    return -1;
}

// The value of each lower-case hexadecimal digit, 16 for every other byte.
constexpr std::array<std::uint8_t, 256> hexDigitValues = [] {
    std::array<std::uint8_t, 256> values{};
    values.fill(16);
    for (int d = 0; d < 10; ++d) values['0' + d] = static_cast<std::uint8_t>(d);
    for (int d = 0; d < 6; ++d) values['a' + d] = static_cast<std::uint8_t>(10 + d);
    return values;
}();

// Sixteen lower-case hexadecimal digits. Looked up, not compared: a fingerprint's digits and
// letters come in no order a branch could foresee, in every record of the history.
bool parseFingerprint(std::string_view text, std::uint64_t& out) {
    if (text.size() != 16) return false;
    // Each digit put in its place on its own, not shifted along with the others: sixteen
    // independent steps instead of a chain of sixteen.
    std::uint64_t value = 0;
    unsigned invalid = 0;
    for (std::size_t i = 0; i < 16; ++i) {
        const unsigned digit = hexDigitValues[static_cast<unsigned char>(text[i])];
        invalid |= digit & 16;
        value |= static_cast<std::uint64_t>(digit & 15) << (60 - 4 * i);
    }
    out = value;
    return invalid == 0;
}

// Fields of the longest line: an answer of version 2.
constexpr int maxFields = 11;
constexpr int answerFieldsV1 = 10, answerFieldsV2 = 11, examFields = 9;

bool parseAnswer(const std::array<std::string_view, maxFields>& f, int count, AnswerRecord& r) {
    if (!parseUtcTime(f[1], r.timeMs)) return false;
    int mode = wordIndex(f[2], modeWords);
    int language = wordIndex(f[3], languageWords);
    int part = 0;
    if (mode < 0 || language < 0 || !parseNumber(f[4], 1, partCount, part)) return false;
    if (!parseNumber<std::int16_t>(f[5], -1, 99, r.group) ||
        !parseNumber<std::int16_t>(f[6], 0, 999, r.number) ||
        !parseFingerprint(f[7], r.fingerprint))
        return false;
    if (f[8] != "+" && f[8] != "-") return false;
    if (f[9] != rightWord && f[9] != wrongWord) return false;
    r.mode = static_cast<HistoryMode>(mode);
    r.language = languageOfNumber(language);
    r.part = static_cast<std::uint8_t>(part - 1);
    r.answer = f[8][0];
    r.right = f[9] == rightWord;
    r.asking = AskingFirst;
    if (count == answerFieldsV2) {
        int asking = wordIndex(f[10], askingWords);
        if (asking < 0) return false;
        r.asking = static_cast<AskingKind>(asking);
    }
    return true;
}

// "c/n,c/n" for the parts; the list must have exactly partCount entries.
bool parseResults(std::string_view text, ExamSummaryRecord& r) {
    std::size_t start = 0;
    for (int k = 0; k < r.chosenCount; ++k) {
        std::size_t comma = text.find(',', start);
        if ((comma == std::string_view::npos) != (k == r.chosenCount - 1)) return false;
        std::string_view entry =
            text.substr(start, comma == std::string_view::npos ? comma : comma - start);
        std::size_t slash = entry.find('/');
        if (slash == std::string_view::npos) return false;
        if (!parseNumber<std::int16_t>(entry.substr(0, slash), 0, maxStatements, r.correct[k]) ||
            !parseNumber<std::int16_t>(entry.substr(slash + 1), 0, maxStatements, r.count[k]) ||
            r.correct[k] > r.count[k])
            return false;
        start = comma + 1;
    }
    return true;
}

bool parseExam(const std::array<std::string_view, maxFields>& f, ExamSummaryRecord& r) {
    if (!parseUtcTime(f[1], r.timeMs)) return false;
    int language = wordIndex(f[2], languageWords);
    if (language < 0) return false;
    r.language = languageOfNumber(language);
    // Parts: "1,2,3", each part once.
    std::string_view parts = f[3];
    if (parts.size() % 2 == 0 || parts.size() > 2 * partCount - 1) return false;
    r.chosenCount = 0;
    bool seen[partCount] = {};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i % 2 == 1) {
            if (parts[i] != ',') return false;
            continue;
        }
        int part = parts[i] - '1';
        if (part < 0 || part >= partCount || seen[part]) return false;
        seen[part] = true;
        r.parts[r.chosenCount++] = static_cast<std::uint8_t>(part);
    }
    if (!parseResults(f[4], r)) return false;
    if (!parseNumber<std::int16_t>(f[5], 0, maxStatements, r.emergencyWrong) ||
        !parseNumber<std::int8_t>(f[6], 0, 6, r.gradeStep))
        return false;
    if (f[7] != acceptedWord && f[7] != knockedOutWord) return false;
    r.accepted = f[7] == acceptedWord;
    if (f[8] == "-") {
        r.predictedAccepted = -1;
    } else {
        // "0.xxxx" or "1.0000": four decimals.
        std::string_view p = f[8];
        int whole = 0, decimals = 0;
        if (p.size() != 6 || p[1] != '.' || !parseNumber(p.substr(0, 1), 0, 1, whole) ||
            !parseNumber(p.substr(2), 0, 9999, decimals) || (whole == 1 && decimals != 0))
            return false;
        r.predictedAccepted = whole + decimals / 10000.0;
    }
    return true;
}

void appendTwo(std::string& out, int value) {
    out += static_cast<char>('0' + value / 10 % 10);
    out += static_cast<char>('0' + value % 10);
}

}  // namespace

std::string historyFormatLine() {
    return std::string(historyFormatName) + " " + std::to_string(historyFormatVersion) + "\n";
}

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
    static constexpr std::array<std::uint8_t, 9> timePlaces = {11, 12, 14, 15, 17, 18, 20, 21, 22};
    if (!allDigits(timePlaces)) return false;
    const int hour = digit(11) * 10 + digit(12), minute = digit(14) * 10 + digit(15),
              second = digit(17) * 10 + digit(18);
    const int ms = digit(20) * 100 + digit(21) * 10 + digit(22);
    if (hour > 23 || minute > 59 || second > 59) return false;
    // The date of the time before is known good: most lines of a history share it.
    if (memo.dayStartMs < 0 || !std::equal(memo.date.begin(), memo.date.end(), t.begin())) {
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

std::string formatAnswerLine(const AnswerRecord& r) {
    std::string line = "A ";
    line += formatUtcTime(r.timeMs);
    line += ' ';
    line += modeWords[r.mode < historyModeCount ? r.mode : 0];
    line += ' ';
    line += languageWords[languageIndex(r.language)];
    char rest[64];
    std::snprintf(rest, sizeof rest, " %d %d %d %016llx %c %s ", r.part + 1, r.group, r.number,
                  static_cast<unsigned long long>(r.fingerprint), r.answer == '-' ? '-' : '+',
                  r.right ? "right" : "wrong");
    line += rest;
    line += askingWords[r.asking < askingKindCount ? r.asking : 0];
    line += '\n';
    return line;
}

std::string formatExamLine(const ExamSummaryRecord& r) {
    std::string line = "E ";
    line += formatUtcTime(r.timeMs);
    line += ' ';
    line += languageWords[languageIndex(r.language)];
    line += ' ';
    for (int k = 0; k < r.chosenCount; ++k) {
        if (k) line += ',';
        line += static_cast<char>('1' + r.parts[k]);
    }
    line += ' ';
    for (int k = 0; k < r.chosenCount; ++k) {
        if (k) line += ',';
        line += std::to_string(r.correct[k]) + "/" + std::to_string(r.count[k]);
    }
    line += ' ' + std::to_string(r.emergencyWrong) + ' ' + std::to_string(r.gradeStep) + ' ';
    line += r.accepted ? acceptedWord : knockedOutWord;
    line += ' ';
    if (r.predictedAccepted < 0) {
        line += '-';
    } else {
        int scaled = static_cast<int>(r.predictedAccepted * 10000 + 0.5);
        if (scaled > 10000) scaled = 10000;
        line += static_cast<char>('0' + scaled / 10000);
        line += '.';
        appendTwo(line, scaled / 100 % 100);
        appendTwo(line, scaled % 100);
    }
    line += '\n';
    return line;
}

HistoryHeader classifyHeader(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.substr(0, historyFormatName.size()) != historyFormatName ||
        line.size() < historyFormatName.size() + 2 || line[historyFormatName.size()] != ' ')
        return HeaderForeign;
    int version = 0;
    if (!parseNumber(line.substr(historyFormatName.size() + 1), 1, 999999, version))
        return HeaderForeign;
    if (version == historyFormatVersion) return HeaderCurrent;
    if (version > historyFormatVersion) return HeaderNewer;
    return version >= historyFirstVersion ? HeaderOlder : HeaderForeign;
}

namespace {

// An answer line split where its fields of fixed width say (the time after "A ", the
// fingerprint, the answer and the right-or-wrong word, then the asking word that ends a line of
// the current version): only the five fields between are searched for their blanks. False when
// the line has no such shape; then it is split blank by blank. A line the fixed split reads as an
// answer is split the same way blank by blank, since none of the fixed fields of an answer can
// hold a blank.
bool splitFixedAnswer(std::string_view line, std::array<std::string_view, maxFields>& fields) {
    constexpr std::size_t timeAt = 2, timeWidth = 24, middleAt = timeAt + timeWidth + 1;
    constexpr std::size_t tailWidth = 1 + 16 + 1 + 1 + 1 + 5;  // " fingerprint + right"
    if (line.size() < middleAt + tailWidth || line[0] != 'A' || line[1] != ' ' ||
        line[middleAt - 1] != ' ')
        return false;
    const std::size_t tail = line.size() - tailWidth;
    if (line[tail] != ' ' || line[tail + 17] != ' ' || line[tail + 19] != ' ') return false;
    std::array<std::string_view, 5> middle;
    if (splitFields(line.substr(middleAt, tail - middleAt), middle) != 5) return false;
    fields[0] = line.substr(0, 1);
    fields[1] = line.substr(timeAt, timeWidth);
    for (std::size_t k = 0; k < middle.size(); ++k) fields[2 + k] = middle[k];
    fields[7] = line.substr(tail + 1, 16);
    fields[8] = line.substr(tail + 18, 1);
    fields[9] = line.substr(tail + 20);
    return true;
}

// The field count of the answer line so split (with its asking word, or of the first version
// without it); 0 when the line has no fixed shape.
int splitAnswerFields(std::string_view line, std::array<std::string_view, maxFields>& fields) {
    const std::size_t lastBlank = line.rfind(' ');
    if (lastBlank != std::string_view::npos && lastBlank + 1 < line.size() &&
        splitFixedAnswer(line.substr(0, lastBlank), fields)) {
        fields[10] = line.substr(lastBlank + 1);
        return answerFieldsV2;
    }
    return splitFixedAnswer(line, fields) ? answerFieldsV1 : 0;
}

// An answer line as this version writes it, read in one pass from its start; false for any
// other shape (then the line is split and read field by field). Whatever it reads, the split
// reads alike: only plain digits, the words of the lists and single blanks are taken.
class AnswerScan {
public:
    explicit AnswerScan(std::string_view line) : line_(line) {}
    bool blank() { return at_ < line_.size() && line_[at_++] == ' '; }
    // Compared byte by byte: a library call per word of a million lines costs more than its
    // few bytes.
    bool startsWith(std::string_view w) const {
        if (line_.size() - at_ < w.size()) return false;
        for (std::size_t i = 0; i < w.size(); ++i)
            if (line_[at_ + i] != w[i]) return false;
        return true;
    }
    bool word(std::string_view w) {
        if (!startsWith(w)) return false;
        at_ += w.size();
        return true;
    }
    // The word of the list that stands here whole (a blank or the end after it).
    template <std::size_t N>
    int oneOf(const std::array<std::string_view, N>& words) {
        for (std::size_t i = 0; i < N; ++i) {
            const std::size_t end = at_ + words[i].size();
            if (startsWith(words[i]) && (end == line_.size() || line_[end] == ' ')) {
                at_ = end;
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    // Up to most digits, at least one.
    bool digits(int most, int& value) {
        value = 0;
        int count = 0;
        while (at_ < line_.size() && line_[at_] >= '0' && line_[at_] <= '9') {
            if (++count > most) return false;
            value = value * 10 + (line_[at_++] - '0');
        }
        return count > 0;
    }
    std::string_view take(std::size_t length) {
        if (line_.size() - at_ < length) return {};
        const std::string_view part = line_.substr(at_, length);
        at_ += length;
        return part;
    }
    bool atEnd() const { return at_ == line_.size(); }

private:
    std::string_view line_;
    std::size_t at_ = 0;
};

bool scanCurrentAnswer(std::string_view line, AnswerRecord& r, DayMemo& memo) {
    AnswerScan scan(line);
    if (!scan.word("A") || !scan.blank() || !parseUtcTime(scan.take(24), r.timeMs, memo) || !scan.blank())
        return false;
    const int mode = scan.oneOf(modeWords);
    if (mode < 0 || !scan.blank()) return false;
    const int language = scan.oneOf(languageWords);
    int part = 0, group = 0, number = 0;
    if (language < 0 || !scan.blank() || !scan.digits(1, part) || part < 1 || part > partCount ||
        !scan.blank())
        return false;
    if (scan.word("-")) {
        if (!scan.word("1")) return false;
        group = -1;
    } else if (!scan.digits(2, group)) {
        return false;
    }
    if (!scan.blank() || !scan.digits(3, number) || !scan.blank() ||
        !parseFingerprint(scan.take(16), r.fingerprint) || !scan.blank())
        return false;
    const std::string_view sign = scan.take(1);
    if (sign.empty() || (sign[0] != '+' && sign[0] != '-') || !scan.blank()) return false;
    const bool right = scan.word(rightWord);
    if (!right && !scan.word(wrongWord)) return false;
    if (!scan.blank()) return false;
    const int asking = scan.oneOf(askingWords);
    if (asking < 0 || !scan.atEnd()) return false;
    r.mode = static_cast<HistoryMode>(mode);
    r.language = languageOfNumber(language);
    r.part = static_cast<std::uint8_t>(part - 1);
    r.group = static_cast<std::int16_t>(group);
    r.number = static_cast<std::int16_t>(number);
    r.answer = sign[0];
    r.right = right;
    r.asking = static_cast<AskingKind>(asking);
    return true;
}

}  // namespace

HistoryLineKind parseHistoryLine(std::string_view line, AnswerRecord& answer,
                                 ExamSummaryRecord& exam) {
    DayMemo memo;
    return parseHistoryLine(line, answer, exam, memo);
}

HistoryLineKind parseHistoryLine(std::string_view line, AnswerRecord& answer,
                                 ExamSummaryRecord& exam, DayMemo& memo) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (scanCurrentAnswer(line, answer, memo)) return HistoryLineAnswer;
    std::array<std::string_view, maxFields> fields;
    const int fixedCount = splitAnswerFields(line, fields);
    if (fixedCount > 0 && parseAnswer(fields, fixedCount, answer)) return HistoryLineAnswer;
    int count = splitFields(line, fields);
    if (count == 2) {
        const HistoryHeader header = classifyHeader(line);
        if (header == HeaderCurrent || header == HeaderOlder) return HistoryLineFormat;
    }
    if (count < 2 || fields[0].size() != 1) return HistoryLineUnreadable;
    if (fields[0][0] == 'A' && (count == answerFieldsV1 || count == answerFieldsV2) &&
        parseAnswer(fields, count, answer))
        return HistoryLineAnswer;
    if (fields[0][0] == 'E' && count == examFields && parseExam(fields, exam))
        return HistoryLineExam;
    return HistoryLineUnreadable;
}

namespace {
auto answerKey(const AnswerRecord& r) {
    return std::tie(r.timeMs, r.fingerprint, r.mode, r.language, r.part, r.group, r.number,
                    r.answer, r.right, r.asking);
}
auto examKey(const ExamSummaryRecord& r) {
    return std::tie(r.timeMs, r.language, r.chosenCount, r.parts, r.correct, r.count,
                    r.emergencyWrong, r.gradeStep, r.accepted, r.predictedAccepted);
}
}  // namespace

bool answerBefore(const AnswerRecord& a, const AnswerRecord& b) {
    return answerKey(a) < answerKey(b);
}
bool sameAnswer(const AnswerRecord& a, const AnswerRecord& b) {
    return answerKey(a) == answerKey(b);
}
bool examBefore(const ExamSummaryRecord& a, const ExamSummaryRecord& b) {
    return examKey(a) < examKey(b);
}
bool sameExam(const ExamSummaryRecord& a, const ExamSummaryRecord& b) {
    return examKey(a) == examKey(b);
}

AnswerRecord answerRecordOf(const Statement& s, HistoryMode mode, Language language, char answer,
                            std::int64_t timeMs, AskingKind asking) {
    AnswerRecord r;
    r.timeMs = timeMs;
    r.mode = mode;
    r.language = language;
    r.part = s.part;
    r.group = groupOf(s).number;
    r.number = s.number;
    r.fingerprint = statementFingerprint(s);
    r.answer = answer == '-' ? '-' : '+';
    r.right = r.answer == s.sign;
    r.asking = asking;
    return r;
}

void inferAskings(AnswerRecord* answers, std::size_t count) {
    for (std::size_t i = 1; i < count; ++i) {
        const AnswerRecord& before = answers[i - 1];
        AnswerRecord& r = answers[i];
        if (before.fingerprint != r.fingerprint || before.language != r.language ||
            before.mode != r.mode)
            continue;
        const bool refused = !before.right && (r.mode == HistoryPractice || r.mode == HistoryDrill);
        r.asking = refused ? AskingCorrected : AskingAgain;
    }
}
