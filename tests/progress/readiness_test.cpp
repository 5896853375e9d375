// SPDX-License-Identifier: MIT
// Readiness against brute-force enumeration on small banks and against a Monte Carlo run of
// the program's own exam draw on the bundled bank.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "bank/bank.h"
#include "platform/system.h"
#include "progress/readiness.h"
#include "quiz/compose.h"
#include "quiz/exam_journal.h"
#include "quiz/exam_quotas.h"
#include "quiz/exam_rule.h"
#include "quiz/grading.h"
#include "quiz/quiz_list.h"
#include "support/bank_support.h"
#include "support/fixture_bank.h"
#include "support/test_support.h"

namespace {

// Every set of `drawn` statements equally likely, every outcome of each: the distribution of
// the right answers, by plain enumeration.
std::vector<double> enumerateGroup(const std::vector<double>& p, int drawn) {
    const int n = static_cast<int>(p.size());
    // Entry k gathers the chance of exactly k right answers, so the vector runs from 0 to drawn.
    // With drawn 0 only the empty set and the empty outcome pass the filters, which leaves the
    // single entry 1.
    std::vector<double> out(drawn + 1, 0.0);
    int sets = 0;
    for (unsigned set = 0; set < (1u << n); ++set) {
        if (__builtin_popcount(set) != drawn) continue;
        ++sets;
        for (unsigned outcome = 0; outcome < (1u << n); ++outcome) {
            // An outcome bit stands for a right answer. Bits outside the set would be answers to
            // undrawn statements, and skipping them counts each outcome of a set exactly once.
            if ((outcome & ~set) != 0) continue;
            double probability = 1;
            for (int i = 0; i < n; ++i)
                if (set & (1u << i)) probability *= (outcome & (1u << i)) ? p[i] : 1 - p[i];
            out[__builtin_popcount(outcome)] += probability;
        }
    }
    // The outcomes of one set add up to 1, so the sum over sets becomes a distribution once
    // divided by their number. For p = {0.8} and drawn 1 there is one set, and the result is {0.2,
    // 0.8}.
    for (double& x : out) x /= sets;
    return out;
}

TEST(GroupDistribution, MatchesEnumerationOfEveryDrawAndOutcome) {
    struct Case {
        std::vector<double> p;
        int drawn;
    };
    // Chosen for the edges: a whole group drawn, nothing drawn, a group of one, all but one of
    // eight, and chances of exactly 1.0, which give some outcomes the probability zero. The first
    // case has 10 possible sets and the fourth 35.
    const Case cases[] = {
        {{0.5, 0.9, 0.75, 0.6, 1.0}, 2},
        {{0.5, 0.9, 0.75, 0.6, 1.0, 0.55}, 6},  // the whole group
        {{0.7, 0.8, 0.9, 0.95}, 0},
        {{0.51, 0.62, 0.73, 0.84, 0.95, 0.5, 0.99}, 3},
        {{0.8}, 1},
        {{0.5, 0.5, 0.5, 1.0, 1.0, 1.0, 0.5, 0.5}, 7},
    };
    for (const Case& c : cases) {
        std::vector<double> exact = groupRightDistribution(c.p, c.drawn);
        std::vector<double> enumerated = enumerateGroup(c.p, c.drawn);
        // A fatal check, because the loop below indexes both vectors by the size of the first.
        ASSERT_EQ(exact.size(), enumerated.size());
        for (std::size_t k = 0; k < exact.size(); ++k)
            EXPECT_NEAR(exact[k], enumerated[k], 1e-12)
                << "n=" << c.p.size() << " drawn=" << c.drawn << " k=" << k;
    }
}

class ReadinessTest : public BankRecordTest {
protected:
    QuizState quiz;       // the quiz the test drives
    ExamJournal journal;  // and its journal

protected:
    void TearDown() override { fixtureClearBank(bank); }
};

// A small bank: part 0 groups of 8 and 3 (quotas 7 and 3), part 2 groups of 5 and 2 (quotas 4
// and 1). Every draw and every outcome of the exam is enumerated and graded.
TEST_F(ReadinessTest, MatchesEnumerationOfWholeExams) {
    // The sizes keep the enumeration affordable: 8, 1, 5 and 2 possible sets per group make 80
    // draws, each of 15 statements with 32768 outcomes. One more drawn statement would double the
    // outcomes.
    fixtureClearBank(bank);
    const int sizes[2][2] = {{8, 3}, {5, 2}};
    const int partsUsed[2] = {0, 2};
    for (int k = 0; k < 2; ++k) {
        fixtureAddPart(bank, partsUsed[k], "TESTI");
        for (int g = 0; g < 2; ++g) {
            fixtureAddGroup(bank, partsUsed[k], partsUsed[k] * 10 + g + 1);
            for (int n = 1; n <= sizes[k][g]; ++n) fixtureAddStatement(bank, partsUsed[k], n, '+', "V");
        }
    }
    // The expected exam size and the cost of the enumeration rest on these quotas, so a changed
    // quota table stops the test here.
    ASSERT_EQ(examGroupQuotas[0][0], 7);
    ASSERT_EQ(examGroupQuotas[2][1], 1);
    std::vector<double> p(bank.statementCount);
    // Spreads the chances over 0.5 to 1.0 in steps of 0.05 without following the bank order:
    // statement 0 gets 0.5, statement 1 gets 0.85, statement 2 gets 0.65 and statement 3 gets 1.0.
    for (int i = 0; i < bank.statementCount; ++i) p[i] = 0.5 + 0.5 * ((i * 7) % 11) / 10.0;

    // Groups as (first statement, size, quota) in bank order.
    struct Group {
        int first, size, quota;
    };
    std::vector<Group> groups;
    int first = 0;
    for (int k = 0; k < 2; ++k)
        for (int g = 0; g < 2; ++g) {
            // The entries come out as (0, 8, 7), (8, 3, 3), (11, 5, 4) and (16, 2, 1). They are
            // right only while this loop visits the groups in the order in which they were added
            // above.
            groups.push_back({first, sizes[k][g], examGroupQuotas[partsUsed[k]][g]});
            first += sizes[k][g];
        }
    // Every combination of one set per group.
    std::vector<std::vector<unsigned>> sets(groups.size());
    for (std::size_t g = 0; g < groups.size(); ++g)
        for (unsigned s = 0; s < (1u << groups[g].size); ++s)
            if (__builtin_popcount(s) == groups[g].quota) sets[g].push_back(s);
    double accepted = 0, draws = 0;
    std::array<double, gradeStepCount> steps{};
    // One index per group into its list of sets. Together they work as a counter whose first group
    // turns fastest.
    std::vector<std::size_t> choice(groups.size(), 0);
    while (true) {
        std::vector<int> drawn;
        for (std::size_t g = 0; g < groups.size(); ++g)
            for (int i = 0; i < groups[g].size; ++i)
                if (sets[g][choice[g]] & (1u << i)) drawn.push_back(groups[g].first + i);
        const int size = static_cast<int>(drawn.size());
        for (unsigned outcome = 0; outcome < (1u << size); ++outcome) {
            double probability = 1;
            int correct = 0, emergencyWrong = 0;
            for (int j = 0; j < size; ++j) {
                // Bit j belongs to the j-th drawn statement, not to statement j of the bank, so
                // the chance is looked up through drawn[j].
                const bool right = outcome & (1u << j);
                probability *= right ? p[drawn[j]] : 1 - p[drawn[j]];
                correct += right;
                if (!right && bank.statements[drawn[j]].part == emergencyPart) ++emergencyWrong;
            }
            // The grade step is counted whether or not the exam is knocked out. The steps
            // therefore add up to 1 on their own, while accepted leaves the knocked-out exams out.
            steps[gradeStep(correct, size)] += probability;
            if (!knockedOut(emergencyWrong)) accepted += probability;
        }
        draws += 1;
        // Moves to the next combination: a group that has run through its sets goes back to 0 and
        // carries to the next. The second group has a single set, so it carries at once. A carry
        // past the last group means that all 80 draws are done.
        std::size_t g = 0;
        while (g < groups.size() && ++choice[g] == sets[g].size()) choice[g++] = 0;
        if (g == groups.size()) break;
    }
    // The parts are given in the opposite order to the bank's, and the figures must still equal
    // the enumeration, which went through part 0 first.
    const int chosen[] = {2, 0};
    Readiness r = computeReadiness(bank, p.data(), chosen, 2);
    EXPECT_EQ(r.examSize, 15);
    EXPECT_TRUE(r.knockOutApplies);
    EXPECT_NEAR(r.accepted, accepted / draws, 1e-12);
    for (int s = 0; s < gradeStepCount; ++s)
        EXPECT_NEAR(r.steps[s], steps[s] / draws, 1e-12) << "step " << s;
    EXPECT_GT(r.accepted, 0.05);  // a case where the knock-out matters
    EXPECT_LT(r.accepted, 0.95);

    // Without the emergency-traffic part there is no knock-out.
    const int onlyPart2[] = {2};
    Readiness part2 = computeReadiness(bank, p.data(), onlyPart2, 1);
    EXPECT_FALSE(part2.knockOutApplies);
    // With no knock-out to fail, acceptance is certain whatever the chances are; the five
    // statements are the quotas 4 and 1 of part 2.
    EXPECT_DOUBLE_EQ(part2.accepted, 1.0);
    EXPECT_EQ(part2.examSize, 5);
    // A count of 0 means no exam at all, and -1 tells that there is no most likely step. The part
    // list passed along is then not to be counted.
    EXPECT_EQ(computeReadiness(bank, p.data(), chosen, 0).mostLikelyStep, -1);
}

TEST_F(ReadinessTest, CertainAnswersGiveCertainFigures) {
    fixtureClearBank(bank);
    fixtureAddPart(bank, 0, "TESTI");
    fixtureAddGroup(bank, 0, 1);
    // Twelve statements are more than the group's quota of 7, so the exam size shows that the
    // quota limits the draw and not the size of the group.
    for (int n = 1; n <= 12; ++n) fixtureAddStatement(bank, 0, n, '+', "V");
    std::vector<double> always(bank.statementCount, 1.0), never(bank.statementCount, 0.0);
    const int part0[] = {0};
    Readiness best = computeReadiness(bank, always.data(), part0, 1);
    EXPECT_EQ(best.examSize, 7);
    EXPECT_DOUBLE_EQ(best.accepted, 1.0);
    EXPECT_EQ(best.mostLikelyStep, gradeStepCount - 1);
    EXPECT_DOUBLE_EQ(best.expectedCorrect, 7.0);
    Readiness worst = computeReadiness(bank, never.data(), part0, 1);
    EXPECT_DOUBLE_EQ(worst.accepted, 0.0);  // 7 wrong > 4
    // No right answers at all fall on the lowest step, just as seven right out of seven fall on
    // the last one above.
    EXPECT_DOUBLE_EQ(worst.steps[0], 1.0);
}

// The program's own draw (drawExam) on the bundled bank, many times, with answers drawn by the
// chances: the frequencies agree with the exact figures within the Monte Carlo error.
TEST_F(ReadinessTest, AgreesWithAMonteCarloRunOfTheRealDraw) {
    languages.currentLanguage = LanguageFinnish;
    // Both data locations name the build folder, so the bank is looked for there whichever of them
    // is used.
    settings.dataLocations[0] = DataLocation{"", std::string(KMODULI_BUILD_DIR) + "/"};
    settings.dataLocations[1] = settings.dataLocations[0];
    scriptKeys("\r");
    ASSERT_EQ(loadLanguageBank(banks, LanguageFinnish), loadFinished(true, true)) << "the bundled bank is sealed into the build folder";
    std::vector<double> p(bank.statementCount);
    // Gives chances from 0.45 to 1.0. As 101 is a prime, any 101 statements in a row get different
    // values: statement 0 gets 0.45 and statement 1 about 0.65.
    for (int i = 0; i < bank.statementCount; ++i) p[i] = 0.45 + 0.55 * ((i * 37) % 101) / 100.0;
    const int all[] = {0, 1, 2};
    // Drawn and passed by the bank's own rule: its layout's quotas, pass mark and knock-out limit.
    const ExamRule rule = bankExamRule(bank);
    const Readiness exact = computeReadiness(bank, p.data(), all, 3, rule);
    EXPECT_EQ(exact.examSize, 60);
    EXPECT_EQ(exact.passMark, rule.passMark);

    constexpr int runs = 20000;
    // Fixed seeds, one for the program's random source and another for the answers, keep the
    // frequencies the same from run to run, so that the tolerances below do not fail by chance now
    // and then.
    seedRandom(2718);
    std::mt19937_64 answers(31415);
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    int accepted = 0, passed = 0;
    std::array<int, gradeStepCount> steps{};
    for (int run = 0; run < runs; ++run) {
        ASSERT_TRUE(drawExam(quiz, language, bank, true));
        // The exact figures hold for this exam size only; a draw of another size would make the
        // comparison meaningless, so the test stops.
        ASSERT_EQ(quiz.list.count, exact.examSize);
        int correct = 0, emergencyWrong = 0;
        for (int i = 0; i < quiz.list.count; ++i) {
            const int index = quiz.list.entries[i];
            // A uniform number from 0 up to 1 falls below p with the chance p, and a chance of 1.0
            // is right every time.
            const bool right = uniform(answers) < p[index];
            correct += right;
            if (!right && bank.statements[index].part == emergencyPart) ++emergencyWrong;
        }
        ++steps[gradeStep(correct, quiz.list.count)];
        // Accepted looks at the knock-out alone, while passed also asks for the pass mark. The
        // mark is taken from the exact figures, which state it for the size of the exam drawn.
        if (emergencyWrong <= rule.knockOutLimit) ++accepted;
        if (passesRule(rule, exact.passMark, emergencyWrong, correct)) ++passed;
    }
    releaseBank(bank);
    auto within = [](double exactValue, int count, const char* what) {
        const double frequency = static_cast<double>(count) / runs;
        // The standard deviation of a frequency over the runs. For an exact value of 0.5 it is
        // about 0.0035, so the tolerance is about 0.02. The added 0.002, or 40 runs, keeps some
        // room where the exact value is near 0 or 1 and sigma vanishes.
        const double sigma = std::sqrt(exactValue * (1 - exactValue) / runs);
        EXPECT_NEAR(frequency, exactValue, 5 * sigma + 2e-3) << what;
    };
    within(exact.accepted, accepted, "accepted");
    within(exact.passed, passed, "passed");
    EXPECT_GT(exact.accepted, 0.2);
    EXPECT_LT(exact.accepted, 0.98);
    EXPECT_GT(exact.passed, 0.05);  // the pass mark neither always nor never reached
    // Strictly less, because some exams that escape the knock-out still miss the pass mark.
    EXPECT_LT(exact.passed, exact.accepted);
    for (int s = 0; s < gradeStepCount; ++s) within(exact.steps[s], steps[s], "step");
}

}  // namespace
