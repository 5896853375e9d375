// SPDX-License-Identifier: MIT
// The reference-number window: what it shows, and that it leaves screen, cursor, window, hint
// and keyboard as they were.
#include "quiz/card.h"
#include "quiz_fixture.h"
#include "support/golden_screen.h"
#include "ui/key_hint.h"

namespace {

std::string slice(const ConsoleState& state, int row, int column, int length) {
    std::string out;
    for (int c = column; c < column + length; ++c)
        appendUtf8(out, cp437Glyphs[state.cells[row - 1][c - 1].ch]);
    return out;
}

std::string repeated(const char* utf8, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += utf8;
    return out;
}

void expectSameConsole(const ConsoleState& before, const ConsoleState& after) {
    for (int row = 0; row < screenRows; ++row)
        for (int col = 0; col < screenColumns; ++col)
            EXPECT_EQ(before.cells[row][col], after.cells[row][col])
                << "cell " << col + 1 << "," << row + 1;
    EXPECT_EQ(before.window.left, after.window.left);
    EXPECT_EQ(before.window.top, after.window.top);
    EXPECT_EQ(before.window.right, after.window.right);
    EXPECT_EQ(before.window.bottom, after.window.bottom);
    EXPECT_EQ(before.cursorColumn, after.cursorColumn);
    EXPECT_EQ(before.cursorRow, after.cursorRow);
    EXPECT_EQ(before.attr, after.attr);
}

class ReferenceWindowTest : public QuizTest {
protected:
    static constexpr int second = 1;  // the statement whose answer box holds the cursor
    void SetUp() override {
        QuizTest::SetUp();
        fixtureStandardBank(bank, 3);
        // A page as the browser leaves it: a hint with a tab line, three cards, the cursor on
        // the second card's answer.
        showKeyHint(language, HintNextPageDownCancel | hintFirstItem);
        drawStatement(3, bank.statements[0], false);
        drawStatement(6, bank.statements[1], false);
        drawStatement(9, bank.statements[2], false);
        gotoXY(3, bank.statements[second].displayRow);
    }
};

TEST_F(ReferenceWindowTest, WindowMatchesItsGoldenScreen) {
    scriptKeys("\r");
    showReferenceNumber(language, bank, bank.statements[second]);
    expectGoldenScreen("quiz", "reference_window", momentAtKey(0).console);
}

TEST_F(ReferenceWindowTest, ShowsFileVersionAndReferenceNumberInAFrame) {
    scriptKeys("\r");
    showReferenceNumber(language, bank, bank.statements[second]);

    const KeyMoment& open = momentAtKey(0);
    const ConsoleState& s = open.console;
    EXPECT_EQ(slice(s, 13, 41, 33), "╔" + repeated("═", 31) + "╗");
    EXPECT_EQ(slice(s, 19, 41, 33), "╚" + repeated("═", 31) + "╝");
    EXPECT_EQ(slice(s, 14, 41, 1), "║");
    EXPECT_EQ(slice(s, 18, 73, 1), "║");
    EXPECT_EQ(slice(s, 15, 43, 24), "Väittämän viitenumero on");
    EXPECT_EQ(slice(s, 16, 43, 16), "RASOS versio 1.0");
    EXPECT_EQ(slice(s, 17, 48, 17), "TESTI OSA 0 01002");
    EXPECT_EQ(s.cells[15 - 1][43 - 1].attr, 0x0B);
    // The marker on the current answer box, and the hint that closes the window.
    EXPECT_EQ(slice(s, 7, 3, 1), "#");
    EXPECT_EQ(s.cells[7 - 1][3 - 1].attr, 0x0B);
    EXPECT_NE(momentRow(open, 25).find("Enter  Poista näytöstä viitenumero"), std::string::npos);
}

TEST_F(ReferenceWindowTest, RestoresEverythingAndSwallowsTypedAheadKeys) {
    ConsoleState before = g_console;
    scriptKeys("<x>\r");
    scriptKeys("+-", true);  // typed while the window was open
    showReferenceNumber(language, bank, bank.statements[second]);
    expectSameConsole(before, g_console);
    EXPECT_EQ(keysLeft(), 0u);
    EXPECT_EQ(g_script.tones, 1);  // the 'x' during the hold
}

TEST_F(ReferenceWindowTest, EmptyVersionShowsTheFileNameAloneAtColumn8) {
    bank.parts[0].version[0] = '\0';
    scriptKeys("\r");
    showReferenceNumber(language, bank, bank.statements[0]);
    const ConsoleState& s = momentAtKey(0).console;
    EXPECT_EQ(slice(s, 16, 43, 11), "     RASOS ");  // window columns 3-13
    EXPECT_EQ(slice(s, 17, 48, 17), "TESTI OSA 0 01001");
}

TEST_F(ReferenceWindowTest, SwedishWindowNamesTheSwedishFile) {
    languages.currentLanguage = LanguageSwedish;
    scriptKeys("\r");
    showReferenceNumber(language, bank, bank.statements[0]);
    const ConsoleState& s = momentAtKey(0).console;
    EXPECT_EQ(slice(s, 15, 43, 29), "Påståendets referensnummer är");
    EXPECT_EQ(slice(s, 16, 43, 16), "RAPAN versio 1.0");
}

// Identifications of 30 characters and versions of 20, the longest a data file gives: the window
// widens to the left and its frame stays whole; the page is restored as before.
TEST_F(ReferenceWindowTest, LongestIdentificationAndVersionKeepTheFrameWhole) {
    const std::string identification(30, 'I');
    const std::string version(20, 'V');
    std::snprintf(bank.parts[0].identification, sizeof bank.parts[0].identification, "%s",
                  identification.c_str());
    std::snprintf(bank.parts[0].version, sizeof bank.parts[0].version, "%s", version.c_str());
    ConsoleState before = g_console;
    scriptKeys("\r");
    showReferenceNumber(language, bank, bank.statements[second]);
    const ConsoleState& s = momentAtKey(0).console;
    // 45 columns, 29 to 73: the reference line ends at window column 43, a blank, the frame.
    EXPECT_EQ(slice(s, 13, 29, 45), "╔" + repeated("═", 43) + "╗");
    EXPECT_EQ(slice(s, 19, 29, 45), "╚" + repeated("═", 43) + "╝");
    for (int row = 14; row <= 18; ++row) {
        EXPECT_EQ(slice(s, row, 29, 1), "║") << row;
        EXPECT_EQ(slice(s, row, 73, 1), "║") << row;
    }
    EXPECT_EQ(slice(s, 16, 31, 34), "RASOS versio " + version + " ");
    EXPECT_EQ(slice(s, 17, 36, 38), identification + " 01002 ║");
    expectSameConsole(before, g_console);
}

TEST_F(ReferenceWindowTest, MarkerGoesToRow2WhenTheCursorIsNotOnABox) {
    gotoXY(80, 23);
    ConsoleState before = g_console;
    scriptKeys("\r");
    showReferenceNumber(language, bank, bank.statements[0]);
    EXPECT_EQ(slice(momentAtKey(0).console, 2, 3, 1), "#");
    expectSameConsole(before, g_console);
}

}  // namespace
