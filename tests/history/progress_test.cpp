// SPDX-License-Identifier: MIT
// Statement states from the history, identity by fingerprint, and the drill's order and queue,
// on a small in-memory bank.
#include <gtest/gtest.h>

#include <vector>

#include "bank/bank.h"
#include "history/drill.h"
#include "history/exam_figures.h"
#include "history/fingerprint.h"
#include "history/statement_progress.h"
#include "history_fixture.h"
#include "support/bank_support.h"
#include "support/fixture_bank.h"
#include "support/test_support.h"

namespace {

class ProgressTest : public BankRecordTest {
protected:
    HistoryLog log;
    ProgressTable table;

    // Part 0: group 1 with statements 0-3, group 2 with 4-5; part 1: group 11 with 6-9.
    void SetUp() override {
        BankRecordTest::SetUp();
        fixtureClearBank(bank);
        fixtureAddPart(bank, 0, "TESTI OSA 0");
        fixtureAddGroup(bank, 0, 1, "Hätäliikenne");
        for (int n = 1; n <= 4; ++n) add(0, n);
        fixtureAddGroup(bank, 0, 2, "Kutsut");
        for (int n = 1; n <= 2; ++n) add(0, n);
        fixtureAddPart(bank, 1, "TESTI OSA 1");
        fixtureAddGroup(bank, 1, 11, nullptr);
        for (int n = 1; n <= 4; ++n) add(1, n);
    }
    void TearDown() override { fixtureClearBank(bank); }

    void add(int part, int number) {
        char text[32];
        std::snprintf(text, sizeof text, "Statement %d-%d", part,
                      number + 100 * bank.statementCount);
        fixtureAddStatement(bank, part, number, number % 2 ? '+' : '-', text);
    }
    std::uint64_t fp(int statement) const {
        return statementFingerprint(bank.statements[statement]);
    }
    void answer(int statement, std::int64_t timeMs, bool right,
                Language language = LanguageFinnish) {
        log.answers.push_back(
            answerAt(timeMs, fp(statement), right, bank.statements[statement].part, language));
    }
    void compute(std::int64_t nowMs) {
        std::sort(log.answers.begin(), log.answers.end(), answerBefore);
        computeProgress(bank, LanguageFinnish, log, nowMs, table);
    }
};

}  // namespace

TEST_F(ProgressTest, StatesFollowTheAnswersAndTheRecallNow) {
    for (int d = 0; d < 3; ++d) answer(1, dayOneMs + d * dayMs, true);  // learned
    for (int d = 0; d < 3; ++d) answer(2, dayOneMs + d * dayMs, true);
    answer(2, dayOneMs - 40 * dayMs, false);  // due below
    answer(3, dayOneMs, true);
    answer(3, dayOneMs + hourMs, false);  // learning, latest wrong
    answer(4, dayOneMs, false);
    answer(4, dayOneMs + dayMs, true);           // learning
    answer(5, dayOneMs, true, LanguageSwedish);  // another bank's answer
    compute(dayOneMs + 2 * dayMs + hourMs);
    EXPECT_EQ(table.statements[0].state, StatementUnseen);
    EXPECT_EQ(table.statements[1].state, StatementLearned);
    EXPECT_GE(table.statements[1].recall, 0.9);
    EXPECT_EQ(table.statements[3].state, StatementLearning);
    EXPECT_TRUE(table.statements[3].latestWrong);
    EXPECT_EQ(table.statements[4].state, StatementLearning);
    EXPECT_FALSE(table.statements[4].latestWrong);
    EXPECT_EQ(table.statements[5].state, StatementUnseen);
    EXPECT_EQ(table.seen, 4);

    // Weeks later the learned ones have slipped below 0.9: due.
    compute(dayOneMs + 120 * dayMs);
    EXPECT_EQ(table.statements[1].state, StatementDue);
    EXPECT_LT(table.statements[1].recall, 0.9);

    auto figures = countStatementStates(bank, table);
    EXPECT_TRUE(figures[0].present);
    EXPECT_FALSE(figures[2].present);
    EXPECT_EQ(figures[0].groupCount, 2);
    EXPECT_EQ(figures[0].groups[0].statements, 4);
    EXPECT_EQ(figures[0].groups[0].byState[StatementUnseen], 1);
    EXPECT_EQ(figures[0].groups[0].byState[StatementDue], 2);
    EXPECT_EQ(figures[0].groups[0].byState[StatementLearning], 1);
    EXPECT_EQ(figures[0].groups[1].byState[StatementLearning], 1);
    EXPECT_EQ(figures[0].total.statements, 6);
    EXPECT_EQ(figures[1].total.byState[StatementUnseen], 4);
}

