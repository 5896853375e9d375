// The key-hint bar: its history, its texts and colours, the tab line and the working window.
#include <string>
#include <vector>

#include "platform/console.h"
#include "support/test_support.h"
#include "support/ui_support.h"
#include "text/cp437.h"
#include "text/program_state.h"
#include "ui/key_hint.h"
#include "ui/screen.h"

namespace {

class KeyHintTest : public ConsoleTest {
protected:
    void SetUp() override {
        ConsoleTest::SetUp();
        program.currentLanguage = 0;
    }
};

void expectRowAttr(int row, int attr) {
    for (int column = 1; column <= 80; ++column)
        ASSERT_EQ(attrAt(column, row), attr) << "column " << column << " row " << row;
}

const std::vector<std::string> finnishFirstHints = {
    "", "Enter  Jatka", "Esc  Keskeytä", "Enter  Seuraava │ Esc  Keskeytä",
    "Enter  Seuraava │ PgDn  Seuraava sivu │ Esc  Keskeytä",
    "Enter  Seuraava │ PgDn  Seur. sivu │ PgUp  Edell. sivu │ Esc  Keskeytä",
    "Enter  Seuraava │ PgUp  Edellinen sivu │ Esc  Keskeytä"};

TEST_F(KeyHintTest, HistoryKeepsTheLatestFiveAndTakesThemBack) {
    for (int code = 1; code <= 6; ++code) showKeyHint(code);
    EXPECT_EQ(keyHintStack.count, 5);
    EXPECT_EQ(keyHintStack.codes, (std::array<int, 5>{2, 3, 4, 5, 6}));
    EXPECT_EQ(screenRow(25), centredRow(finnishFirstHints[6]));

    const std::vector<int> shownAfterTakeBack = {5, 4, 3, 2, 0, 0};
    for (std::size_t i = 0; i < shownAfterTakeBack.size(); ++i) {
        SCOPED_TRACE("take-back " + std::to_string(i + 1));
        showKeyHint(-1);
        EXPECT_EQ(screenRow(25), centredRow(finnishFirstHints[shownAfterTakeBack[i]]));
    }
    EXPECT_EQ(keyHintStack.count, 0);
}

TEST_F(KeyHintTest, TakingBackFromAnEmptyHistoryShowsAnEmptyBar) {
    putCell(40, 25, Cell{'#', 0x07});
    showKeyHint(-1);
    EXPECT_EQ(screenRow(25), std::string(80, ' '));
    expectRowAttr(25, 0x6F);
    EXPECT_EQ(keyHintStack.count, 0);
}

struct HintCase {
    int code;
    int language;
    const char* tabLine;  // nullptr: no tab line
    const char* hint;
};

TEST_F(KeyHintTest, RowsOfEachHint) {
    const std::vector<HintCase> cases = {
        {HintContinue, 0, nullptr, "Enter  Jatka"},
        {HintContinue, 1, nullptr, "Enter  Fortsätt"},
        {HintMenu, 1, nullptr, "ESC  Tillbaka till menyn"},
        {HintContinueCancel, 0, nullptr, "Enter  Jatka │ Esc Keskeytä"},
        {HintContinueCancel, 1, nullptr, "Enter  Fortsätt │ Esc  Avbryt"},
        {HintNextPageDownCancel | hintFirstItem, 0, "TAB  Seuraava",
         "Enter  Seuraava │ PgDn  Seuraava sivu │ Esc  Keskeytä"},
        {HintNextPageDownCancel, 0, "TAB  Seuraava │ Shift-TAB  Edellinen",
         "Enter  Seuraava │ PgDn  Seuraava sivu │ Esc  Keskeytä"},
        {HintNextPageDownCancel | hintFirstItem, 1, "TAB  Nästa",
         "Enter  Nästa │ PgDn  Följande sida │ Esc  Avbryt"},
        {HintNextCheckCancel, 1, "TAB  Nästa │ Shift-TAB  Föregående",
         "Enter  Nästa │ F10  Granska │ Esc  Avbryt"},
        {HintNextPageDownPageUpCancel | hintFirstItem, 0, "TAB  Seuraava │ Shift-TAB  Edellinen",
         "Enter  Seuraava │ PgDn  Seur. sivu │ PgUp  Edell. sivu │ Esc  Keskeytä"},
        {HintNextPageDownPageUpCheckCancel, 0, "TAB  Seuraava │ Shift-TAB  Edellinen",
         "Enter Seuraava │PgDn Seur. sivu │PgUp Edell. sivu │F10 Tarkasta │Esc Keskeytä"},
        {HintNextPageDownPageUpDoneCancel | hintFirstItem, 1, "TAB  Nästa",
         "Enter Nästa │PgDn Följ. sida │PgUp Föreg. sida │F10 Färdigt │Esc  Avbryt"},
        {HintMenuPageUpTab, 1, "Shift-TAB  Föregående",
         "Esc  Tillbaka till menyn │ PgUp Föregående sida"},
        {HintMenuPageUp, 1, nullptr, "Esc  Tillbaka till menyn │ PgUp Föregående sida"},
        {HintPageUpDoneCancel | hintFirstItem, 0, "Shift-TAB  Edellinen",
         "PgUp  Edellinen sivu │ F10  Valmis │ Esc  Keskeytä"},
        {HintDiskette, 1, nullptr, "Enter  Disketten är inlagd │ Esc Disketten finns inte"},
        {HintRemoveReference, 0, nullptr, "Enter  Poista näytöstä viitenumero"},
        {HintNone, 0, nullptr, ""},
    };
    for (const HintCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + " language " + std::to_string(c.language));
        for (bool bw : {false, true}) {
            resetCommonState();
            program.currentLanguage = c.language;
            program.bwMode = bw;
            const int barAttr = bw ? 0x70 : 0x6F;
            showKeyHint(c.code);
            EXPECT_EQ(screenRow(25), centredRow(c.hint));
            expectRowAttr(25, barAttr);
            if (c.tabLine) {
                EXPECT_EQ(screenRow(24), centredRow(c.tabLine));
                expectRowAttr(24, barAttr);
                EXPECT_EQ(currentWindow().bottom, 23);
                EXPECT_GE(keyHintStack.tabLineShown, 0);
            } else {
                EXPECT_EQ(screenRow(24), std::string(80, ' '));
                expectRowAttr(24, 0x07);
                EXPECT_EQ(currentWindow().bottom, 24);
                EXPECT_EQ(keyHintStack.tabLineShown, -1);
            }
            EXPECT_EQ(textAttr(), 0x07);
        }
    }
}

