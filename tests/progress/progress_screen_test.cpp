// SPDX-License-Identifier: MIT
// The progress screen drawn from a small history: whole screens in both languages, and its
// attributes in black and white.
#include "progress/progress_figures.h"
#include "progress/progress_screen.h"
#include "progress/readiness_text.h"
#include "text/cp437.h"

#include <algorithm>
#include <random>
#include <set>
#include <string>

#include "history/history_fixture.h"
#include "history/history_keeping.h"
#include "platform/console.h"
#include "platform/screen_record.h"
#include "quiz/exam_journal.h"
#include "quiz/quiz_list.h"
#include "text/history_texts.h"
#include "text/progress_texts.h"
#include "support/bank_support.h"
#include "support/fixture_bank.h"
#include "support/golden_screen.h"
#include "support/test_support.h"
#include "ui/screen.h"

namespace {

class ProgressScreenTest : public BankRecordTest {
protected:
    QuizState quiz;       // the quiz the test drives
    ExamJournal journal;  // and its journal

protected:
    HistoryKeeping history;  // the run's history record
    HistoryLog log;
    ProgressTable table;
    ProgressFigures figures;
    const std::int64_t now = dayOneMs + 10 * dayMs;

    void SetUp() override {
        BankRecordTest::SetUp();
        fixtureClearBank(bank);
        fixtureStandardBank(bank, 3);
        quiz.selected.parts = {0, 1, 2};
        quiz.selected.count = 3;
        history.kept = true;
        history.path = "/koti/.local/state/kmoduli/history.txt";
    }
    void TearDown() override { fixtureClearBank(bank); }

    // Answers to the bank's statement, one an hour (or a day) from the given time.
    void answer(int statement, std::int64_t from, const std::string& rights,
                Language language = LanguageFinnish, std::int64_t apart = hourMs) {
        const Statement& s = bank.statements[statement];
        const char wrong = s.sign == '+' ? '-' : '+';
        for (std::size_t k = 0; k < rights.size(); ++k)
            log.answers.push_back(answerRecordOf(bank, s, HistoryPractice, language,
                                                 rights[k] == 'r' ? s.sign : wrong,
                                                 from + static_cast<std::int64_t>(k) * apart));
    }

    // A week of practice in both languages' records: learned, slipping, learning and wrong.
    void fillHistory(Language language) {
        answer(0, dayOneMs, "rrr", language, dayMs);         // learned, and again the day before
        answer(1, dayOneMs - 60 * dayMs, "rrr", language, dayMs);  // learned long ago: due now
        answer(2, dayOneMs + 9 * dayMs, "wr", language);     // learning
        answer(3, dayOneMs + 9 * dayMs, "rrw", language);    // wrong at the latest
        answer(4, dayOneMs + 9 * dayMs, "w", language);
        answer(0, dayOneMs + 9 * dayMs, "rrrr", language);
        log.exams.push_back(examAt(dayOneMs + 2 * dayMs, false, 0.20, language));
        log.exams.push_back(examAt(dayOneMs + 5 * dayMs, true, 0.55, language));
        log.exams.push_back(examAt(dayOneMs + 8 * dayMs, true, 0.80, language));
        log.unreadableLines = 2;
        computeFigures(language);
    }

