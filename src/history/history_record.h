// SPDX-License-Identifier: MIT
// The records of the answer history and their one-line text form: an answer given, and the
// summary of a graded drawn exam. docs/history-format.md describes the lines.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "bank/bank.h"
#include "text/language.h"

// The first line of every history file; the number is the format's version. Version 2 added the
// asking field to answers; version 1 files are still read (and upgraded when first appended to).
inline constexpr std::string_view historyFormatName = "kmoduli-history";
inline constexpr int historyFormatVersion = 2;
inline constexpr int historyFirstVersion = 1;
std::string historyFormatLine();  // "kmoduli-history 2\n"

// Where an answer was given.
enum HistoryMode : std::uint8_t {
    HistoryPractice = 0,  // every statement of the chosen parts, a wrong answer refused
    HistoryBrowse = 1,    // random browsing
    HistoryExam = 2,      // a drawn exam, or one read from a reference file that is not official
    HistoryDrill = 3,     // the drill of one's own mistakes
};
inline constexpr int historyModeCount = 4;

// Which press of one asking an answer was. An asking is one showing of a statement in a quiz
// list; only its first answer is evidence of what the candidate knew.
enum AskingKind : std::uint8_t {
    AskingFirst = 0,      // the first answer of the asking
    AskingAgain = 1,      // pressed again on the same statement in the same asking
    AskingCorrected = 2,  // typed after practice or the drill refused the first answer
};
inline constexpr int askingKindCount = 3;

struct AnswerRecord {
    std::int64_t timeMs = 0;  // UTC, milliseconds since 1970-01-01
    HistoryMode mode = HistoryPractice;
    Language language = LanguageFinnish;
    std::uint8_t part = 0;          // part index 0-2
    std::int16_t group = 0;         // the reference number's group (two digits)
    std::int16_t number = 0;        // and statement (three digits)
    std::uint64_t fingerprint = 0;  // of the statement's text and sign as loaded
    char answer = '+';              // '+' or '-'
    bool right = false;
    AskingKind asking = AskingFirst;
};

// A graded drawn exam: the parts in the order chosen, correct and count per part, the wrong
// answers of the emergency-traffic part, the overall grade step and the predicted probability
// of no knock-out made just before the exam (negative: none was made).
struct ExamSummaryRecord {
    std::int64_t timeMs = 0;
    Language language = LanguageFinnish;
    std::uint8_t chosenCount = 0;
    std::array<std::uint8_t, partCount> parts{};
    std::array<std::int16_t, partCount> correct{};  // by position in parts
    std::array<std::int16_t, partCount> count{};
    std::int16_t emergencyWrong = 0;
    std::int8_t gradeStep = 0;      // 0-6
    bool accepted = true;           // no knock-out
    double predictedAccepted = -1;  // 0-1, or negative when none
};

// Lines of the file, each ending in '\n'.
std::string formatAnswerLine(const AnswerRecord& record);
std::string formatExamLine(const ExamSummaryRecord& record);

enum HistoryLineKind {
    HistoryLineAnswer = 0,
    HistoryLineExam = 1,
    HistoryLineFormat = 2,      // the format line of this version (repeated lines are harmless)
    HistoryLineUnreadable = 3,  // damaged, foreign or of a later version
};
// The date of the time read last: the lines of one day share it, so that a reader of many lines
// passes one along and works each date out once.
struct DayMemo {
    std::array<char, 10> date{};   // "YYYY-MM-DD"
    std::int64_t dayStartMs = -1;  // its 00:00 UTC; -1 while none was read
};

// The words of an answer line, shared by its writer and its readers.
namespace historywords {
inline constexpr std::array<std::string_view, historyModeCount> modeWords{"practice", "browse",
                                                                          "exam", "drill"};
inline constexpr std::array<std::string_view, languageCount> languageWords{"fi", "sv"};
inline constexpr std::string_view rightWord = "right", wrongWord = "wrong";
inline constexpr std::array<std::string_view, askingKindCount> askingWords{"first", "again",
                                                                          "corrected"};
}  // namespace historywords

// Sixteen lower-case hexadecimal digits: a fingerprint as a line holds it.
bool parseFingerprint(std::string_view text, std::uint64_t& fingerprint);

// An answer line as this version writes it, read in one pass from its start; false for any
// other shape (then the line is split and read field by field, as parseHistoryLine does).
bool scanCurrentAnswer(std::string_view line, AnswerRecord& record, DayMemo& memo);

// Reads one line without its '\n' (a '\r' before it is allowed); fills the record of its kind.
HistoryLineKind parseHistoryLine(std::string_view line, AnswerRecord& answer,
                                 ExamSummaryRecord& exam);
// The same for a reader of many lines, with the date of the line before.
HistoryLineKind parseHistoryLine(std::string_view line, AnswerRecord& answer,
                                 ExamSummaryRecord& exam, DayMemo& memo);

// What the first line of a file says about the file.
enum HistoryHeader {
    HeaderCurrent = 0,  // this program's format and version
    HeaderNewer = 1,    // the format, but a later version than this program reads
    HeaderForeign = 2,  // not a history file
    HeaderOlder = 3,    // version 1: read as it is, its answers' askings worked out
};
HistoryHeader classifyHeader(std::string_view firstLine);

// UTC times as the file writes them: "2026-12-25T21:41:22.123Z".
std::string formatUtcTime(std::int64_t timeMs);
bool parseUtcTime(std::string_view text, std::int64_t& timeMs);
bool parseUtcTime(std::string_view text, std::int64_t& timeMs, DayMemo& memo);
// The time as "YYYYMMDD-HHMMSS" (UTC), for the names of files kept aside.
std::string compactUtcTime(std::int64_t timeMs);

// Record order: by time, then by every other field, so that equal records lie side by side.
bool answerBefore(const AnswerRecord& a, const AnswerRecord& b);
bool sameAnswer(const AnswerRecord& a, const AnswerRecord& b);
bool examBefore(const ExamSummaryRecord& a, const ExamSummaryRecord& b);
bool sameExam(const ExamSummaryRecord& a, const ExamSummaryRecord& b);

// The record of an answer given now to a statement of the bank.
AnswerRecord answerRecordOf(StatementBank& bank, const Statement& statement, HistoryMode mode, Language language,
                            char answer, std::int64_t timeMs, AskingKind asking = AskingFirst);

// Version 1 answers carry no asking: an answer straight after one to the same statement in the
// same mode (nothing else answered between) belongs to that one's asking, a correction when that
// one was wrong in practice or the drill, a press again otherwise. Answers in time order.
void inferAskings(AnswerRecord* answers, std::size_t count);

// The day number (UTC days since 1970-01-01) of a time: FSRS counts elapsed whole days.
constexpr std::int64_t utcDayOf(std::int64_t timeMs) {
    return timeMs >= 0 ? timeMs / 86'400'000 : (timeMs - 86'399'999) / 86'400'000;
}