TEST_F(KeyHintTest, WorkingWindowShrinksWithATabLineAndGrowsBack) {
    showKeyHint(HintNextPageUpCancel);
    TextWindow w = currentWindow();
    EXPECT_EQ(w.left, 1);
    EXPECT_EQ(w.top, 1);
    EXPECT_EQ(w.right, 80);
    EXPECT_EQ(w.bottom, 23);
    showKeyHint(HintCancel);
    w = currentWindow();
    EXPECT_EQ(w.top, 1);
    EXPECT_EQ(w.bottom, 24);
    showKeyHint(-1);  // the tab-line hint again
    EXPECT_EQ(currentWindow().bottom, 23);
}

TEST_F(KeyHintTest, CursorGoesBackToItsPlaceInTheWorkingWindow) {
    setWindow(5, 3, 60, 20);
    gotoXY(7, 4);
    setColours(Yellow, -1);
    showKeyHint(HintContinue);
    EXPECT_EQ(whereX(), 7);
    EXPECT_EQ(whereY(), 4);
    EXPECT_EQ(console.cursorColumn, 7);  // the working window starts at column 1, row 1
    EXPECT_EQ(console.cursorRow, 4);
    EXPECT_EQ(textAttr(), 0x07);
}

TEST_F(KeyHintTest, HintWithoutTabLineClearsTheOldTabLine) {
    showKeyHint(HintNextPageDownCancel);
    ASSERT_NE(screenRowTrimmed(24), "");
    showKeyHint(HintContinue);
    EXPECT_EQ(screenRow(24), std::string(80, ' '));
    expectRowAttr(24, 0x07);
    EXPECT_EQ(screenRow(25), centredRow("Enter  Jatka"));
}

TEST_F(KeyHintTest, TakingBackATabLineHintClearsItsTabLine) {
    showKeyHint(HintMenu);
    showKeyHint(HintMenuPageUpTab);
    showKeyHint(-1);
    EXPECT_EQ(screenRow(24), std::string(80, ' '));
    expectRowAttr(24, 0x07);
    EXPECT_EQ(screenRow(25), centredRow("Esc  Paluu valikkoon"));
}

TEST_F(KeyHintTest, WhatAScreenDrewOverTheTabLineStays) {
    showKeyHint(HintNextPageDownCancel);
    setWindow(1, 1, 80, 25);
    setTextAttr(0x07);
    clearWindow();
    gotoXY(1, 24);
    putText("menu text");
    showKeyHint(HintContinue);
    EXPECT_EQ(screenRowTrimmed(24), "menu text");
}

}  // namespace
