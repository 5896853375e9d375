// SPDX-License-Identifier: MIT
// The history's line format: records written and read back, damaged and foreign lines, times.
#include <gtest/gtest.h>

#include <cstring>

#include "history/history_record.h"
#include "history_fixture.h"

// Checks the functions that turn times, answers and exam summaries into the history's text and
// back. Most tests pin the exact text as well as the values read from it, so a change that writer
// and reader share still fails. Times come first, since every record line carries one, then the
// two record kinds, then lines to be refused and the header. Parsers report through their return
// value and fill output arguments, which the tests often preset to a value the right result cannot
// have.
TEST(HistoryTime, FormatsAndReadsUtcTimes) {
    struct Case {
        std::int64_t ms;
        const char* text;
    };
    const Case cases[] = {
        {0, "1970-01-01T00:00:00.000Z"},
        {951'782'400'000, "2000-02-29T00:00:00.000Z"},  // a leap day of a century year
        {dayOneMs + 123, "2026-03-02T08:00:00.123Z"},
        {253'402'300'799'999, "9999-12-31T23:59:59.999Z"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formatUtcTime(c.ms), c.text);
        // Zero is a right answer here, for the first case, so the start value is -1: a parser that
        // returned true without storing anything would fail.
        std::int64_t back = -1;
        EXPECT_TRUE(parseUtcTime(c.text, back)) << c.text;
        EXPECT_EQ(back, c.ms) << c.text;
    }
    // 65 seconds after 08:00:00 is 08:01:05. This form has no fraction of a second and no zone
    // letter.
    EXPECT_EQ(compactUtcTime(dayOneMs + 65'000), "20260302-080105");
}

TEST(HistoryTime, RefusesImpossibleTimes) {
    // Two kinds of fault are mixed: well-shaped texts that name no time the format takes (2026 is
    // no leap year, hour 24, a moment before 1970) and wrong shapes (a blank for the T, no
    // milliseconds, no Z, a sign where a year digit belongs).
    for (const char* text :
         {"2026-02-29T00:00:00.000Z", "2026-04-31T00:00:00.000Z", "2026-13-01T00:00:00.000Z",
          "2026-01-01T24:00:00.000Z", "1969-12-31T23:59:59.999Z", "2026-01-01 00:00:00.000Z",
          "2026-01-01T00:00:00Z", "2026-01-01T00:00:00.000", "+026-01-01T00:00:00.000Z"}) {
        std::int64_t ms = 0;
        EXPECT_FALSE(parseUtcTime(text, ms)) << text;
    }
}

// Every byte at every digit place of the clock: read only when it is a digit that makes a time.
TEST(HistoryTime, EveryClockDigitPlaceTakesOnlyDigits) {
    // All clock digits start as zero, so the one byte put in decides the outcome.
    const std::string good = "2026-03-02T00:00:00.000Z";
    // These are the offsets of the digits of hours, minutes, seconds and milliseconds; the
    // separators between them are left out.
    for (const std::size_t at : {11, 12, 14, 15, 17, 18, 20, 21, 22}) {
        for (int byte = 0; byte < 256; ++byte) {
            std::string text = good;
            text[at] = static_cast<char>(byte);
            // Gives a two-digit field its value as it stands after the change. It means something
            // only when both characters are digits, which is why the test for a digit comes first
            // in the condition below.
            auto number = [&](std::size_t from) { return (text[from] - '0') * 10 + (text[from + 1] - '0'); };
            const bool digit = byte >= '0' && byte <= '9';
            // At place 11 a '2' makes hour 20 and is taken, while a '3' makes hour 30 and is
            // refused; at place 17 a '6' makes second 60, refused too. The millisecond places have
            // no limit beyond being digits.
            const bool expected = digit && number(11) <= 23 && number(14) <= 59 && number(17) <= 59;
            std::int64_t ms = 0;
            ASSERT_EQ(parseUtcTime(text, ms), expected) << at << ' ' << byte;
            if (expected) {
                EXPECT_EQ(formatUtcTime(ms), text);
            }
        }
    }
}

// A reader of many lines passes the date of the line before along: the times it reads, good
// and bad, are those read alone, whether the date stays, changes or comes back.
TEST(HistoryTime, TheDateOfTheLineBeforeChangesNothing) {
    // The order matters. Bad clocks follow a good date, a new day is followed by the old one
    // again, and the impossible 29 February 2026 comes twice running, so a remembered date must
    // not make it good the second time.
    const char* texts[] = {
        "2026-03-02T08:00:00.123Z", "2026-03-02T23:59:59.999Z", "2026-03-02T24:00:00.000Z",
        "2026-03-02T08:0x:00.000Z", "2026-03-03T00:00:00.000Z", "2026-03-02T07:00:00.000Z",
        "2026-02-29T00:00:00.000Z", "2026-02-29T00:00:01.000Z", "2024-02-29T00:00:00.000Z",
        "2024-02-29T12:00:00.000Z", "9999-12-31T23:59:59.999Z", "1969-12-31T23:59:59.999Z",
        "2026-03-02 08:00:00.000Z", "2026-03-02T08:00:00.000Z",
    };
    // One memo serves the whole loop; a fresh one for each text would test nothing of what is
    // carried over.
    DayMemo memo;
    for (const char* text : texts) {
        std::int64_t alone = -1, withMemo = -1;
        const bool good = parseUtcTime(text, alone);
        EXPECT_EQ(parseUtcTime(text, withMemo, memo), good) << text;
        // After a refusal only the return values are compared, so what the output then holds is
        // left open.
        if (good) {
            EXPECT_EQ(withMemo, alone) << text;
        }
    }
}

TEST(HistoryLine, AnswerRecordsGoRoundTheFile) {
    // The part is 2 in the record but 3 in the line: parts count from zero in memory and from one
    // in the file.
    AnswerRecord r =
        answerAt(dayOneMs + 7, 0x0123456789abcdefULL, false, 2, LanguageSwedish, HistoryDrill);
    r.group = 23;
    r.number = 104;
    const std::string line = formatAnswerLine(r);
    EXPECT_EQ(line,
              "A 2026-03-02T08:00:00.007Z drill sv 3 23 104 0123456789abcdef - wrong first\n");
    AnswerRecord back;
    ExamSummaryRecord unused;
    // The writer ends the line with a newline, but the parser is given the line without it, so the
    // last character is cut off.
    ASSERT_EQ(parseHistoryLine(std::string_view(line).substr(0, line.size() - 1), back, unused),
              HistoryLineAnswer);
    EXPECT_TRUE(sameAnswer(back, r));
    // Each asking word goes round; a version 1 line (no asking) reads as a first answer.
    const struct {
        AskingKind asking;
        const char* word;
    } askings[] = {{AskingFirst, "first"}, {AskingAgain, "again"}, {AskingCorrected, "corrected"}};
    for (const auto& c : askings) {
        r.asking = c.asking;
        std::string text = formatAnswerLine(r);
        // The 2 covers the blank before the word and the newline after it: for "first" the last 7
        // characters are compared.
        EXPECT_EQ(text.substr(text.size() - std::strlen(c.word) - 2), std::string(" ") + c.word + "\n");
        ASSERT_EQ(parseHistoryLine(std::string_view(text).substr(0, text.size() - 1), back, unused),
                  HistoryLineAnswer);
        EXPECT_EQ(back.asking, c.asking);
    }
    ASSERT_EQ(parseHistoryLine("A 2026-03-02T08:00:00.007Z drill sv 3 23 104 0123456789abcdef - wrong",
                               back, unused),
              HistoryLineAnswer);
    // The loop above left AskingCorrected in this same record, so the parser itself has to set the
    // value when the word is absent.
    EXPECT_EQ(back.asking, AskingFirst);
}

TEST(HistoryLine, ExamSummariesGoRoundTheFile) {
    // The chance is written with four decimals, so 0.31234 comes back as 0.3123 and the round trip
    // is exact only to that precision.
    ExamSummaryRecord e = examAt(dayOneMs, false, 0.31234);
    const std::string line = formatExamLine(e);
    EXPECT_EQ(line,
              "E 2026-03-02T08:00:00.000Z fi 1,2,3 4/10,25/30,15/20 6 3 knocked-out 0.3123\n");
    ExamSummaryRecord back;
    AnswerRecord unused;
    ASSERT_EQ(parseHistoryLine(std::string_view(line).substr(0, line.size() - 1), unused, back),
              HistoryLineExam);
    EXPECT_EQ(back.chosenCount, 3);
    EXPECT_EQ(back.correct[0], 4);
    EXPECT_EQ(back.count[2], 20);
    EXPECT_FALSE(back.accepted);
    EXPECT_DOUBLE_EQ(back.predictedAccepted, 0.3123);

    // A negative chance means there is none: it is written as "-" and read back as some negative
    // number, so only its sign is checked below.
    ExamSummaryRecord two = examAt(dayOneMs, true, -1, LanguageSwedish);
    two.chosenCount = 2;
    // Parts 2 and 1 become "3,2", in the order chosen and not sorted. The third entry lies beyond
    // chosenCount and must not reach the line.
    two.parts = {2, 1, 0};
    const std::string twoLine = formatExamLine(two);
    EXPECT_EQ(twoLine, "E 2026-03-02T08:00:00.000Z sv 3,2 9/10,25/30 1 3 accepted -\n");
    ASSERT_EQ(
        parseHistoryLine(std::string_view(twoLine).substr(0, twoLine.size() - 1), unused, back),
        HistoryLineExam);
    EXPECT_EQ(back.parts[0], 2);
    EXPECT_LT(back.predictedAccepted, 0);
}

TEST(HistoryLine, DamagedAndForeignLinesAreUnreadable) {
    // Most entries are a good line with a single fault, so that no other fault can be the cause of
    // the refusal. When the format gains a word or a wider range, look here for entries that have
    // become valid.
    const char* lines[] = {
        "",
        "hello world",
        "A 2026-03-02T08:00:00.000Z practice fi 1 1 1 0123456789abcdef + right extra",
        "A 2026-03-02T08:00:00.000Z practice fi 1 1 1 0123456789abcdef +",
        "A 2026-03-02T08:00:00.000Z practice fi 4 1 1 0123456789abcdef + right",  // no part 4
        "A 2026-03-02T08:00:00.000Z practice de 1 1 1 0123456789abcdef + right",  // no German bank
        "A 2026-03-02T08:00:00.000Z lesson fi 1 1 1 0123456789abcdef + right",
        "A 2026-03-02T08:00:00.000Z practice fi 1 1 1000 0123456789abcdef + right",
        "A 2026-03-02T08:00:00.000Z practice fi 1 1 1 0123456789ABCDEF + right",  // lower-case hex
                                                                                  // only
        "A 2026-03-02T08:00:00.000Z practice fi 1 1 1 0123456789abcde + right",
        "A 2026-03-02T08:00:00.000Z practice fi 1 1 1 0123456789abcdef X right",
        "A 2026-03-02T08:00:00.000Z practice fi 1 1 1 0123456789abcdef + maybe",
        "A 2026-03-02T08:00:00.000Z  practice fi 1 1 1 0123456789abcdef + right",  // two blanks
        "A 2026-03-02T08:00:00.000Z practice fi 1 1 1 0123456789abcd",             // torn
        "E 2026-03-02T08:00:00.000Z fi 1,1 9/10,9/10 1 6 accepted 0.5000",         // a part twice
        "E 2026-03-02T08:00:00.000Z fi 1,2 9/10 1 6 accepted 0.5000",  // results missing
        "E 2026-03-02T08:00:00.000Z fi 1 11/10 1 6 accepted 0.5000",   // more right than asked
        "E 2026-03-02T08:00:00.000Z fi 1 9/10 1 7 accepted 0.5000",    // no step 7
        "E 2026-03-02T08:00:00.000Z fi 1 9/10 1 6 accepted 1.5000",
        "E 2026-03-02T08:00:00.000Z fi 1 9/10 1 6 passed 0.5000",
        "A 2026-03-02T08:00:00.000Z practice fi 1 1 1 0123456789abcdef + right second",
        "A 2026-03-02T08:00:00.000Z practice fi 1 1 1 0123456789abcdef + right first x",
        "kmoduli-history 3",
    };
    for (const char* line : lines) {
        AnswerRecord a;
        ExamSummaryRecord e;
        EXPECT_EQ(parseHistoryLine(line, a, e), HistoryLineUnreadable) << line;
    }
    AnswerRecord a;
    ExamSummaryRecord e;
    // Both known versions count as format lines, while version 3 is in the unreadable list above.
    EXPECT_EQ(parseHistoryLine("kmoduli-history 1", a, e), HistoryLineFormat);
    EXPECT_EQ(parseHistoryLine("kmoduli-history 2", a, e), HistoryLineFormat);
    // A carriage return left over from a CRLF line end is tolerated, and so is the missing asking
    // word.
    EXPECT_EQ(parseHistoryLine(
                  "A 2026-03-02T08:00:00.000Z exam fi 1 1 1 0123456789abcdef + right\r", a, e),
              HistoryLineAnswer);
}

TEST(HistoryLine, HeaderTellsOursNewerAndForeign) {
    EXPECT_EQ(classifyHeader("kmoduli-history 2"), HeaderCurrent);
    EXPECT_EQ(classifyHeader("kmoduli-history 2\r"), HeaderCurrent);
    EXPECT_EQ(classifyHeader("kmoduli-history 1"), HeaderOlder);
    EXPECT_EQ(classifyHeader("kmoduli-history 3"), HeaderNewer);
    // Zero is below the first version, so it counts as foreign and not as older.
    EXPECT_EQ(classifyHeader("kmoduli-history 0"), HeaderForeign);
    EXPECT_EQ(classifyHeader("kmoduli-history"), HeaderForeign);
    // The name has to match as a whole word; starting with it is not enough.
    EXPECT_EQ(classifyHeader("kmoduli-historyx 1"), HeaderForeign);
    EXPECT_EQ(classifyHeader("RADIO AMATEUR"), HeaderForeign);
    // The format line is written with its newline, whereas classifyHeader is given the line
    // without one.
    EXPECT_EQ(historyFormatLine(), "kmoduli-history 2\n");
}
