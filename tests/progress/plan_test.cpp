// SPDX-License-Identifier: MIT
// The planning figures worked by hand from small histories: the forecast of due statements and
// the exam plan, each group's aptitude and the weakest groups, the statements missed most
// often, the latest twenty exams, and the drills of one group, of a size and of a list.
#include "progress/plan_figures.h"

#include <string>

#include "history/drill.h"
#include "history/fingerprint.h"
#include "history/history_fixture.h"
#include "progress/progress_figures.h"
#include "progress/progress_json.h"
#include "support/bank_support.h"
#include "support/fixture_bank.h"
#include "support/test_support.h"

namespace {

class PlanFiguresTest : public BankRecordTest {
protected:
    HistoryLog log;
    ProgressTable table;
    ProgressFigures figures;
    const std::int64_t now = dayOneMs + 40 * dayMs;
    ChosenParts chosen;

    void SetUp() override {
        BankRecordTest::SetUp();
        useLanguage(LanguageFinnish);
        fixtureClearBank(bank);
        fixtureStandardBank(bank, 3);  // part 0: groups 01 02 (statements 0-5); part 1: 11-19 (6-32)
        chosen.parts = {0, 1, 2};
        chosen.count = 3;
    }
    void TearDown() override { fixtureClearBank(bank); }

    void answer(int statement, std::int64_t at, bool right, AskingKind asking = AskingFirst) {
        const Statement& s = bank.statements[statement];
        log.answers.push_back(answerRecordOf(bank, s, HistoryPractice, LanguageFinnish,
                                             right ? s.sign : (s.sign == '+' ? '-' : '+'), at, asking));
    }
    void compute(ExamDate date = {}) {
        std::stable_sort(log.answers.begin(), log.answers.end(), answerBefore);
        computeProgressFigures(bank, LanguageFinnish, log, now, date, chosen, ExamRule{}, table, figures);
    }
};

}  // namespace

// Group 01: statements 0 and 1 seen of three; in the last 30 days three first answers, two
// right. Group 02: one seen, two wrong. Group 11: one seen, one right. An answer 40 days ago, a
// press again and one of the other language do not count in the window.
TEST_F(PlanFiguresTest, AptitudePerGroupAndTheWeakestGroups) {
    answer(0, dayOneMs, true);             // 40 days ago: seen, but outside the window
    answer(0, now - 5 * dayMs, true);
    answer(0, now - 2 * dayMs, false);
    answer(1, now - 1 * dayMs, true);
    answer(3, now - 3 * dayMs, false);
    answer(3, now - 1 * dayMs, false);
    answer(6, now - 10 * dayMs, true);
    answer(6, now - 10 * dayMs + 1000, false, AskingAgain);
    answer(7, now - 30 * dayMs, false);    // exactly 30 days ago: outside
    compute();
    const Aptitude& a = figures.plan.aptitude;
    struct Expected { int part, group, seen, answers, right; };
    for (const Expected& e : {Expected{0, 0, 2, 3, 2}, Expected{0, 1, 1, 2, 0}, Expected{1, 0, 2, 1, 1},
                              Expected{1, 1, 0, 0, 0}}) {
        SCOPED_TRACE(e.part * 10 + e.group);
        const GroupAptitude& g = a.groups[e.part][e.group];
        EXPECT_EQ(g.statements, 3);
        EXPECT_EQ(g.seen, e.seen);
        EXPECT_EQ(g.answers, e.answers);
        EXPECT_EQ(g.right, e.right);
    }
    ASSERT_EQ(a.weakestCount, 3);
    EXPECT_EQ(a.weakest[0].part * 10 + a.weakest[0].group, 1);   // group 02: 0 %
    EXPECT_EQ(a.weakest[1].part * 10 + a.weakest[1].group, 0);   // group 01: 67 %
    EXPECT_EQ(a.weakest[2].part * 10 + a.weakest[2].group, 10);  // group 11: 100 %
    // Only the chosen parts are ranked.
    chosen.parts = {1, 0, 0};
    chosen.count = 1;
    compute();
    ASSERT_EQ(figures.plan.aptitude.weakestCount, 1);
    EXPECT_EQ(figures.plan.aptitude.weakest[0].part, 1);
}

