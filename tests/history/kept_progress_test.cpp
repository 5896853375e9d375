// SPDX-License-Identifier: MIT
// A language's figures kept between their uses: answers added in steps, replayed alone between
// fits, give every statement the progress a whole replay with the same fit gives; the fit is
// made afresh exactly when the rule says, and is then the fit of the whole evidence.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <vector>

#include "bank/bank.h"
#include "history/fingerprint.h"
#include "history/kept_progress.h"
#include "history_fixture.h"
#include "same_progress.h"
#include "support/bank_support.h"
#include "support/fixture_bank.h"
#include "support/test_support.h"

namespace {

constexpr int bankStatements = 10;

class KeptProgressTest : public BankRecordTest {
protected:
    void SetUp() override {
        BankRecordTest::SetUp();
        fixtureClearBank(bank);
        fixtureAddPart(bank, 0, "TESTI OSA 0");
        fixtureAddGroup(bank, 0, 1, "Hätäliikenne");
        for (int n = 1; n <= bankStatements; ++n) {
            char text[32];
            std::snprintf(text, sizeof text, "Väite numero %d", n);
            fixtureAddStatement(bank, 0, n, n % 2 ? '+' : '-', text);
        }
    }
    void TearDown() override { fixtureClearBank(bank); }

    // A candidate's first answers in time order: the bank's statements and two that are not in
    // it (a bank since changed), some answered the same day, some days apart, each statement
    // right by a skill of its own.
    std::vector<Evidence> history(unsigned seed, int answers) const {
        std::mt19937 random(seed);
        std::vector<std::uint64_t> fingerprints;
        for (int i = 0; i < bankStatements; ++i) fingerprints.push_back(statementFingerprint(bank.statements[i]));
        fingerprints.push_back(0x1234'5678'9abc'def0ULL);
        fingerprints.push_back(0x0fed'cba9'8765'4321ULL);
        std::uniform_int_distribution<std::size_t> statement(0, fingerprints.size() - 1);
        std::uniform_int_distribution<int> gap(0, 9);
        std::vector<Evidence> evidence;
        std::int64_t timeMs = dayOneMs;
        for (int k = 0; k < answers; ++k) {
            const int g = gap(random);
            timeMs += g == 0 ? 3 * dayMs : g < 3 ? 7 * hourMs : 40'000;
            const std::size_t s = statement(random);
            const bool right = random() % 10 < 4 + s % 6;
            evidence.push_back({timeMs, fingerprints[s], right});
        }
        return evidence;
    }

    // The kept figures against a whole replay of the same evidence with the fit standing, and
    // the fit against a fit of the evidence it was made from.
    void expectAsAWholeReplay(const KeptLanguage& kept, const std::vector<Evidence>& all) {
        const std::vector<Evidence> fitted(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(kept.fittedAnswers));
        const KnowledgeParameters fit = fitKnowledge(fitted);
        EXPECT_EQ(kept.parameters.fitted, fit.fitted);
        EXPECT_EQ(kept.parameters.unseenKnown, fit.unseenKnown);
        EXPECT_EQ(kept.parameters.learnChance, fit.learnChance);
        EXPECT_EQ(kept.parameters.forgetScale, fit.forgetScale);
        EXPECT_EQ(kept.parameters.forgetDecay, fit.forgetDecay);

        const std::int64_t nowMs = all.back().timeMs + 5 * dayMs;
        static ProgressTable fromKept, whole;
        progressOfBank(bank, kept, nowMs, fromKept);
        computeProgressFrom(bank, all, nowMs, kept.parameters, whole);
        expectSameProgress(bank, fromKept, whole, nowMs);
        const PredictionCheck got = keptPredictionCheck(kept);
        const PredictionCheck expected = checkPredictions(all, kept.parameters);
        EXPECT_EQ(got.answers, expected.answers);
        EXPECT_EQ(got.right, expected.right);
        EXPECT_EQ(got.meanPredicted, expected.meanPredicted);
        EXPECT_EQ(got.modelBrier, expected.modelBrier);
        EXPECT_EQ(got.constantBrier, expected.constantBrier);
    }
};

// Several histories, each added in steps of different sizes (one answer, a few, many), small
// ones below the size where every answer refits and large ones above it.
TEST_F(KeptProgressTest, AnswersAddedInStepsGiveTheWholeReplaysFigures) {
    struct Case {
        unsigned seed;
        int answers;
        std::vector<int> steps;  // answers added before each look, in turn
    };
    const Case cases[] = {
        {1, 300, {1, 1, 120, 3, 175}},
        {2, 2600, {1999, 1, 1, 150, 250, 199}},
        {3, 6000, {2500, 1, 249, 250, 1, 2999}},
        {4, 4000, {4000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        const std::vector<Evidence> all = history(c.seed, c.answers);
        KeptLanguage kept;
        std::size_t added = 0;
        for (const int step : c.steps) {
            for (int n = 0; n < step; ++n, ++added)
                keepEvidence(kept.evidence, all[added].timeMs, all[added].fingerprint, all[added].right);
            bringUpToDate(kept);
            EXPECT_EQ(kept.replayed, added);
            const std::vector<Evidence> sofar(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(added));
            expectAsAWholeReplay(kept, sofar);
        }
        EXPECT_EQ(added, all.size());
        const std::vector<Evidence> list = evidenceList(kept.evidence);
        ASSERT_EQ(list.size(), all.size());
        for (std::size_t k = 0; k < list.size(); ++k) {
            EXPECT_EQ(list[k].timeMs, all[k].timeMs);
            EXPECT_EQ(list[k].fingerprint, all[k].fingerprint);
            EXPECT_EQ(list[k].right, all[k].right);
        }
    }
}

// The fit is made at the first look, at every new answer below refitAlwaysBelow, and above it
// once the first answers have grown by a tenth since the fit; not at a look with nothing new.
TEST_F(KeptProgressTest, TheFitIsMadeAfreshWhenTheRuleSays) {
    struct Case {
        int first;   // answers at the first look
        int more;    // added before the second look
        bool refit;  // at the second look
    };
    const Case cases[] = {
        {150, 0, false},   {150, 1, true},    {1998, 1, true},  {1999, 1, false},
        {3000, 299, false}, {3000, 300, true}, {3000, 5000, true}, {6000, 599, false},
        {6000, 600, true},
    };
    const std::vector<Evidence> all = history(9, 9000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        SCOPED_TRACE(c.more);
        KeptLanguage kept;
        int added = 0;
        for (; added < c.first; ++added)
            keepEvidence(kept.evidence, all[added].timeMs, all[added].fingerprint, all[added].right);
        EXPECT_TRUE(refitDue(kept));
        bringUpToDate(kept);
        EXPECT_EQ(kept.fits, 1);
        EXPECT_EQ(kept.fittedAnswers, static_cast<std::size_t>(c.first));
        EXPECT_FALSE(refitDue(kept));
        for (int n = 0; n < c.more; ++n, ++added)
            keepEvidence(kept.evidence, all[added].timeMs, all[added].fingerprint, all[added].right);
        EXPECT_EQ(refitDue(kept), c.refit);
        bringUpToDate(kept);
        EXPECT_EQ(kept.fits, c.refit ? 2 : 1);
        EXPECT_EQ(kept.fittedAnswers, static_cast<std::size_t>(c.refit ? added : c.first));
        expectAsAWholeReplay(kept, std::vector<Evidence>(all.begin(), all.begin() + added));
    }
}

// The reader started at the mark before a time meets every answer after it, and starts less
// than a stride of marks before the first of them.
TEST_F(KeptProgressTest, AReaderFromAMarkBeforeATimeMeetsEveryLaterAnswer) {
    const std::vector<Evidence> all = history(5, static_cast<int>(3 * evidenceMarkStride + 17));
    const KeptEvidence kept = keptEvidenceOf(all);
    EXPECT_EQ(kept.marks.size(), 4u);
    for (const std::size_t from : {std::size_t{0}, std::size_t{1}, evidenceMarkStride - 1,
                                   evidenceMarkStride, 2 * evidenceMarkStride + 5, all.size() - 1}) {
        SCOPED_TRACE(from);
        const std::int64_t fromMs = all[from].timeMs;
        EvidenceReader reader(kept, markBefore(kept, fromMs));
        // It starts no later than the first answer after the time, and less than a stride
        // before it.
        const std::size_t start = reader.position();
        EXPECT_LE(start, from + 1);
        EXPECT_GT(start + evidenceMarkStride, from);
        std::size_t later = 0;
        for (EvidenceItem item; reader.next(item);) later += item.timeMs > fromMs;
        std::size_t expected = 0;
        for (const Evidence& e : all) expected += e.timeMs > fromMs;
        EXPECT_EQ(later, expected);
    }
}

}  // namespace
