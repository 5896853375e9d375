// SPDX-License-Identifier: MIT
// The text form of history records: one line each, fields separated by single blanks.
#include "history/history_record.h"

#include <algorithm>
#include <limits>
#include <cstdio>
#include <tuple>

#include "history/fingerprint.h"

using namespace historywords;

namespace {

// Turns answer and exam records into single text lines and back, and gives records their sort
// order. Reading goes from the quickest route to the most general: parseHistoryLine tries the
// one-pass scan, then a split at fixed widths, then a split at blanks, and a route that fails
// hands the line on to the next. Both splits yield the same field array, so parseAnswer holds the
// checks for either. The writers and parsers must agree on field order, words and widths, and a
// change to one needs the same change in the others.
constexpr std::string_view acceptedWord = "accepted", knockedOutWord = "knocked-out";

// Splits a line at single blanks into at most `capacity` fields; the count, or -1 when there
// are more fields or an empty one.
template <std::size_t N>
int splitFields(std::string_view line, std::array<std::string_view, N>& fields) {
    // One pass over the bytes: a history of a million lines is split at every start, and a
    // search call per field would cost more than its few bytes.
    int count = 0;
    // Start of the field being read. A blank directly at this place means an empty field, so
    // doubled, leading and trailing blanks are refused, as is an empty line.
    std::size_t start = 0;
    for (std::size_t i = 0;; ++i) {
        // The end of the line passes this test too and so closes the last field as a blank would.
        if (i < line.size() && line[i] != ' ') continue;
        // The capacity is checked before the store below, which keeps the index within the array.
        if (i == start || count == static_cast<int>(N)) return -1;
        fields[count++] = line.substr(start, i - start);
        if (i == line.size()) return count;
        start = i + 1;
    }
}

// A decimal integer of digits only (a leading '-' where allowed) within [low, high].
template <typename T>
bool parseNumber(std::string_view text, T low, T high, T& out) {
    // The 19 characters include the sign. Leading zeros are accepted, so "007" reads as 7.
    if (text.empty() || text.size() > 19) return false;
    const bool negative = text[0] == '-';
    if (negative) text.remove_prefix(1);
    if (text.empty()) return false;
    std::uint64_t magnitude = 0;  // 19 digits at most: no overflow
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        magnitude = magnitude * 10 + static_cast<std::uint64_t>(c - '0');
    }
    // Nineteen nines fit in 64 unsigned bits but not in a long long, so such a value is refused
    // before the cast could change it.
    if (magnitude > static_cast<std::uint64_t>(std::numeric_limits<long long>::max())) return false;
    const long long value = negative ? -static_cast<long long>(magnitude) : static_cast<long long>(magnitude);
    // A minus sign has no rule of its own: it is low that refuses negative numbers, as with the
    // group, where -1 is the least.
    if (value < low || value > high) return false;
    out = static_cast<T>(value);
    return true;
}

// The position found becomes the enum's value in the callers, so the word tables must stay in the
// order of their enums.
template <std::size_t N>
int wordIndex(std::string_view word, const std::array<std::string_view, N>& words) {
    for (std::size_t i = 0; i < N; ++i)
        if (words[i] == word) return static_cast<int>(i);
    return -1;
}

// Fields of the longest line: an answer of version 2.
constexpr int maxFields = 11;
// The field count alone tells the two versions of an answer line apart; no line carries a version
// number itself.
constexpr int answerFieldsV1 = 10, answerFieldsV2 = 11, examFields = 9;