TEST(PlanShares, PercentSharesRoundHalfUp) {
    EXPECT_EQ(percentShare(2, 3), 67);
    EXPECT_EQ(percentShare(1, 3), 33);
    EXPECT_EQ(percentShare(1, 8), 13);  // 12.5
    EXPECT_EQ(percentShare(0, 5), 0);
    EXPECT_EQ(percentShare(3, 0), -1);
}

// Three right first answers a day apart give an FSRS stability of 12,0 days (11,99): recall
// falls under 0,9 on the twelfth whole day after the latest answer. Statement 0 was learned
// 50 days ago (due today), statement 3 ten days ago (due from the day after tomorrow), statement
// 6 yesterday (due only within the month). Statement 9 has one right day of three.
TEST_F(PlanFiguresTest, TheForecastAndTheExamPlan) {
    for (int statement : {0, 3, 6}) {
        const std::int64_t latest = now - (statement == 0 ? 50 : statement == 3 ? 10 : 1) * dayMs;
        for (int k = 2; k >= 0; --k) answer(statement, latest - k * dayMs, true);
    }
    answer(9, now - 4 * dayMs, true);
    compute();
    ASSERT_NEAR(table.statements[6].knowledge.memory.stability, 11.99, 0.01);
    const Forecast& f = figures.plan.forecast;
    const std::array<int, forecastDayCount> due{1, 1, 2, 2, 2, 2, 2, 2, 3};
    EXPECT_EQ(f.due, due);
    EXPECT_EQ(f.notLearned, 57);
    EXPECT_EQ(f.stepsLeft, 56 * 3 + 2);
    EXPECT_FALSE(f.examDateSet);

    // Ten days to the exam: 170 right answers on different days, 17 a day.
    compute(dateOf(now + 10 * dayMs));
    EXPECT_TRUE(figures.plan.forecast.examDateSet);
    EXPECT_EQ(figures.plan.forecast.daysLeft, 10);
    EXPECT_EQ(figures.plan.forecast.perDay, 17);
    EXPECT_TRUE(figures.plan.forecast.inTime);
    // Keeping up brings the due ones back: better than doing nothing until then.
    EXPECT_GT(figures.plan.forecast.keptUp.expectedCorrect, figures.onExamDate.expectedCorrect);
    EXPECT_GE(figures.plan.forecast.keptUp.passed, figures.onExamDate.passed);

    // Two days are not enough for a statement that needs three right days; nor is today.
    for (int days : {2, 0}) {
        SCOPED_TRACE(days);
        compute(dateOf(now + days * dayMs));
        EXPECT_EQ(figures.plan.forecast.daysLeft, days);
        EXPECT_FALSE(figures.plan.forecast.inTime);
    }
    // A date already past is no plan.
    compute(dateOf(now - 2 * dayMs));
    EXPECT_FALSE(figures.plan.forecast.examDateSet);
}

TEST_F(PlanFiguresTest, TheForecastOfAnEmptyHistory) {
    compute(dateOf(now + 30 * dayMs));
    const Forecast& f = figures.plan.forecast;
    EXPECT_EQ(f.due, (std::array<int, forecastDayCount>{}));
    EXPECT_EQ(f.notLearned, 60);
    EXPECT_EQ(f.perDay, 6);  // 180 right answers in 30 days
    // Nothing to keep up: the readiness on the date is the one of doing nothing.
    EXPECT_NEAR(f.keptUp.passed, figures.onExamDate.passed, 1e-9);
}