    void computeFigures(Language language, ExamDate date = {}) {
        ChosenParts chosen;
        chosen.parts = {0, 1, 2};
        chosen.count = 3;
        computeProgressFigures(bank, language, log, now, date, chosen, ExamRule{}, table, figures);
    }
};

TEST_F(ProgressScreenTest, BothLanguagesMatchTheirGoldenScreens) {
    for (Language language : {LanguageFinnish, LanguageSwedish}) {
        SCOPED_TRACE(language);
        useLanguage(language);
        log = HistoryLog{};
        fillHistory(language);
        drawProgressScreen(quiz, bank, history, log, table, figures, 0);
        expectGoldenScreen("progress", language == LanguageFinnish ? "progress_fi" : "progress_sv");
        // The other language's records count for nothing in this one.
        ProgressTable other;
        computeProgress(bank, language == LanguageFinnish ? LanguageSwedish : LanguageFinnish,
                        log, now, other);
        EXPECT_EQ(other.seen, 0);
        EXPECT_EQ(table.seen, 5);
    }
}

// What the screen means, for a reading view and a screen reader: its kind, its heading and its
// rows as text, without the shade bars.
TEST_F(ProgressScreenTest, TellsItsMeaningWithoutTheShades) {
    fillHistory(LanguageFinnish);
    drawProgressScreen(quiz, bank, history, log, table, figures, 0);
    const ScreenRecord& record = g_screenRecordState.record;
    EXPECT_EQ(record.kind, ScreenProgress);
    EXPECT_EQ(record.heading, msg(progressHeading, LanguageFinnish));
    ASSERT_GT(record.lineCount, 3);
    bool basisTold = false;
    for (int i = 0; i < record.lineCount; ++i) {
        const std::string& line = record.lines[static_cast<std::size_t>(i)];
        for (char c : line)
            EXPECT_FALSE(static_cast<unsigned char>(c) >= 0xB0 && static_cast<unsigned char>(c) <= 0xDF) << line;
        basisTold = basisTold || line.find("5/60 vastattu") != std::string::npos;
    }
    EXPECT_TRUE(basisTold);
}

TEST_F(ProgressScreenTest, TheSecondPartAndAHistoryNotKept) {
    useLanguage(LanguageFinnish);
    fillHistory(LanguageFinnish);
    history.kept = false;
    history.problem = &historyFolderNotWritable;
    drawProgressScreen(quiz, bank, history, log, table, figures, 1);
    expectGoldenScreen("progress", "progress_second_part_not_kept");
}

TEST_F(ProgressScreenTest, BlackAndWhiteUsesOnlyGreyAndBlack) {
    useLanguage(LanguageFinnish);
    fillHistory(LanguageFinnish);
    g_colourState.bwMode = true;
    drawProgressScreen(quiz, bank, history, log, table, figures, 0);
    expectGoldenScreen("progress", "progress_bw");
    std::set<int> attrs;
    for (int row = 0; row < screenRows; ++row)
        for (int column = 0; column < screenColumns; ++column)
            attrs.insert(g_console.cells[row][column].attr);
    for (int attr : attrs) {
        const int foreground = attr & 0x0F, background = (attr >> 4) & 0x07;
        EXPECT_TRUE(foreground == Black || foreground == LightGrey || foreground == White)
            << std::hex << attr;
        EXPECT_TRUE(background == Black || background == LightGrey) << std::hex << attr;
        EXPECT_NE(foreground, background) << std::hex << attr;
    }
    // Text stands out: more than the plain grey on black is used (the heading, the hint line).
    EXPECT_GT(attrs.size(), 1u);
}

}  // namespace

namespace {

// The readiness told to candidates of three kinds, on a bank of the standard shape (three
// statements a group) under the exam's rule with a pass mark.
class ReadinessHeadlineTest : public BankRecordTest {
protected:
    HistoryLog log;
    ProgressTable table;
    ProgressFigures figures;
    const std::int64_t now = dayOneMs + 60 * dayMs;
    ExamRule rule;

    void SetUp() override {
        BankRecordTest::SetUp();
        useLanguage(LanguageFinnish);
        fixtureClearBank(bank);
        fixtureStandardBank(bank, 3);
        // 44 of the rule's 60 is 34 of the 46 the small bank's exam draws (a share rounded up).
        rule.passMark = 44;
    }
    void TearDown() override { fixtureClearBank(bank); }

    void answer(int statement, std::int64_t at, bool right) {
        const Statement& s = bank.statements[statement];
        log.answers.push_back(answerRecordOf(bank, s, HistoryPractice, LanguageFinnish,
                                             right ? s.sign : (s.sign == '+' ? '-' : '+'), at));
        if (!right)  // the shown answer, typed after the refusal
            log.answers.push_back(answerRecordOf(bank, s, HistoryPractice, LanguageFinnish, s.sign,
                                                 at + 3000, AskingCorrected));
    }
    void compute(ExamDate date = {}) {
        std::sort(log.answers.begin(), log.answers.end(), answerBefore);
        ChosenParts chosen;
        chosen.parts = {0, 1, 2};
        chosen.count = 3;
        computeProgressFigures(bank, LanguageFinnish, log, now, date, chosen, rule, table,
                               figures);
    }
    double guessingChance() {
        std::vector<double> halves(bank.statementCount, 0.5);
        const int parts[] = {0, 1, 2};
        return computeReadiness(bank, halves.data(), parts, 3, rule).passed;
    }
};

}  // namespace

