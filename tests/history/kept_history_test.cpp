// SPDX-License-Identifier: MIT
// The history's figures kept in memory: after the first read and after every change of the file
// (lines appended by this program or another, answers out of time order, a torn line, a file
// replaced or rewritten in place) they are what a whole read of the file gives.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "bank/bank.h"
#include "history/exam_figures.h"
#include "history/fingerprint.h"
#include "history/history_file.h"
#include "history/kept_history.h"
#include "history_fixture.h"
#include "same_progress.h"
#include "support/bank_support.h"
#include "support/fixture_bank.h"
#include "support/test_support.h"

namespace {

constexpr std::int64_t nowMs = dayOneMs + 30 * dayMs;

class KeptHistoryTest : public BankRecordTest {
protected:
    TempDir dir;
    std::string path;
    KeptHistory kept;

    void SetUp() override {
        BankRecordTest::SetUp();
        path = dir.file("history.txt");
        fixtureClearBank(bank);
        fixtureAddPart(bank, 0, "TESTI OSA 0");
        fixtureAddGroup(bank, 0, 1, "Hätäliikenne");
        for (int n = 1; n <= 6; ++n) {
            char text[32];
            std::snprintf(text, sizeof text, "Väite numero %d", n);
            fixtureAddStatement(bank, 0, n, n % 2 ? '+' : '-', text);
        }
    }
    void TearDown() override { fixtureClearBank(bank); }