// Most often wrong first, then the less often right, then the more lately asked; a correction
// typed after a refusal is no right answer; the other parts are left out.
TEST_F(PlanFiguresTest, TheStatementsMissedMostOften) {
    answer(1, now - 5 * dayMs, false);
    answer(1, now - 5 * dayMs + 1000, true, AskingCorrected);
    answer(1, now - 4 * dayMs, false);   // 1: wrong 2, right 0
    answer(2, now - 6 * dayMs, false);
    answer(2, now - 3 * dayMs, false);
    answer(2, now - 2 * dayMs, true);    // 2: wrong 2, right 1
    answer(4, now - 9 * dayMs, false);   // 4: wrong 1, right 0, older
    answer(5, now - 1 * dayMs, false);   // 5: wrong 1, right 0, newer
    answer(8, now - 1 * dayMs, false);   // part 1
    answer(0, now - 1 * dayMs, true);    // never wrong
    chosen.parts = {0, 0, 0};
    chosen.count = 1;
    compute();
    const WeakestStatements& w = figures.plan.weakest;
    ASSERT_EQ(w.count, 4);
    struct Expected { int statement, wrong, right; std::int64_t latest; };
    const Expected expected[] = {{1, 2, 0, now - 4 * dayMs}, {2, 2, 1, now - 2 * dayMs},
                                 {5, 1, 0, now - dayMs}, {4, 1, 0, now - 9 * dayMs}};
    for (int k = 0; k < w.count; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(w.entries[k].statement, expected[k].statement);
        EXPECT_EQ(w.entries[k].wrong, expected[k].wrong);
        EXPECT_EQ(w.entries[k].right, expected[k].right);
        EXPECT_EQ(w.entries[k].latestMs, expected[k].latest);
    }
    // The card's history: each asking's first answer, the newest first.
    const CardHistory h = cardHistoryOf(log, LanguageFinnish, statementFingerprint(bank.statements[2]));
    ASSERT_EQ(h.total, 3);
    EXPECT_TRUE(h.askings[0].right);
    EXPECT_EQ(h.askings[0].timeMs, now - 2 * dayMs);
    EXPECT_FALSE(h.askings[2].right);
    EXPECT_EQ(cardHistoryOf(log, LanguageSwedish, statementFingerprint(bank.statements[2])).total, 0);
}

TEST_F(PlanFiguresTest, TheWeakestListStopsAtTwenty) {
    for (int i = 0; i < 25; ++i) answer(i, now - dayMs + i * 1000, false);
    compute();
    EXPECT_EQ(figures.plan.weakest.count, weakestStatementCount);
    EXPECT_EQ(figures.plan.weakest.entries[0].statement, 24);  // all once wrong: the latest first
}

// The last twenty exams of the language, the newest first, passed by the rule.
TEST_F(PlanFiguresTest, TheLastTwentyExams) {
    for (int k = 0; k < 23; ++k) log.exams.push_back(examAt(dayOneMs + k * dayMs, k % 3 != 0, 0.5));
    log.exams.push_back(examAt(dayOneMs + 30 * dayMs, true, 0.5, LanguageSwedish));
    compute();
    const LastExams& r = figures.plan.recent;
    ASSERT_EQ(r.count, lastExamCount);
    EXPECT_EQ(r.exams[0].timeMs, dayOneMs + 22 * dayMs);
    EXPECT_EQ(r.exams[19].timeMs, dayOneMs + 3 * dayMs);
    for (int k = 0; k < r.count; ++k) EXPECT_EQ(r.passed[k], (22 - k) % 3 != 0) << k;
}

