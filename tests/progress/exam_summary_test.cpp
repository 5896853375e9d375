// SPDX-License-Identifier: MIT
// The history's summary of a graded exam and the readiness from the statements' progress.
#include <gtest/gtest.h>

#include "bank/bank.h"
#include "history/statement_progress.h"
#include "progress/exam_summary.h"
#include "progress/progress_figures.h"
#include "progress/readiness.h"
#include "quiz/exam_journal.h"
#include "quiz/exam_quotas.h"
#include "quiz/exam_rule.h"
#include "quiz/quiz_list.h"
#include "support/bank_support.h"
#include "support/fixture_bank.h"
#include "support/test_support.h"

namespace {

class ExamSummaryTest : public BankRecordTest {
protected:
    QuizState quiz;       // the quiz the test drives
    ExamJournal journal;  // and its journal

protected:
    void SetUp() override {
        BankRecordTest::SetUp();
        fixtureQuotaBank(bank);  // exactly the exam's 60 statements: 10, 30 and 20
    }
    void TearDown() override { fixtureClearBank(bank); }
};

char opposite(char sign) { return sign == '+' ? '-' : '+'; }

}  // namespace

TEST_F(ExamSummaryTest, CountsAsTheResultsScreenDoes) {
    quiz.list.count = 0;
    for (int i = 0; i < bank.statementCount; ++i)
        quiz.list.entries[quiz.list.count++] = static_cast<std::int16_t>(i);
    quiz.selected.count = 3;
    quiz.selected.parts = {2, 0, 1};
    int inPart[partCount] = {};
    for (int i = 0; i < bank.statementCount; ++i) {
        Statement& s = bank.statements[i];
        const int n = inPart[s.part]++;
        if (s.part == 0)
            s.answer = n < 5    ? opposite(s.sign)
                       : n == 5 ? '?'
                                : s.sign;  // 5 wrong, 1 unanswered, 4 right
        else if (s.part == 1)
            s.answer = s.sign;
        else
            s.answer = n % 2 ? s.sign : opposite(s.sign);  // 10 of 20 right
    }
    ASSERT_EQ(quiz.list.count, 60);
    ExamSummaryRecord e = summariseExam(quiz, bank, LanguageSwedish, 0.25, 1234);
    EXPECT_EQ(e.timeMs, 1234);
    EXPECT_EQ(e.language, LanguageSwedish);
    ASSERT_EQ(e.chosenCount, 3);
    EXPECT_EQ(e.parts[0], 2);
    EXPECT_EQ(e.correct[0], 10);
    EXPECT_EQ(e.count[0], 20);
    EXPECT_EQ(e.correct[1], 4);
    EXPECT_EQ(e.count[1], 10);
    EXPECT_EQ(e.correct[2], 30);
    EXPECT_EQ(e.emergencyWrong, 5);  // the unanswered one is not a wrong answer
    EXPECT_FALSE(e.accepted);
    EXPECT_EQ(e.gradeStep, 3);  // 44 of 60: (440 + 30) / 60 = 7, step 7 - 4
    EXPECT_DOUBLE_EQ(e.predictedAccepted, 0.25);

    bank.statements[0].answer = bank.statements[0].sign;  // four wrong: no knock-out
    EXPECT_TRUE(summariseExam(quiz, bank, LanguageSwedish, -1, 0).accepted);

    // The bank's own layout: the summary's acceptance is its knock-out limit alone (3 makes four
    // wrong in part 1 too many); its pass mark (46: 45 right are too few) is judged from the counts.
    bank.examLayout = BankExamLayout{true, examGroupQuotas, 4, 46};
    ExamSummaryRecord e2 = summariseExam(quiz, bank, LanguageSwedish, -1, 0);
    EXPECT_TRUE(e2.accepted);
    EXPECT_FALSE(examPassed(e2, bankExamRule(bank)));
    bank.examLayout.passMark = 45;
    EXPECT_TRUE(examPassed(e2, bankExamRule(bank)));
    bank.examLayout.knockOutLimit = 3;
    e2 = summariseExam(quiz, bank, LanguageSwedish, -1, 0);
    EXPECT_FALSE(e2.accepted);
    EXPECT_FALSE(examPassed(e2, bankExamRule(bank)));
}

TEST_F(ExamSummaryTest, ReadinessFromProgressUsesEachStatementsChanceAtTheExamDate) {
    static ProgressTable table;
    table = ProgressTable{};
    table.count = bank.statementCount;
    table.parameters.unseenKnown = 0.2;
    table.parameters.sharedSpread = 0;  // the statements' chances as they are
    const std::int64_t answeredMs = 0, examMs = 30LL * 86'400'000;
    std::vector<double> chances(bank.statementCount, 0.5 + 0.5 * 0.2);
    for (int i = 0; i < bank.statementCount; i += 3) {
        StatementKnowledge& k = table.statements[i].knowledge;
        k.askings = 1;
        k.known = 0.4 + (i % 5) / 10.0;
        k.memory = firstReview(true);
        k.latestMs = answeredMs;
        chances[i] = 0.5 + 0.5 * k.known * retrievability(30, k.memory.stability);
    }
    const int parts[] = {0, 1};
    Readiness fromTable = readinessOf(bank, table, parts, 2, examMs);
    Readiness direct = computeReadiness(bank, chances.data(), parts, 2);
    EXPECT_EQ(fromTable.examSize, 40);
    EXPECT_DOUBLE_EQ(fromTable.accepted, direct.accepted);
    EXPECT_DOUBLE_EQ(fromTable.expectedCorrect, direct.expectedCorrect);
    EXPECT_GT(direct.expectedCorrect, 20.0);  // above the guess of 0.5 each
    // Closer to the answers, less is forgotten.
    EXPECT_GT(readinessOf(bank, table, parts, 2, answeredMs).expectedCorrect,
              fromTable.expectedCorrect);
    // An error shared by all statements widens the exam's distribution: a pass that the chances
    // alone make unlikely becomes likelier, and a statement surely unknown stays unknown.
    table.parameters.sharedSpread = 0.5;
    const Readiness spread = readinessOf(bank, table, parts, 2, examMs);
    EXPECT_GT(spread.steps[gradeStepCount - 1] + spread.steps[0],
              fromTable.steps[gradeStepCount - 1] + fromTable.steps[0]);
    static ProgressTable guesser;
    guesser = ProgressTable{};
    guesser.count = bank.statementCount;
    std::vector<double> halves(bank.statementCount, 0.5);
    EXPECT_NEAR(readinessOf(bank, guesser, parts, 2, examMs).accepted,
                computeReadiness(bank, halves.data(), parts, 2).accepted, 1e-6);
}
