// SPDX-License-Identifier: MIT
// A quiz under way is told to the edge when it begins and when it ends, whichever way it ends.
#include <vector>

#include "platform/quiz_underway.h"
#include "quiz/quiz.h"
#include "quiz_fixture.h"

namespace {

// Reports in the order they arrive, at namespace scope so that the plain function given to the
// edge can reach them.
std::vector<bool> told;

void recordUnderway(bool underway) { told.push_back(underway); }

class UnderwayTest : public QuizTest {
protected:
    void SetUp() override {
        QuizTest::SetUp();
        fixtureAddPart(bank, 0, "TESTI OSA 0", "1.0");
        fixtureAddGroup(bank, 0, 1, toCp437("Harjoitus").c_str());
        // The signs matter to the scripts below: '+' then '-' answers both statements correctly,
        // while '-' first is a wrong answer.
        fixtureAddStatement(bank, 0, 1, '+', toCp437("Väite yksi").c_str(), toCp437("Selitys").c_str());
        fixtureAddStatement(bank, 0, 2, '-', toCp437("Väite kaksi").c_str());
        told.clear();
        g_quizUnderwayEdge.changed = recordUnderway;
    }
    void TearDown() override {
        // Unhooked so that a quiz run by a later test does not report here.
        g_quizUnderwayEdge.changed = nullptr;
        QuizTest::TearDown();
    }
};

TEST_F(UnderwayTest, EdgeIsToldWhenTheQuizBeginsAndEnds) {
    struct Case {
        const char* label;
        std::vector<int> keys;
    };
    // Codes under 1000 go in as plain keys, so F10 is spelled as its two codes, 0 and 68.
    const Case cases[] = {
        {"left at once with Esc", {27}},
        {"a refused answer, its card, then Esc", {'-', '\r', 27}},
        {"answered through, F10", {'+', '-', 0, 68, '\r'}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        told.clear();
        scriptCodes(c.keys);
        runQuiz(quiz, journal, languages, banks, history, QuizEveryStatement);
        // Comparing the whole vector also catches a repeated or missing report.
        EXPECT_EQ(told, (std::vector<bool>{true, false}));
        EXPECT_FALSE(quizUnderway());
    }
}

TEST_F(UnderwayTest, QuizInsideAnotherCountsOnce) {
    {
        // Holds the underway state until the block closes; the inner quiz's end must not clear it.
        QuizUnderway outer;
        EXPECT_TRUE(quizUnderway());
        scriptCodes({27});
        runQuiz(quiz, journal, languages, banks, history, QuizEveryStatement);
        EXPECT_TRUE(quizUnderway());
    }
    // One pair for two nested quizzes: the false comes from outer's destructor.
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
    EXPECT_FALSE(quizUnderway());
}

}  // namespace
