// SPDX-License-Identifier: MIT
// The part choice: numbers scanned from the typed line, beeps for repeats and strangers, the
// list of present parts, and the cases that ask nothing.
#include <vector>

#include "quiz/compose.h"
#include "quiz_fixture.h"

namespace {

// The list of parts has a fixed size and only its first count entries hold a choice, so only those
// are compared.
std::vector<int> chosen(const QuizState& quiz) {
    return std::vector<int>(quiz.selected.parts.begin(),
                            quiz.selected.parts.begin() + quiz.selected.count);
}

struct LineCase {
    const char* name;
    const char* line;
    // Indexes from 0 in the order chosen, while the typed numbers start from 1: "3 1" becomes {2,
    // 0}.
    std::vector<int> parts;
    int beeps;
};

// In "1,1 4 x2" the second 1 and the 4 beep and the x is passed over in silence, which leaves
// parts 0 and 1 and two beeps. Digits written together are split only when each of them is a
// part's number: "121" gives 1, 2 and a beep for the repeat, but "14" stays one number and beeps
// once. A line that chooses nothing is asked again, so those cases script a second line; an empty
// line ends the choice with no parts.
const LineCase lineCases[] = {
    {"InTheOrderTyped", "3 1\r", {2, 0}, 0},
    {"RepeatAndOutOfRangeBeep", "1,1 4 x2\r", {0, 1}, 2},
    {"AllThree", "1 2 3\r", {0, 1, 2}, 0},
    {"ZeroAndLeadingZeros", "0 002\r", {1}, 1},
    {"NoNumberAsksAgainUntilAnEmptyLine", "abc\r\r", {}, 0},
    {"Empty", "\r", {}, 0},
    {"WrittenTogether", "123\r", {0, 1, 2}, 0},
    {"TwoWrittenTogether", "13\r", {0, 2}, 0},
    {"TogetherInAnyOrder", "31 2\r", {2, 0, 1}, 0},
    {"TogetherWithARepeat", "121\r", {0, 1}, 1},
    {"TogetherButNotAllParts", "14 2\r", {1}, 1},  // 14 is one number, out of range
    {"NothingReadableAsksAgain", "4\r2\r", {1}, 1},
};

class ChoosePartsLine : public QuizTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(ChoosePartsLine, SelectsTheListedPartsNamed) {
    const LineCase& c = GetParam();
    // All three parts are present, so the number typed is always the part's index plus one.
    fixtureStandardBank(bank, 1);
    scriptKeys(c.line);
    EXPECT_EQ(chooseParts(quiz, language, bank, false), static_cast<int>(c.parts.size()));
    EXPECT_EQ(chosen(quiz), c.parts);
    EXPECT_EQ(g_script.tones, c.beeps);
}

INSTANTIATE_TEST_SUITE_P(Compose, ChoosePartsLine, ::testing::ValuesIn(lineCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QuizTest, ChoosePartsListsPresentPartsAndAsks) {
    fixtureStandardBank(bank, 1);
    scriptKeys("2\r");
    chooseParts(quiz, language, bank, false);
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
    // Column 15 is the first typed character, right after the question and its space.
    EXPECT_EQ(attrAt(15, 9), 0x0E);
    // The cursor is left on the row below the answer, and the colour is back to light grey for
    // whatever is written next.
    EXPECT_EQ(whereY(), 10);
    EXPECT_EQ(textAttr(), 0x07);
}

// A line that names no part gets a line in light magenta that says how to write the numbers, in
// the screen's language, and the question again on its row; the help goes once parts are chosen.
TEST_F(QuizTest, ChoosePartsSaysHowToWriteAnUnreadableLine) {
    struct Case {
        Language language;
        const char* help;
    };
    const Case cases[] = {
        {LanguageFinnish, "Anna osien numerot 1-3, erikseen tai yhteen kirjoitettuina: esim. 1 2 tai 12"},
        {LanguageSwedish, "Ange delarnas nummer 1-3, var för sig eller ihopskrivna: t.ex. 1 2 eller 12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.help);
        // Each language starts afresh; otherwise the first round's bank, screen and beep count
        // would carry into the second, where one beep is expected again.
        resetCommonState();
        languages.currentLanguage = c.language;
        fixtureStandardBank(bank, 1);
        // The help is gone by the time the call returns, so the screen has to be recorded at each
        // key to be seen at all.
        recordKeyMoments();
        scriptKeys("x9\r23\r");
        EXPECT_EQ(chooseParts(quiz, language, bank, false), 2);
        EXPECT_EQ(chosen(quiz), (std::vector<int>{1, 2}));
        // Keys count from 0: x, 9 and Enter are 0 to 2, and the 2 of the second line is 3.
        const auto asked = momentAtKey(3);  // waiting for the second line's first key
        EXPECT_EQ(momentRow(asked, 9), c.language == LanguageFinnish ? "Valitut osat:" : "Utvalda delar:");
        EXPECT_EQ(momentRow(asked, 10), c.help);
        // The cells count from 0, so this is column 1 of row 10, where the help stands.
        EXPECT_EQ(asked.console.cells[9][0].attr, 0x0D);
        EXPECT_EQ(screenRowTrimmed(10), "");
        // The second answer was typed on the same row as the first, after the question, so only
        // the end of the row is compared.
        EXPECT_EQ(screenRowTrimmed(9).substr(screenRowTrimmed(9).size() - 2), "23");
        EXPECT_EQ(g_script.tones, 1);  // for the 9
    }
}

TEST_F(QuizTest, ChoosePartsNumbersOnlyThePresentParts) {
    fixtureStandardBank(bank, 1);
    // A length of -1 marks the part as absent although its statements are still in the bank. The
    // numbers on the screen then close up: the typed 2 means the second part listed, which is
    // index 2 and not 1.
    bank.parts[1].fileLength = -1;  // its file was not found
    scriptKeys("2\r");
    EXPECT_EQ(chooseParts(quiz, language, bank, false), 1);
    EXPECT_EQ(chosen(quiz), std::vector<int>{2});
    EXPECT_EQ(screenRowTrimmed(4), "    2. RADIOAMATÖÖRILIIKENNE JA SEN MÄÄRÄYKSET");
}

TEST_F(QuizTest, ChoosePartsWithOnePartPresentAsksNothing) {
    fixtureAddPart(bank, 1, "VAIN YKSI");
    fixtureAddGroup(bank, 1, 11);
    fixtureAddStatement(bank, 1, 1, '+', "Väite");
    EXPECT_EQ(chooseParts(quiz, language, bank, false), 1);  // no key scripted: a question would fail the test
    EXPECT_EQ(chosen(quiz), std::vector<int>{1});
    // The only part present gets number 1 although its index is 1 and not 0. The title shown is
    // not the one given to the fixture.
    EXPECT_EQ(screenRowTrimmed(3), "    1. MÄÄRÄYKSET JA SUOSITUKSET");
    EXPECT_EQ(screenRowTrimmed(5), "");
}

TEST_F(QuizTest, ChoosePartsWithNoPartPresentGivesZero) {
    // No key is scripted here either: with nothing to choose from, the result is 0 at once.
    EXPECT_EQ(chooseParts(quiz, language, bank, false), 0);
    EXPECT_EQ(quiz.selected.count, 0);
}

TEST_F(QuizTest, ChoosePartsEscapeCancels) {
    fixtureStandardBank(bank, 1);
    // Escape drops the numbers already typed on the line, so the result is 0 and not 2.
    scriptKeys("1 2\x1b");
    EXPECT_EQ(chooseParts(quiz, language, bank, false), 0);
}

TEST_F(QuizTest, ChoosePartsAllPartsFlagTakesAllThreeWithoutAsking) {
    // Just one part is in the bank, yet the flag gives all three: it skips the check for present
    // parts as well as the question, and draws nothing on the screen.
    fixtureAddPart(bank, 0, "VAIN NOLLA");
    EXPECT_EQ(chooseParts(quiz, language, bank, true), 3);
    EXPECT_EQ(chosen(quiz), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(screenText(), std::string(24, '\n'));
}

}  // namespace