TEST_F(ProgressTest, RightOnThreeDaysMakeALearnedStatementAndAWrongOneUndoesIt) {
    answer(0, dayOneMs, true);
    answer(0, dayOneMs + hourMs, true);
    answer(0, dayOneMs + 2 * hourMs, true);  // three right on one day: not yet learned
    compute(dayOneMs + 3 * hourMs);
    EXPECT_EQ(table.statements[0].state, StatementLearning);
    EXPECT_EQ(table.statements[0].rightDays, 1);
    answer(0, dayOneMs + dayMs, true);
    compute(dayOneMs + dayMs + 1);
    EXPECT_EQ(table.statements[0].state, StatementLearning);
    answer(0, dayOneMs + 2 * dayMs, true);
    compute(dayOneMs + 2 * dayMs + 1);
    EXPECT_EQ(table.statements[0].state, StatementLearned);
    answer(0, dayOneMs + 3 * dayMs, false);
    compute(dayOneMs + 3 * dayMs + 1);
    EXPECT_EQ(table.statements[0].state, StatementLearning);
    EXPECT_EQ(table.statements[0].rightDays, 0);
    EXPECT_TRUE(table.statements[0].latestWrong);
}

// A press again and a correction after a refusal are no evidence: they change no state.
TEST_F(ProgressTest, OnlyTheFirstAnswerOfAnAskingCounts) {
    for (int d = 0; d < 3; ++d) {
        answer(0, dayOneMs + d * dayMs, false);
        log.answers.push_back(answerAt(dayOneMs + d * dayMs + 1000, fp(0), true, 0));
        log.answers.back().asking = AskingCorrected;
        log.answers.push_back(answerAt(dayOneMs + d * dayMs + 2000, fp(0), true, 0));
        log.answers.back().asking = AskingAgain;
    }
    compute(dayOneMs + 3 * dayMs);
    EXPECT_EQ(table.statements[0].state, StatementLearning);
    EXPECT_EQ(table.statements[0].answers, 3);
    EXPECT_EQ(table.statements[0].rightAnswers, 0);
    EXPECT_TRUE(table.statements[0].latestWrong);
}

TEST_F(ProgressTest, ChanceOfARightAnswerCountsTheGuess) {
    answer(0, dayOneMs, true);
    compute(dayOneMs + 20 * dayMs);
    const KnowledgeParameters& p = table.parameters;
    // Too few answers for a fit: the unseen chance from the first answers alone (one right
    // among ten added guesses), the default learning chance.
    EXPECT_FALSE(p.fitted);
    EXPECT_NEAR(p.unseenKnown, (6.0 / 11 - 0.5) / 0.5, 1e-12);
    const double unseen = 0.5 + 0.5 * p.unseenKnown;
    EXPECT_DOUBLE_EQ(rightChanceAt(table, 1, dayOneMs + 20 * dayMs), unseen);
    // Seen once, right: known after it by Bayes with the guess, then taught, then faded.
    const double before = p.unseenKnown;
    const double after = before / (before + (1 - before) * 0.5);
    const double known = after + (1 - after) * p.learnChance;
    const double faded = known * retrievability(20, firstReview(true).stability * p.forgetScale);
    EXPECT_NEAR(rightChanceAt(table, 0, dayOneMs + 20 * dayMs), 0.5 + 0.5 * faded, 1e-12);
}

