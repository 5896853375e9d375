// SPDX-License-Identifier: MIT
// The part choice: numbers scanned from the typed line, beeps for repeats and strangers, the
// list of present parts, and the cases that ask nothing.
#include <vector>

#include "quiz/compose.h"
#include "quiz_fixture.h"

namespace {

std::vector<int> chosen() {
    return std::vector<int>(quiz.selected.parts.begin(),
                            quiz.selected.parts.begin() + quiz.selected.count);
}

struct LineCase {
    const char* name;
    const char* line;
    std::vector<int> parts;
    int beeps;
};

const LineCase lineCases[] = {
    {"InTheOrderTyped", "3 1\r", {2, 0}, 0},
    {"RepeatAndOutOfRangeBeep", "1,1 4 x2\r", {0, 1}, 2},
    {"AllThree", "1 2 3\r", {0, 1, 2}, 0},
    {"ZeroAndLeadingZeros", "0 002\r", {1}, 1},
    {"NoNumber", "abc\r", {}, 0},
    {"Empty", "\r", {}, 0},
};

class ChoosePartsLine : public QuizTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(ChoosePartsLine, SelectsTheListedPartsNamed) {
    const LineCase& c = GetParam();
    fixtureStandardBank(1);
    scriptKeys(c.line);
    EXPECT_EQ(chooseParts(false), static_cast<int>(c.parts.size()));
    EXPECT_EQ(chosen(), c.parts);
    EXPECT_EQ(script.tones, c.beeps);
}

INSTANTIATE_TEST_SUITE_P(Compose, ChoosePartsLine, ::testing::ValuesIn(lineCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QuizTest, ChoosePartsListsPresentPartsAndAsks) {
    fixtureStandardBank(1);
    scriptKeys("2\r");
    chooseParts(false);
    EXPECT_EQ(screenRowTrimmed(1), "Moduli koostuu osista");
    EXPECT_EQ(screenRowTrimmed(3), "    1. HÄTÄLIIKENNE JA ASEMAN TURVALLISUUS");
    EXPECT_EQ(screenRowTrimmed(4), "    2. MÄÄRÄYKSET JA SUOSITUKSET");
    EXPECT_EQ(screenRowTrimmed(5), "    3. RADIOAMATÖÖRILIIKENNE JA SEN MÄÄRÄYKSET");
    EXPECT_EQ(attrAt(5, 3), 0x0E);
    EXPECT_EQ(screenRowTrimmed(7),
              "Valitse osat, jotka haluat nyt käydä läpi, antamalla näiden numerot.");
    EXPECT_EQ(screenRowTrimmed(8), "Pätevyystutkija: Valitse aina 1 2 3");
    EXPECT_EQ(attrAt(1, 8), 0x0C);
    EXPECT_EQ(screenRowTrimmed(9), "Valitut osat: 2");
    EXPECT_EQ(attrAt(15, 9), 0x0E);
    EXPECT_EQ(whereY(), 10);
    EXPECT_EQ(textAttr(), 0x07);
}

TEST_F(QuizTest, ChoosePartsNumbersOnlyThePresentParts) {
    fixtureStandardBank(1);
    bank.parts[1].fileLength = -1;  // its file was not found
    scriptKeys("2\r");
    EXPECT_EQ(chooseParts(false), 1);
    EXPECT_EQ(chosen(), std::vector<int>{2});
    EXPECT_EQ(screenRowTrimmed(4), "    2. RADIOAMATÖÖRILIIKENNE JA SEN MÄÄRÄYKSET");
}

TEST_F(QuizTest, ChoosePartsWithOnePartPresentAsksNothing) {
    fixtureAddPart(1, "VAIN YKSI");
    fixtureAddGroup(1, 11);
    fixtureAddStatement(1, 1, '+', "Väite");
    EXPECT_EQ(chooseParts(false), 1);  // no key scripted: a question would fail the test
    EXPECT_EQ(chosen(), std::vector<int>{1});
    EXPECT_EQ(screenRowTrimmed(3), "    1. MÄÄRÄYKSET JA SUOSITUKSET");
    EXPECT_EQ(screenRowTrimmed(5), "");
}

TEST_F(QuizTest, ChoosePartsWithNoPartPresentGivesZero) {
    EXPECT_EQ(chooseParts(false), 0);
    EXPECT_EQ(quiz.selected.count, 0);
}

TEST_F(QuizTest, ChoosePartsEscapeCancels) {
    fixtureStandardBank(1);
    scriptKeys("1 2\x1b");
    EXPECT_EQ(chooseParts(false), 0);
}

TEST_F(QuizTest, ChoosePartsAllPartsFlagTakesAllThreeWithoutAsking) {
    fixtureAddPart(0, "VAIN NOLLA");
    EXPECT_EQ(chooseParts(true), 3);
    EXPECT_EQ(chosen(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(screenText(), std::string(24, '\n'));
}

}  // namespace