// Fills r as it goes, so after a false return r may hold some fields of the refused line and must
// not be used. The caller has already checked the leading "A" in f[0].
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
    // Lines count parts from 1, records from 0: "3" is stored as 2.
    r.part = static_cast<std::uint8_t>(part - 1);
    r.answer = f[8][0];
    r.right = f[9] == rightWord;
    // A line of version 1 keeps this value. inferAskings relies on it, since it changes only the
    // answers that follow another of the same asking.
    r.asking = AskingFirst;
    // f[10] is filled only for the longer line, so it may be read only under this count.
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
    // chosenCount must be set before the call, because it decides how many entries are expected.
    for (int k = 0; k < r.chosenCount; ++k) {
        std::size_t comma = text.find(',', start);
        // A comma must follow every entry but the last. With two parts, "5/6,3/4" passes, while
        // "5/6" fails at the first entry and "5/6,3/4,1/2" at the second.
        if ((comma == std::string_view::npos) != (k == r.chosenCount - 1)) return false;
        std::string_view entry =
            text.substr(start, comma == std::string_view::npos ? comma : comma - start);
        std::size_t slash = entry.find('/');
        if (slash == std::string_view::npos) return false;
        if (!parseNumber<std::int16_t>(entry.substr(0, slash), 0, maxStatements, r.correct[k]) ||
            !parseNumber<std::int16_t>(entry.substr(slash + 1), 0, maxStatements, r.count[k]) ||
            r.correct[k] > r.count[k])
            return false;
        // After the last entry comma is npos and this wraps to 0, which does no harm because the
        // loop ends there.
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
    // One-digit parts with commas between them have an odd length: 1, 3 or 5 for three parts. An
    // empty list cannot occur here, and the even lengths refused include a trailing comma.
    if (parts.size() % 2 == 0 || parts.size() > 2 * partCount - 1) return false;
    r.chosenCount = 0;
    bool seen[partCount] = {};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i % 2 == 1) {
            if (parts[i] != ',') return false;
            continue;
        }
        // Characters below '1' give a negative number, caught by the next test. The order of the
        // list is kept: "3,1" is stored as 2, 0.
        int part = parts[i] - '1';
        if (part < 0 || part >= partCount || seen[part]) return false;
        seen[part] = true;
        r.parts[r.chosenCount++] = static_cast<std::uint8_t>(part);
    }
    // Must come after the parts are read, since the results are matched to them by position.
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
        // The length is tested first, so p[1] and the substrings exist. "1.0001" is refused
        // because a probability cannot exceed 1.
        if (p.size() != 6 || p[1] != '.' || !parseNumber(p.substr(0, 1), 0, 1, whole) ||
            !parseNumber(p.substr(2), 0, 9999, decimals) || (whole == 1 && decimals != 0))
            return false;
        // "0.8125" gives 0 + 8125 / 10000.0 = 0.8125.
        r.predictedAccepted = whole + decimals / 10000.0;
    }
    return true;
}

// Keeps the leading zero that std::to_string would drop: 7 becomes "07".
void appendTwo(std::string& out, int value) {
    out += static_cast<char>('0' + value / 10 % 10);
    out += static_cast<char>('0' + value % 10);
}

}  // namespace

std::string historyFormatLine() {
    return std::string(historyFormatName) + " " + std::to_string(historyFormatVersion) + "\n";
}

std::string formatAnswerLine(const AnswerRecord& r) {
    std::string line = "A ";
    line += formatUtcTime(r.timeMs);
    line += ' ';
    // A mode out of range is written as the first word rather than read past the table.
    line += modeWords[r.mode < historyModeCount ? r.mode : 0];
    line += ' ';
    line += languageWords[languageIndex(r.language)];
    char rest[64];
    // The padding to 16 digits and the equal length of "right" and "wrong" are what
    // splitFixedAnswer measures by. The longest text these field types allow is 44 characters,
    // within the buffer.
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
        // Rounds to four decimals: 0.81236 becomes 8124 and is written "0.8124". A prediction with
        // more decimals therefore does not read back as the same double, and sameExam would tell
        // the two apart.
        int scaled = static_cast<int>(r.predictedAccepted * 10000 + 0.5);
        // Anything above 1 is written as "1.0000", the largest value parseExam accepts.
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
    // The length test stands before the index, so a line holding only the name is refused without
    // reading past its end.
    if (line.substr(0, historyFormatName.size()) != historyFormatName ||
        line.size() < historyFormatName.size() + 2 || line[historyFormatName.size()] != ' ')
        return HeaderForeign;
    int version = 0;
    if (!parseNumber(line.substr(historyFormatName.size() + 1), 1, 999999, version))
        return HeaderForeign;
    if (version == historyFormatVersion) return HeaderCurrent;
    if (version > historyFormatVersion) return HeaderNewer;
    // parseNumber has already refused versions below 1, so with a first version of 1 this gives
    // HeaderOlder; the other result matters only if historyFirstVersion is raised.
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
    // The time fills bytes 2 to 25, a blank stands at 26 and the middle fields begin at 27.
    constexpr std::size_t timeAt = 2, timeWidth = 24, middleAt = timeAt + timeWidth + 1;
    constexpr std::size_t tailWidth = 1 + 16 + 1 + 1 + 1 + 5;  // " fingerprint + right"
    if (line.size() < middleAt + tailWidth || line[0] != 'A' || line[1] != ' ' ||
        line[middleAt - 1] != ' ')
        return false;
    // The tail is measured from the end because the middle fields vary in length. The length test
    // above keeps tail at 27 or more, so the subtraction cannot wrap.
    const std::size_t tail = line.size() - tailWidth;
    if (line[tail] != ' ' || line[tail + 17] != ' ' || line[tail + 19] != ' ') return false;
    std::array<std::string_view, 5> middle;
    // An empty middle gives -1 here, and a wrong number of fields fails as well. Nothing has been
    // written to fields yet.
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
    // The asking words differ in length, so the last word is cut off before the tail is measured.
    // A version 1 line fails this first try, since without its last word the blanks fall inside
    // the fingerprint, and is then tried whole.
    const std::size_t lastBlank = line.rfind(' ');
    if (lastBlank != std::string_view::npos && lastBlank + 1 < line.size() &&
        splitFixedAnswer(line.substr(0, lastBlank), fields)) {
        fields[10] = line.substr(lastBlank + 1);
        return answerFieldsV2;
    }
    return splitFixedAnswer(line, fields) ? answerFieldsV1 : 0;
}


}  // namespace