// Identity is the text and sign: a renumbered statement keeps its history, a changed one does not.
TEST_F(ProgressTest, IdentityIsTheFingerprintNotTheNumber) {
    AnswerRecord old = answerAt(dayOneMs, fp(0), false);
    old.group = 7;
    old.number = 99;  // where the statement stood in an older bank
    log.answers.push_back(old);
    log.answers.push_back(
        answerAt(dayOneMs, fingerprintOf("Statement 0-1 (old wording)", '+'), false));
    compute(dayOneMs + hourMs);
    EXPECT_EQ(table.statements[0].state, StatementLearning);
    EXPECT_EQ(table.seen, 1);
    EXPECT_NE(fingerprintOf("abc", '+'), fingerprintOf("abc", '-'));
    EXPECT_NE(fingerprintOf("abc", '+'), fingerprintOf("abd", '+'));
}

TEST_F(ProgressTest, AnAnswerRecordNamesTheStatementAndWhetherItWasRight) {
    const Statement& s = bank.statements[5];  // group 2, statement 2, false
    AnswerRecord wrong = answerRecordOf(bank, s, HistoryBrowse, LanguageFinnish, '+', dayOneMs);
    EXPECT_EQ(wrong.group, 2);
    EXPECT_EQ(wrong.number, 2);
    EXPECT_EQ(wrong.part, 0);
    EXPECT_EQ(wrong.fingerprint, fp(5));
    EXPECT_FALSE(wrong.right);
    EXPECT_EQ(wrong.mode, HistoryBrowse);
    EXPECT_TRUE(answerRecordOf(bank, s, HistoryDrill, LanguageFinnish, '-', dayOneMs).right);
}

TEST_F(ProgressTest, DrillTakesLatestWrongThenDueThenLearningThenUnseen) {
    // Statement 2: due (learned long ago); 5: due, lower recall (learned even longer ago).
    for (int d = 0; d < 3; ++d) answer(2, dayOneMs - 60 * dayMs + d * dayMs, true);
    for (int d = 0; d < 3; ++d) answer(5, dayOneMs - 200 * dayMs + d * dayMs, true);
    answer(1, dayOneMs, false);                                          // wrong, earlier
    answer(6, dayOneMs + hourMs, false);                                 // wrong, most recent
    answer(4, dayOneMs, true);                                           // learning
    answer(7, dayOneMs - 10 * dayMs, true);                              // learning, lower recall
    for (int d = 0; d < 3; ++d) answer(9, dayOneMs - 2 * dayMs + d * dayMs, true);  // learned
    compute(dayOneMs + 2 * hourMs);
    ASSERT_EQ(table.statements[2].state, StatementDue);
    ASSERT_EQ(table.statements[9].state, StatementLearned);

    DrillPick pick = pickDrill(bank, table, {true, true, true});
    std::vector<int> order(pick.statements.begin(), pick.statements.begin() + pick.count);
    EXPECT_EQ(order, (std::vector<int>{6, 1, 5, 2, 7, 4, 0, 3, 8}));

    DrillPick part0 = pickDrill(bank, table, {true, false, false});
    std::vector<int> order0(part0.statements.begin(), part0.statements.begin() + part0.count);
    EXPECT_EQ(order0, (std::vector<int>{1, 5, 2, 4, 0, 3}));
}

TEST_F(ProgressTest, DrillTakesAtMostTwenty) {
    for (int i = 0; i < 30; ++i)
        fixtureAddStatement(bank, 1, 10 + i, '+', ("More " + std::to_string(i)).c_str());
    answer(35, dayOneMs, false);
    compute(dayOneMs + 1);
    DrillPick pick = pickDrill(bank, table, {true, true, true});
    EXPECT_EQ(pick.count, drillDefaultSize);
    EXPECT_EQ(pick.statements[0], 35);
    EXPECT_EQ(pick.statements[1], 0);  // then the unseen ones in bank order
    EXPECT_EQ(pick.statements[19], 18);
}

