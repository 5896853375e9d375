// SPDX-License-Identifier: MIT
// The key-hint bar: its history, its texts and colours, the tab line and the working window.
#include <string>
#include <vector>

#include "platform/console.h"
#include "support/test_support.h"
#include "support/ui_support.h"
#include "text/cp437.h"
#include "ui/key_hint.h"
#include "ui/screen.h"

namespace {

class KeyHintTest : public ConsoleTest {
protected:
    void SetUp() override {
        ConsoleTest::SetUp();
        languages.currentLanguage = LanguageFinnish;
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
    for (int code = 1; code <= 6; ++code) showKeyHint(language, code);
    EXPECT_EQ(g_keyHintStack.count, 5);
    EXPECT_EQ(g_keyHintStack.codes, (std::array<int, 5>{2, 3, 4, 5, 6}));
    EXPECT_EQ(screenRow(25), centredRow(finnishFirstHints[6]));

    const std::vector<int> shownAfterTakeBack = {5, 4, 3, 2, 0, 0};
    for (std::size_t i = 0; i < shownAfterTakeBack.size(); ++i) {
        SCOPED_TRACE("take-back " + std::to_string(i + 1));
        showKeyHint(language, -1);
        EXPECT_EQ(screenRow(25), centredRow(finnishFirstHints[shownAfterTakeBack[i]]));
    }
    EXPECT_EQ(g_keyHintStack.count, 0);
}

TEST_F(KeyHintTest, TakingBackFromAnEmptyHistoryShowsAnEmptyBar) {
    putCell(40, 25, Cell{'#', 0x07});
    showKeyHint(language, -1);
    EXPECT_EQ(screenRow(25), std::string(80, ' '));
    expectRowAttr(25, 0x6F);
    EXPECT_EQ(g_keyHintStack.count, 0);
}

struct HintCase {
    int code;
    Language language;
    const char* tabLine;  // nullptr: no tab line
    const char* hint;
};

TEST_F(KeyHintTest, RowsOfEachHint) {
    const std::vector<HintCase> cases = {
        {HintContinue, LanguageFinnish, nullptr, "Enter  Jatka"},
        {HintContinue, LanguageSwedish, nullptr, "Enter  Fortsätt"},
        {HintMenu, LanguageSwedish, nullptr, "ESC  Tillbaka till menyn"},
        {HintContinueCancel, LanguageFinnish, nullptr, "Enter  Jatka │ Esc Keskeytä"},
        {HintContinueCancel, LanguageSwedish, nullptr, "Enter  Fortsätt │ Esc  Avbryt"},
        {HintNextPageDownCancel | hintFirstItem, LanguageFinnish, "TAB  Seuraava",
         "Enter  Seuraava │ PgDn  Seuraava sivu │ Esc  Keskeytä"},
        {HintNextPageDownCancel, LanguageFinnish, "TAB  Seuraava │ Shift-TAB  Edellinen",
         "Enter  Seuraava │ PgDn  Seuraava sivu │ Esc  Keskeytä"},
        {HintNextPageDownCancel | hintFirstItem, LanguageSwedish, "TAB  Nästa",
         "Enter  Nästa │ PgDn  Följande sida │ Esc  Avbryt"},
        {HintNextCheckCancel, LanguageSwedish, "TAB  Nästa │ Shift-TAB  Föregående",
         "Enter  Nästa │ F10  Granska │ Esc  Avbryt"},
        {HintNextPageDownPageUpCancel | hintFirstItem, LanguageFinnish, "TAB  Seuraava │ Shift-TAB  Edellinen",
         "Enter  Seuraava │ PgDn  Seur. sivu │ PgUp  Edell. sivu │ Esc  Keskeytä"},
        {HintNextPageDownPageUpCheckCancel, LanguageFinnish, "TAB  Seuraava │ Shift-TAB  Edellinen",
         "Enter Seuraava │PgDn Seur. sivu │PgUp Edell. sivu │F10 Tarkasta │Esc Keskeytä"},
        {HintNextPageDownPageUpDoneCancel | hintFirstItem, LanguageSwedish, "TAB  Nästa",
         "Enter Nästa │PgDn Följ. sida │PgUp Föreg. sida │F10 Färdigt │Esc  Avbryt"},
        {HintMenuPageUpTab, LanguageSwedish, "Shift-TAB  Föregående",
         "Esc  Tillbaka till menyn │ PgUp Föregående sida"},
        {HintMenuPageUp, LanguageSwedish, nullptr, "Esc  Tillbaka till menyn │ PgUp Föregående sida"},
        {HintPageUpDoneCancel | hintFirstItem, LanguageFinnish, "Shift-TAB  Edellinen",
         "PgUp  Edellinen sivu │ F10  Valmis │ Esc  Keskeytä"},
        {HintDiskette, LanguageSwedish, nullptr, "Enter  Disketten är inlagd │ Esc Disketten finns inte"},
        {HintRemoveReference, LanguageFinnish, nullptr, "Enter  Poista näytöstä viitenumero"},
        {HintNone, LanguageFinnish, nullptr, ""},
    };
    for (const HintCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + " language " + std::to_string(languageNumber(c.language)));
        for (bool bw : {false, true}) {
            resetCommonState();
            languages.currentLanguage = c.language;
            g_colourState.bwMode = bw;
            const int barAttr = bw ? 0x70 : 0x6F;
            showKeyHint(language, c.code);
            EXPECT_EQ(screenRow(25), centredRow(c.hint));
            expectRowAttr(25, barAttr);
            if (c.tabLine) {
                EXPECT_EQ(screenRow(24), centredRow(c.tabLine));
                expectRowAttr(24, barAttr);
                EXPECT_EQ(currentWindow().bottom, 23);
                EXPECT_GE(g_keyHintStack.tabLineShown, 0);
            } else {
                EXPECT_EQ(screenRow(24), std::string(80, ' '));
                expectRowAttr(24, 0x07);
                EXPECT_EQ(currentWindow().bottom, 24);
                EXPECT_EQ(g_keyHintStack.tabLineShown, -1);
            }
            EXPECT_EQ(textAttr(), 0x07);
        }
    }
}

// Every hint text and its tab line as the user sees them, index by index. The tab column: -1
// none, 1 or 2 that line always, 10 line 0 when the first-item flag is set and line 1 otherwise.
struct HintTableRow {
    int index;
    const char* finnish;
    const char* swedish;
    int tab;
};
constexpr int tabByFlag = 10;
const HintTableRow hintTable[] = {
    {0, "", "", -1},
    {1, "Enter  Jatka", "Enter  Fortsätt", -1},
    {2, "Esc  Keskeytä", "Esc  Avbryt", -1},
    {3, "Enter  Seuraava │ Esc  Keskeytä", "Enter  Nästa │ Esc  Avbryt", -1},
    {4, "Enter  Seuraava │ PgDn  Seuraava sivu │ Esc  Keskeytä",
     "Enter  Nästa │ PgDn  Följande sida │ Esc  Avbryt", tabByFlag},
    {5, "Enter  Seuraava │ PgDn  Seur. sivu │ PgUp  Edell. sivu │ Esc  Keskeytä",
     "Enter  Nästa │ PgDn  Följ. sida │ PgUp  Föreg. sida │ Esc  Avbryt", 1},
    {6, "Enter  Seuraava │ PgUp  Edellinen sivu │ Esc  Keskeytä",
     "Enter  Nästa │ PgUp  Föregående sida │ Esc  Avbryt", 1},
    {7, "Enter  Seuraava │ F10  Tarkasta │ Esc  Keskeytä", "Enter  Nästa │ F10  Granska │ Esc  Avbryt",
     tabByFlag},
    {8, "Enter  Seuraava │ PgDn  Seuraava sivu │ F10  Tarkasta │ Esc  Keskeytä",
     "Enter  Nästa │ PgDn  Följande sida │ F10  Granska │ Esc  Avbryt", tabByFlag},
    {9, "Enter Seuraava │PgDn Seur. sivu │PgUp Edell. sivu │F10 Tarkasta │Esc Keskeytä",
     "Enter Nästa │PgDn Följ. sida │PgUp Föreg. sida │F10 Granska │Esc  Avbryt", 1},
    {10, "Enter  Seuraava │ PgUp  Edellinen sivu │ F10  Tarkasta │ Esc  Keskeytä",
     "Enter  Nästa │ PgUp  Föregående sida │ F10  Granska │ Esc  Avbryt", 1},
    {11, "Esc  Paluu valikkoon", "ESC  Tillbaka till menyn", -1},
    {12, "Esc  Paluu valikkoon │ PgDn  Seuraava sivu", "Esc  Tillbaka till menyn │ PgDn  Nästa sida", -1},
    {13, "Esc  Paluu valikkoon │ PgDn  Seuraava sivu │ PgUp  Edellinen sivu",
     "Esc  Tillbaka till menyn │ PgDn  Nästa sida │ PgUp Föregående sida", -1},
    {14, "Esc  Paluu valikkoon │ PgUp  Edellinen sivu", "Esc  Tillbaka till menyn │ PgUp Föregående sida", 2},
    {15, "Enter  Levyke asetettu │ Esc  Levykettä ei löydy",
     "Enter  Disketten är inlagd │ Esc Disketten finns inte", -1},
    {16, "Enter  Poista näytöstä viitenumero", "Enter  Avlägsna referensnumret från bildskärmen", -1},
    {17, "PgUp  Edellinen sivu │ F10  Tarkasta │ Esc  Keskeytä",
     "PgUp  Föregående sida │ F10  Granska │ Esc  Avbryt", 2},
    {18, "Enter  Seuraava │ F10  Valmis │ Esc  Keskeytä", "Enter  Nästa │ F10  Färdigt │ Esc  Avbryt",
     tabByFlag},
    {19, "Enter  Seuraava │ PgDn  Seuraava sivu │ F10  Valmis │ Esc  Keskeytä",
     "Enter  Nästa │ PgDn  Följande sida │ F10  Färdigt │ Esc  Avbryt", tabByFlag},
    {20, "Enter Seuraava │PgDn Seur. sivu │PgUp Edell. sivu │F10 Valmis │Esc Keskeytä",
     "Enter Nästa │PgDn Följ. sida │PgUp Föreg. sida │F10 Färdigt │Esc  Avbryt", tabByFlag},
    {21, "Enter  Seuraava │ PgUp  Edellinen sivu │ F10  Valmis │ Esc  Keskeytä",
     "Enter  Nästa │ PgUp  Föregående sida │ F10  Färdigt │ Esc  Avbryt", tabByFlag},
    {22, "PgUp  Edellinen sivu │ F10  Valmis │ Esc  Keskeytä", "PgUp  Föregående sida │ F10  Färdigt │ Esc  Avbryt",
     2},
    {23, "Enter  Jatka │ Esc Keskeytä", "Enter  Fortsätt │ Esc  Avbryt", -1},
    {24, "Esc  Paluu valikkoon │ PgUp  Edellinen sivu", "Esc  Tillbaka till menyn │ PgUp Föregående sida", -1},
};
const char* const tabLines[2][3] = {
    {"TAB  Seuraava", "TAB  Seuraava │ Shift-TAB  Edellinen", "Shift-TAB  Edellinen"},
    {"TAB  Nästa", "TAB  Nästa │ Shift-TAB  Föregående", "Shift-TAB  Föregående"},
};

TEST_F(KeyHintTest, EveryHintAndTabLineInBothLanguages) {
    ASSERT_EQ(std::size(hintTable), 25u);
    for (const HintTableRow& row : hintTable) {
        for (Language language : allLanguages) {
            for (bool first : {false, true}) {
                SCOPED_TRACE("hint " + std::to_string(row.index) + " language " + std::to_string(languageNumber(language)) +
                             (first ? " first item" : ""));
                resetCommonState();
                languages.currentLanguage = language;
                showKeyHint(language, row.index | (first ? hintFirstItem : 0));
                EXPECT_EQ(screenRow(25), centredRow(language == LanguageFinnish ? row.finnish : row.swedish));
                const int tab = row.tab == tabByFlag ? (first ? 0 : 1) : row.tab;
                EXPECT_EQ(screenRow(24), tab < 0 ? std::string(80, ' ') : centredRow(tabLines[languageIndex(language)][tab]));
                EXPECT_EQ(currentWindow().bottom, tab < 0 ? 24 : 23);
            }
        }
    }
}

TEST_F(KeyHintTest, WorkingWindowShrinksWithATabLineAndGrowsBack) {
    showKeyHint(language, HintNextPageUpCancel);
    TextWindow w = currentWindow();
    EXPECT_EQ(w.left, 1);
    EXPECT_EQ(w.top, 1);
    EXPECT_EQ(w.right, 80);
    EXPECT_EQ(w.bottom, 23);
    showKeyHint(language, HintCancel);
    w = currentWindow();
    EXPECT_EQ(w.top, 1);
    EXPECT_EQ(w.bottom, 24);
    showKeyHint(language, -1);  // the tab-line hint again
    EXPECT_EQ(currentWindow().bottom, 23);
}

TEST_F(KeyHintTest, CursorGoesBackToItsPlaceInTheWorkingWindow) {
    setWindow(5, 3, 60, 20);
    gotoXY(7, 4);
    setColours(Yellow, -1);
    showKeyHint(language, HintContinue);
    EXPECT_EQ(whereX(), 7);
    EXPECT_EQ(whereY(), 4);
    EXPECT_EQ(g_console.cursorColumn, 7);  // the working window starts at column 1, row 1
    EXPECT_EQ(g_console.cursorRow, 4);
    EXPECT_EQ(textAttr(), 0x07);
}

TEST_F(KeyHintTest, HintWithoutTabLineClearsTheOldTabLine) {
    showKeyHint(language, HintNextPageDownCancel);
    ASSERT_NE(screenRowTrimmed(24), "");
    showKeyHint(language, HintContinue);
    EXPECT_EQ(screenRow(24), std::string(80, ' '));
    expectRowAttr(24, 0x07);
    EXPECT_EQ(screenRow(25), centredRow("Enter  Jatka"));
}

TEST_F(KeyHintTest, TakingBackATabLineHintClearsItsTabLine) {
    showKeyHint(language, HintMenu);
    showKeyHint(language, HintMenuPageUpTab);
    showKeyHint(language, -1);
    EXPECT_EQ(screenRow(24), std::string(80, ' '));
    expectRowAttr(24, 0x07);
    EXPECT_EQ(screenRow(25), centredRow("Esc  Paluu valikkoon"));
}

TEST_F(KeyHintTest, WhatAScreenDrewOverTheTabLineStays) {
    showKeyHint(language, HintNextPageDownCancel);
    setWindow(1, 1, 80, 25);
    setTextAttr(0x07);
    clearWindow();
    gotoXY(1, 24);
    putText("menu text");
    showKeyHint(language, HintContinue);
    EXPECT_EQ(screenRowTrimmed(24), "menu text");
}

}  // namespace