    std::uint64_t fp(int statement) const { return statementFingerprint(bank.statements[statement]); }
    std::string answerLine(int statement, std::int64_t timeMs, bool right,
                           Language language = LanguageFinnish) const {
        return formatAnswerLine(answerAt(timeMs, fp(statement), right, 0, language));
    }
    void append(const std::string& bytes) {
        std::FILE* f = std::fopen(path.c_str(), "ab");
        ASSERT_NE(f, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }

    // The kept figures brought up to date against a whole read of the file as it stands: the
    // same evidence in the same order for each language, so the same fit and the same table.
    void expectAsAWholeRead() {
        refreshKeptHistory(kept, path);
        const HistoryLog whole = readHistoryFile(path);
        for (const Language language : allLanguages) {
            SCOPED_TRACE(static_cast<int>(language));
            const std::vector<Evidence> expected = evidenceOf(whole.answers, language);
            const std::vector<Evidence>& got = keptEvidence(kept, language);
            ASSERT_EQ(got.size(), expected.size());
            for (std::size_t k = 0; k < got.size(); ++k) {
                EXPECT_EQ(got[k].timeMs, expected[k].timeMs) << k;
                EXPECT_EQ(got[k].fingerprint, expected[k].fingerprint) << k;
                EXPECT_EQ(got[k].right, expected[k].right) << k;
            }
            static ProgressTable fromKept, fromWhole;
            computeProgress(bank, language, kept, nowMs, fromKept);
            computeProgress(bank, language, whole, nowMs, fromWhole);
            EXPECT_EQ(fromKept.parameters.fitted, fromWhole.parameters.fitted);
            EXPECT_EQ(fromKept.parameters.unseenKnown, fromWhole.parameters.unseenKnown);
            expectSameProgress(bank, fromKept, fromWhole, nowMs);
        }
        const HistoryLog summary = summaryLogOf(kept);
        EXPECT_EQ(summary.status, whole.status);
        EXPECT_EQ(summary.unreadableLines, whole.unreadableLines);
        EXPECT_EQ(summary.duplicateLines, whole.duplicateLines);
        ASSERT_EQ(summary.exams.size(), whole.exams.size());
        for (std::size_t k = 0; k < summary.exams.size(); ++k)
            EXPECT_TRUE(sameExam(summary.exams[k], whole.exams[k]));
        const PredictionScore a = predictionScore(summary, LanguageFinnish);
        const PredictionScore b = predictionScore(whole, LanguageFinnish);
        EXPECT_EQ(a.exams, b.exams);
        EXPECT_DOUBLE_EQ(a.meanBrier, b.meanBrier);
    }
};

TEST_F(KeptHistoryTest, FirstReadIsTheWholeFile) {
    std::string text = historyFormatLine();
    for (int k = 0; k < 40; ++k) text += answerLine(k % 6, dayOneMs + k * hourMs, k % 3 != 0);
    text += answerLine(2, dayOneMs + 50 * hourMs, true, LanguageSwedish);  // the other language
    text += formatExamLine(examAt(dayOneMs + 60 * hourMs, true, 0.7));
    text += "not a record\n\n";
    text += answerLine(1, dayOneMs + 61 * hourMs, false);
    text += answerLine(1, dayOneMs + 61 * hourMs, false);  // the same record twice
    writeFileBytes(path, text);
    expectAsAWholeRead();
    EXPECT_EQ(kept.taken, static_cast<std::int64_t>(text.size()));
}

// After the first read only the new lines are read: answers recorded since, and another program's.
TEST_F(KeptHistoryTest, LinesAppendedLaterAreAddedToWhatWasKept) {
    writeFileBytes(path, historyFormatLine() + answerLine(0, dayOneMs, true) + answerLine(1, dayOneMs + 1, false));
    expectAsAWholeRead();
    const std::int64_t firstTaken = kept.taken;
    for (int k = 0; k < 5; ++k) {
        AnswerRecord record = answerAt(dayOneMs + (k + 1) * dayMs, fp(k % 2), true);
        ASSERT_EQ(appendAnswer(path, record), HistoryWritten);
    }
    append(formatExamLine(examAt(dayOneMs + 9 * dayMs, false, 0.4)));
    expectAsAWholeRead();
    EXPECT_GT(kept.taken, firstTaken);
    EXPECT_EQ(kept.taken, static_cast<std::int64_t>(std::filesystem::file_size(path)));
}

// The file is read in blocks: a line across two of them is taken once, and the bytes kept as the
// last ones taken are the file's own, so that the file grown after it is not read afresh.
TEST_F(KeptHistoryTest, ALineAcrossTwoBlocksOfTheReadIsTakenOnce) {
    constexpr std::size_t blockSize = 64 * 1024;
    struct Case {
        std::size_t padding;  // an unreadable line first, to move the lines' ends
        int linesAfter;       // whole lines after the one across the blocks' border
    };
    for (const Case c : {Case{0, 0}, Case{11, 0}, Case{40, 0}, Case{0, 1}, Case{23, 3}}) {
        SCOPED_TRACE(testing::Message() << c.padding << ' ' << c.linesAfter);
        kept = KeptHistory{};
        std::string text = historyFormatLine() + std::string(c.padding, 'x') + "\n";
        int k = 0;
        while (text.size() < blockSize) text += answerLine(k % 6, dayOneMs + k * 1000, k % 4 != 0), ++k;
        for (int after = 0; after < c.linesAfter; ++after, ++k)
            text += answerLine(k % 6, dayOneMs + k * 1000, true);
        writeFileBytes(path, text);
        expectAsAWholeRead();
        EXPECT_EQ(kept.taken, static_cast<std::int64_t>(text.size()));
        EXPECT_EQ(kept.takenEnd, text.substr(text.size() - kept.takenEnd.size()));
        EXPECT_EQ(kept.takenEnd.size(), 48u);
        const std::string line = answerLine(1, dayOneMs + k * 1000, false);
        append(line);
        expectAsAWholeRead();
        EXPECT_EQ(kept.takenEnd, (text + line).substr(text.size() + line.size() - 48));
        // Grown, not read afresh: the fit made at the first read still counts.
        EXPECT_EQ(keptLanguage(kept, LanguageFinnish).fits, 2);
    }
}

// Two programs at once can append an earlier answer after a later one: the kept figures are then
// made from the whole file sorted, as a whole read makes them.
TEST_F(KeptHistoryTest, AnAnswerOutOfTimeOrderIsSortedIn) {
    writeFileBytes(path, historyFormatLine() + answerLine(0, dayOneMs + 2 * dayMs, true));
    expectAsAWholeRead();
    append(answerLine(0, dayOneMs, false));  // earlier than the one kept
    append(answerLine(0, dayOneMs + dayMs, true));
    expectAsAWholeRead();
    // And a file whose first read meets them out of order.
    kept = KeptHistory{};
    expectAsAWholeRead();
}

// A last line without its end is counted as unreadable and read again once it is whole; a line
// end written before the next record leaves it an unreadable line of its own.
TEST_F(KeptHistoryTest, ATornLastLineIsTakenOnceItIsWhole) {
    const std::string line = answerLine(3, dayOneMs + dayMs, true);
    writeFileBytes(path, historyFormatLine() + answerLine(3, dayOneMs, true) + line.substr(0, 20));
    expectAsAWholeRead();
    EXPECT_TRUE(kept.tornLastLine);
    append(line.substr(20));  // the writer finished it
    expectAsAWholeRead();
    EXPECT_FALSE(kept.tornLastLine);
    append(line.substr(0, 10));
    expectAsAWholeRead();
    ASSERT_EQ(appendAnswer(path, answerAt(dayOneMs + 3 * dayMs, fp(3), false)), HistoryWritten);
    expectAsAWholeRead();
    EXPECT_EQ(summaryLogOf(kept).unreadableLines, 1);
}

// A reset or an import puts a new file in place; an editor may rewrite it in place, even longer
// than before: either way it is read afresh.
TEST_F(KeptHistoryTest, AFileReplacedOrRewrittenIsReadAfresh) {
    std::string text = historyFormatLine();
    for (int k = 0; k < 6; ++k) text += answerLine(k, dayOneMs + k * hourMs, true);
    writeFileBytes(path, text);
    expectAsAWholeRead();

    const std::string replacement = dir.file("new.txt");
    writeFileBytes(replacement, historyFormatLine() + answerLine(5, dayOneMs, false));
    std::filesystem::rename(replacement, path);
    expectAsAWholeRead();

    std::string rewritten = historyFormatLine();
    for (int k = 0; k < 8; ++k) rewritten += answerLine(k % 3, dayOneMs + k * dayMs, k % 2 == 0);
    {
        std::FILE* f = std::fopen(path.c_str(), "r+b");  // the same file, written over
        ASSERT_NE(f, nullptr);
        std::fwrite(rewritten.data(), 1, rewritten.size(), f);
        std::fclose(f);
    }
    expectAsAWholeRead();
}

TEST_F(KeptHistoryTest, StatusOfAFileThatIsNoHistory) {
    const struct {
        const char* name;
        std::string bytes;  // empty with absent: no file
        bool absent;
        HistoryFileStatus status;
    } cases[] = {
        {"no file", "", true, HistoryAbsent},
        {"an empty file", "", false, HistoryRead},
        {"a foreign file", "some notes\n" + answerLine(0, dayOneMs, true), false, HistoryForeignFile},
        {"a later version", "kmoduli-history 9\n" + answerLine(0, dayOneMs, true), false, HistoryNewerFormat},
        {"half a format line", "kmoduli-hist", false, HistoryForeignFile},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(path);
        if (!c.absent) writeFileBytes(path, c.bytes);
        expectAsAWholeRead();
        EXPECT_EQ(kept.status, c.status);
        for (const Language language : allLanguages) EXPECT_TRUE(keptEvidence(kept, language).empty());
    }
    // A folder where the file should be cannot be read.
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);
    refreshKeptHistory(kept, path);
    EXPECT_EQ(kept.status, HistoryCannotRead);
}

// A file of the first version has no askings written: they are worked out from all its answers,
// so it is read whole, as often as it is looked at, until its first append upgrades it. Only the
// first answers of askings are evidence.
TEST_F(KeptHistoryTest, AFileOfTheFirstVersionIsReadWholeWithItsAskingsWorkedOut) {
    auto v1 = [](const std::string& line) { return line.substr(0, line.rfind(' ')) + "\n"; };
    std::string text = "kmoduli-history 1\n";
    text += v1(answerLine(0, dayOneMs, false));          // wrong: the answer is then typed
    text += v1(answerLine(0, dayOneMs + 2000, true));    // the shown answer: corrected
    text += v1(answerLine(1, dayOneMs + hourMs, true));
    text += v1(answerLine(2, dayOneMs + 2 * hourMs, true, LanguageSwedish));
    writeFileBytes(path, text);
    expectAsAWholeRead();
    EXPECT_TRUE(kept.readWhole);
    EXPECT_EQ(keptEvidence(kept, LanguageFinnish).size(), 2u);
    EXPECT_EQ(keptEvidence(kept, LanguageSwedish).size(), 1u);
    append(v1(answerLine(3, dayOneMs + 3 * hourMs, false)));  // another program of the old format
    expectAsAWholeRead();
    EXPECT_EQ(keptEvidence(kept, LanguageFinnish).size(), 3u);
    // This program's first append upgrades the file; from then on only its tail is read.
    ASSERT_EQ(appendAnswer(path, answerAt(dayOneMs + dayMs, fp(4), true)), HistoryWritten);
    expectAsAWholeRead();
    EXPECT_FALSE(kept.readWhole);
    ASSERT_EQ(appendAnswer(path, answerAt(dayOneMs + 2 * dayMs, fp(5), false)), HistoryWritten);
    expectAsAWholeRead();
    EXPECT_EQ(kept.taken, static_cast<std::int64_t>(std::filesystem::file_size(path)));
}

// Answers asked again or corrected after a wrong one are no evidence, but keep their place in
// time: one out of order among them is sorted in like any other.
TEST_F(KeptHistoryTest, OnlyFirstAnswersAreEvidence) {
    AnswerRecord again = answerAt(dayOneMs + hourMs, fp(1), false);
    again.asking = AskingAgain;
    AnswerRecord corrected = answerAt(dayOneMs + hourMs + 3000, fp(1), true);
    corrected.asking = AskingCorrected;
    writeFileBytes(path, historyFormatLine() + answerLine(1, dayOneMs, true) + formatAnswerLine(again) +
                             formatAnswerLine(corrected));
    expectAsAWholeRead();
    EXPECT_EQ(keptEvidence(kept, LanguageFinnish).size(), 1u);
    AnswerRecord early = answerAt(dayOneMs + 1000, fp(2), true);
    early.asking = AskingAgain;
    append(formatAnswerLine(early));  // before the latest: the whole file sorted
    append(answerLine(2, dayOneMs + 2 * hourMs, false));
    expectAsAWholeRead();
    EXPECT_EQ(keptEvidence(kept, LanguageFinnish).size(), 2u);
}

// Many answers on several days to several statements: enough evidence for the model to be fitted,
// the kept and the whole read fitted alike, appended in steps.
TEST_F(KeptHistoryTest, TheFittedModelIsTheSameAsAWholeReadsFit) {
    std::string text = historyFormatLine();
    int k = 0;
    for (; k < 160; ++k) text += answerLine(k % 6, dayOneMs + k * 2 * hourMs, (k * 7) % 5 != 0);
    writeFileBytes(path, text);
    expectAsAWholeRead();
    for (int step = 0; step < 3; ++step) {
        std::string more;
        for (int n = 0; n < 20; ++n, ++k) more += answerLine(k % 6, dayOneMs + k * 2 * hourMs, k % 3 != 0);
        append(more);
        expectAsAWholeRead();
    }
    static ProgressTable table;
    computeProgress(bank, LanguageFinnish, kept, nowMs, table);
    EXPECT_TRUE(table.parameters.fitted);
}

}  // namespace