TEST(DrillQueue, AWrongAnswerComesBackAfterThreeOthersUntilRight) {
    struct Step {
        int asked;
        bool right;
    };
    const Step steps[] = {
        {0, false}, {1, true},  {2, false},
        {3, true},  {0, false},              // back after 1, 2 and 3; wrong again
        {4, true},  {2, true},  {0, false},  // fewer than three others wait: at the end, so at once
        {0, true},
    };
    DrillQueue queue = startDrillQueue(5);
    for (const Step& s : steps) {
        ASSERT_EQ(nextDrillPosition(queue), s.asked);
        answerDrill(queue, s.right);
    }
    EXPECT_EQ(nextDrillPosition(queue), -1);
    EXPECT_EQ(rightAtFirstTry(queue), 3);  // 1, 3 and 4
    answerDrill(queue, true);              // an answer after the end changes nothing
    EXPECT_EQ(rightAtFirstTry(queue), 3);
    EXPECT_EQ(nextDrillPosition(startDrillQueue(0)), -1);
}

// An asking answered out of turn (the drill's list lets the candidate pass one by): the one
// answered leaves the queue or comes back after three of those waiting after it.
TEST(DrillQueue, AnAnswerOutOfTurnKeepsTheOthersInTheirPlaces) {
    DrillQueue queue = startDrillQueue(6);
    answerDrillAt(queue, 1, false);  // position 1 wrong while 0 waits: back after 2, 3 and 4
    EXPECT_EQ(std::vector<int>(queue.waiting.begin(), queue.waiting.begin() + queue.waitingCount),
              (std::vector<int>{0, 2, 3, 4, 1, 5}));
    answerDrillAt(queue, 4, false);  // wrong again with one waiting after it: at the end
    EXPECT_EQ(std::vector<int>(queue.waiting.begin(), queue.waiting.begin() + queue.waitingCount),
              (std::vector<int>{0, 2, 3, 4, 5, 1}));
    answerDrillAt(queue, 2, true);
    EXPECT_EQ(std::vector<int>(queue.waiting.begin(), queue.waiting.begin() + queue.waitingCount),
              (std::vector<int>{0, 2, 4, 5, 1}));
    answerDrillAt(queue, 5, true);   // outside the queue: nothing
    answerDrillAt(queue, -1, true);
    EXPECT_EQ(queue.waitingCount, 5);
    EXPECT_EQ(queue.firstTry[1], DrillFirstWrong);
    EXPECT_EQ(queue.firstTry[3], DrillFirstRight);
    EXPECT_EQ(rightAtFirstTry(queue), 1);
}

TEST(ExamFigures, LatestExamsAndTheBrierScoreOfThePredictions) {
    HistoryLog log;
    log.exams.push_back(examAt(dayOneMs, true, 0.8));       // (0.8 - 1)^2 = 0.04
    log.exams.push_back(examAt(dayOneMs + 1, false, 0.3));  // 0.09
    log.exams.push_back(examAt(dayOneMs + 2, true, -1));    // no prediction: not scored
    log.exams.push_back(examAt(dayOneMs + 3, false, 0.9));  // 0.81
    log.exams.push_back(examAt(dayOneMs + 4, true, 0.1, LanguageSwedish));
    PredictionScore score = predictionScore(log, LanguageFinnish);
    EXPECT_EQ(score.exams, 3);
    EXPECT_NEAR(score.meanBrier, (0.04 + 0.09 + 0.81) / 3, 1e-12);
    EXPECT_EQ(predictionScore(HistoryLog{}, LanguageFinnish).exams, 0);

    for (int i = 0; i < 4; ++i) log.exams.push_back(examAt(dayOneMs + 10 + i, true, 0.5));
    RecentExams recent = latestExams(log, LanguageFinnish);
    ASSERT_EQ(recent.count, recentExamCount);
    EXPECT_EQ(recent.exams[0].timeMs, dayOneMs + 13);
    EXPECT_EQ(recent.exams[4].timeMs, dayOneMs + 3);  // the Swedish one is not among them
}