HistoryLineKind parseHistoryLine(std::string_view line, AnswerRecord& answer,
                                 ExamSummaryRecord& exam) {
    // A memo of its own, so a reader of many lines gains nothing from this form.
    DayMemo memo;
    return parseHistoryLine(line, answer, exam, memo);
}

HistoryLineKind parseHistoryLine(std::string_view line, AnswerRecord& answer,
                                 ExamSummaryRecord& exam, DayMemo& memo) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (scanCurrentAnswer(line, answer, memo)) return HistoryLineAnswer;
    std::array<std::string_view, maxFields> fields;
    const int fixedCount = splitAnswerFields(line, fields);
    // A refusal here is not final: the line goes on to the split at blanks, which overwrites the
    // fields.
    if (fixedCount > 0 && parseAnswer(fields, fixedCount, answer)) return HistoryLineAnswer;
    int count = splitFields(line, fields);
    // The format line is the one valid line of two fields. One of a later version falls through
    // and counts as unreadable.
    if (count == 2) {
        const HistoryHeader header = classifyHeader(line);
        if (header == HeaderCurrent || header == HeaderOlder) return HistoryLineFormat;
    }
    // Also catches the -1 of a failed split, after which fields[0] may never have been set.
    if (count < 2 || fields[0].size() != 1) return HistoryLineUnreadable;
    if (fields[0][0] == 'A' && (count == answerFieldsV1 || count == answerFieldsV2) &&
        parseAnswer(fields, count, answer))
        return HistoryLineAnswer;
    if (fields[0][0] == 'E' && count == examFields && parseExam(fields, exam))
        return HistoryLineExam;
    return HistoryLineUnreadable;
}

namespace {
// A tuple of references into r, so it must not outlive the record. Time must stay first:
// takeInOrder takes a later time as a later answer without comparing the rest. A field left out
// here would make answers that differ only in it count as duplicates.
auto answerKey(const AnswerRecord& r) {
    return std::tie(r.timeMs, r.fingerprint, r.mode, r.language, r.part, r.group, r.number,
                    r.answer, r.right, r.asking);
}
// The arrays are compared whole, positions past chosenCount included, so equal exams must hold
// equal values there too; a fresh record has zeros.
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

AnswerRecord answerRecordOf(StatementBank& bank, const Statement& s, HistoryMode mode, Language language, char answer,
                            std::int64_t timeMs, AskingKind asking) {
    AnswerRecord r;
    r.timeMs = timeMs;
    r.mode = mode;
    r.language = language;
    r.part = s.part;
    r.group = groupOf(bank, s).number;
    r.number = s.number;
    r.fingerprint = statementFingerprint(s);
    r.answer = answer == '-' ? '-' : '+';
    // Judged from the answer as stored, so any character other than '-' counts as '+' here as
    // well.
    r.right = r.answer == s.sign;
    r.asking = asking;
    return r;
}

void inferAskings(AnswerRecord* answers, std::size_t count) {
    // Starts at the second answer, so none or a single one is left as it is.
    for (std::size_t i = 1; i < count; ++i) {
        const AnswerRecord& before = answers[i - 1];
        AnswerRecord& r = answers[i];
        // Only the direct neighbour counts: another statement answered in between starts a new
        // asking.
        if (before.fingerprint != r.fingerprint || before.language != r.language ||
            before.mode != r.mode)
            continue;
        // Looks at the answer just before, not the first of the asking. In practice, wrong, wrong,
        // right, right becomes first, corrected, corrected, again; in browsing, wrong, right
        // becomes first, again.
        const bool refused = !before.right && (r.mode == HistoryPractice || r.mode == HistoryDrill);
        r.asking = refused ? AskingCorrected : AskingAgain;
    }
}