TEST_F(ReadinessHeadlineTest, AnEmptyHistoryIsTheGuessingChance) {
    compute();
    EXPECT_NEAR(figures.today.passed, guessingChance(), 1e-6);
    EXPECT_LT(figures.today.passed, 0.05);
    EXPECT_EQ(readinessHeadlineText(figures, LanguageFinnish),
              toCp437("Osat 1, 2, 3: tentti hyväksytään todennäköisyydellä " +
                      decimalComma(figures.today.passed * 100, 1) + " %"));
    EXPECT_EQ(passRuleText(figures, LanguageSwedish),
              toCp437("Godkännanderegel: minst 34/46 rätt och högst 4 fel i del 1"));
    EXPECT_EQ(predictionCheckText(figures, LanguageFinnish),
              toCp437("Ennusteet tarkistetaan 20 ensivastauksen jälkeen (nyt 0)"));
}

TEST_F(ReadinessHeadlineTest, OneWhoOnlyGuessesIsToldHeWouldFail) {
    std::mt19937 random(3);
    for (int day = 0; day < 60; ++day)
        for (int i = 0; i < bank.statementCount; ++i)
            answer(i, dayOneMs + day * dayMs + i * 20'000, random() % 2 == 0);
    compute();
    EXPECT_TRUE(table.parameters.fitted);
    EXPECT_LE(figures.today.passed, guessingChance() + 0.05);
    // The typed corrections made nothing learned.
    const auto counts = countStatementStates(bank, table);
    EXPECT_LT(counts[1].total.byState[StatementLearned], counts[1].total.statements / 4);
    // Its predictions of the latest first answers are about a coin's, and say so.
    EXPECT_EQ(figures.check.answers, checkedAnswers);
    EXPECT_NEAR(figures.check.meanPredicted, 0.5, 0.05);
}

TEST_F(ReadinessHeadlineTest, OneWhoHasLearnedIsToldHeWouldPassAndTheDateMovesIt) {
    for (int day = 0; day < 5; ++day)
        for (int i = 0; i < bank.statementCount; ++i)
            answer(i, now - (5 - day) * 3 * dayMs + i * 20'000, day > 0 || i % 3 != 0);
    compute();
    EXPECT_GT(figures.today.passed, 0.9);
    EXPECT_EQ(figures.onExamDate.passed, figures.today.passed);  // no date: the same
    // Half a year without practice: less is remembered by then.
    const ExamDate later = dateOf(now + 180 * dayMs);
    compute(later);
    ASSERT_TRUE(figures.examDate.set);
    EXPECT_LT(figures.onExamDate.expectedCorrect, figures.today.expectedCorrect);
    EXPECT_LE(figures.onExamDate.passed, figures.today.passed);
    EXPECT_EQ(examDateText(figures, LanguageFinnish),
              toCp437("Tenttipäivä " + finnishDate(later) + ": hyväksytään " +
                      decimalComma(figures.onExamDate.passed * 100, 1) + " %, tänään " +
                      decimalComma(figures.today.passed * 100, 1) + " %; T muuttaa"));
    // A date already past counts for nothing.
    compute(dateOf(now - 2 * dayMs));
    EXPECT_FALSE(figures.examDate.set);
}

TEST(ReadinessText, DecimalCommaAndTheParts) {
    EXPECT_EQ(decimalComma(3.45, 1), "3,5");
    EXPECT_EQ(decimalComma(100, 1), "100,0");
    EXPECT_EQ(decimalComma(0.19, 2), "0,19");
    ChosenParts chosen;
    chosen.parts = {2, 0, 0};
    chosen.count = 2;
    EXPECT_EQ(partsList(chosen), "3, 1");
}