// The drills of the weakest page: one group only, a chosen size, exactly the listed statements.
TEST_F(PlanFiguresTest, TheDrillsOfAGroupOfASizeAndOfTheList) {
    answer(7, now - 2 * dayMs, false);   // group 11
    answer(4, now - 3 * dayMs, false);   // group 02
    answer(8, now - 1 * dayMs, false);   // group 11, the latest wrong
    compute();
    DrillChoice group;
    group.parts = {true, true, true};
    group.part = 1;
    group.group = 0;
    group.size = drillCapacity;
    const DrillPick inGroup = pickDrillOf(bank, table, group);
    ASSERT_EQ(inGroup.count, 3);  // the group's three: the two wrong ones, latest first, then unseen
    EXPECT_EQ(inGroup.statements[0], 8);
    EXPECT_EQ(inGroup.statements[1], 7);
    EXPECT_EQ(inGroup.statements[2], 6);
    // A group of a part not chosen gives nothing.
    group.parts = {true, false, true};
    EXPECT_EQ(pickDrillOf(bank, table, group).count, 0);

    for (int size : drillChosenSizes) {
        SCOPED_TRACE(size);
        DrillChoice choice;
        choice.parts = {true, true, true};
        choice.size = size;
        const DrillPick pick = pickDrillOf(bank, table, choice);
        EXPECT_EQ(pick.count, size);  // 60 statements to take from
        EXPECT_EQ(pick.statements[0], 8);
        EXPECT_EQ(pick.statements[2], 4);
    }
    const WeakestStatements& w = figures.plan.weakest;
    std::array<std::int16_t, weakestStatementCount> listed{};
    for (int k = 0; k < w.count; ++k) listed[k] = static_cast<std::int16_t>(w.entries[k].statement);
    const DrillPick exactly = pickListedDrill(listed.data(), w.count);
    ASSERT_EQ(exactly.count, 3);
    EXPECT_EQ(exactly.statements[0], 8);
    EXPECT_EQ(exactly.statements[1], 7);
    EXPECT_EQ(exactly.statements[2], 4);
}

// `kmoduli --progress --json` carries the planning figures: the forecast, the plan to the exam
// date, each group's aptitude, the weakest groups and statements, the latest exams.
TEST_F(PlanFiguresTest, TheJsonCarriesThePlanningFigures) {
    for (int k = 2; k >= 0; --k) answer(0, now - (50 + k) * dayMs, true);
    answer(4, now - 3 * dayMs, false);
    answer(4, now - 2 * dayMs, true);
    log.exams.push_back(examAt(now - dayMs, false, 0.25));
    compute(dateOf(now + 10 * dayMs));
    const std::string json = progressJson(bank, table, figures);
    for (const char* field : {
             "\"due_today\": 1,",
             "\"forecast\": {\"days\": [0, 1, 2, 3, 4, 5, 6, 7, 30], \"due\": [1, 1, 1, 1, 1, 1, 1, 1, 1], "
             "\"not_learned\": 59, \"steps_left\": 176, \"exam_plan\": {\"days_left\": 10, \"per_day\": 18, "
             "\"in_time\": true, \"kept_up\": {\"pass\": ",
             "{\"part\": 1, \"group\": \"01\", \"statements\": 3, \"quota\": 3, \"seen\": 1, \"answers_30d\": 0, "
             "\"right_30d\": 0}",
             "{\"part\": 1, \"group\": \"02\", \"statements\": 3, \"quota\": 3, \"seen\": 1, \"answers_30d\": 2, "
             "\"right_30d\": 1}",
             "\"weakest_groups\": [{\"part\": 1, \"group\": \"02\", \"right_share_30d\": 0.500000}],",
             "{\"reference\": \"02002\", \"part\": 1, \"wrong\": 1, \"right\": 1, \"last_asked\": \"2026-04-09T08:00:00.000Z\"}",
             "\"parts\": [1, 2, 3], \"correct\": [4, 25, 15], \"count\": [10, 30, 20], \"grade\": 3, "
             "\"passed\": false, \"predicted\": 0.250000}",
         })
        EXPECT_NE(json.find(field), std::string::npos) << field << "\n" << json;
    // Without a date there is no plan; without answers nothing is weak.
    log = HistoryLog{};
    compute();
    const std::string empty = progressJson(bank, table, figures);
    for (const char* field : {"\"due_today\": 0,", "\"exam_plan\": null", "\"weakest_groups\": [],",
                              "\"weakest_statements\": [],", "\"recent_exams\": [],"})
        EXPECT_NE(empty.find(field), std::string::npos) << field << "\n" << empty;
}
