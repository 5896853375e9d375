// SPDX-License-Identifier: MIT
// The load screen: introduction, columns, headings, labels, group rows, footers and the final wait.
#include "bank/bank.h"
#include "bank/load_screen.h"

#include <algorithm>
#include <string>
#include <vector>

#include "bank_fixture.h"
#include "support/golden_screen.h"
#include "ui/key_hint.h"

namespace {

// Checks the functions that draw the load screen one by one, reading back characters, colours and
// the cursor, and checks loadBank once as a whole against a stored screen. A test first opens a
// part's column, because headings, labels, group rows and footers are written at the cursor of the
// current window. Rows read with screenRowTrimmed count from the top of the screen, while whereY
// counts from the top of the window. Where a function waits for a key, the test scripts the keys
// before the call and can read the screen as it stood at each key.
class LoadScreenTest : public BankTest {};

// The whole load screen of the fixture bank as it waits for Enter.
TEST_F(LoadScreenTest, FixtureBankMatchesItsGoldenScreen) {
    writeFixtureBank(settings, dir);
    recordKeyMoments();
    scriptKeys("\r");
    EXPECT_EQ(runUntilEnd([&] { EXPECT_EQ(loadBank(bank, settings, LanguageFinnish, settings.lineWidth, languages.currentLanguage), loadFinished(true, true)); }), -1);
    // The comparison uses the screen as it stood at the first key, since the Enter hint is gone
    // once the load has returned.
    expectGoldenScreen("bank", "load_screen", momentAtKey(0).console);
}

TEST_F(LoadScreenTest, IntroductionRowsAndHint) {
    EXPECT_EQ(beginLoadScreen(languages.currentLanguage), 3);
    EXPECT_EQ(screenRowTrimmed(1), rowWith({{18, "Tutkinto muodostuu väittämistä, joihin vastaat"}}));
    EXPECT_EQ(screenRowTrimmed(2), rowWith({{11, "joko + (väittämä on oikea) tai - (väittämä on virheellinen)."}}));
    EXPECT_EQ(screenRowTrimmed(3), "");
    EXPECT_EQ(screenRowTrimmed(4),
              rowWith({{8, "Väittämät ja oikeina kelpuutettavat vastaukset perustuvat tiedostoihin"}}));
    // attrAt takes the column before the row, so this is the first letter of the line on row 4.
    EXPECT_EQ(attrAt(8, 4), LightCyan);
    EXPECT_EQ(attrAt(18, 1), LightGrey);
    EXPECT_EQ(screenRowTrimmed(25), rowWith({{34, "Esc  Keskeytä"}}));
    // The cursor is left on row 5, the row at which the other tests open their columns.
    EXPECT_EQ(whereY(), 5);
}

TEST_F(LoadScreenTest, SwedishIntroductionEndsWithItsEnding) {
    languages.currentLanguage = LanguageSwedish;
    beginLoadScreen(languages.currentLanguage);
    EXPECT_EQ(screenRowTrimmed(4),
              rowWith({{6, "Påståenden och svar, som godkänns som riktiga, är baserade på datafilerna"}}));
}

TEST_F(LoadScreenTest, ColumnsAndTheirWidths) {
    // The widths add up to the 80 columns of the screen, 27 + 27 + 26, and each column starts
    // where the one before ends: 1 + 27 = 28 and 28 + 27 = 55. The windows end at row 24, which
    // leaves row 25 to the key hint.
    const int widths[] = {27, 27, 26};
    const int lefts[] = {1, 28, 55};
    for (int p = 0; p < 3; ++p) {
        EXPECT_EQ(openPartColumn(p, 5), widths[p]);
        TextWindow w = currentWindow();
        EXPECT_EQ(w.left, lefts[p]);
        EXPECT_EQ(w.right, lefts[p] + widths[p] - 1);
        EXPECT_EQ(w.top, 5);
        EXPECT_EQ(w.bottom, 24);
    }
}

// The missing-file line stays within its column: a line too wide breaks at its last blank that
// fits, and one that fits stays whole.
TEST_F(LoadScreenTest, MissingFileLineStaysInItsColumn) {
    struct Case {
        Language language;
        int part;
        const char* name;
        std::vector<std::string> rows;
    };
    // The Finnish line is 28 characters long, one too many for part 0 and two too many for part 2,
    // so its last word moves down. The Swedish line has 22 characters and stays on one row.
    const std::vector<Case> cases = {
        {LanguageFinnish, 0, "RASOS", {"Tiedosto 'RASOS' on", "kateissa"}},
        {LanguageFinnish, 2, "RALII", {"Tiedosto 'RALII' on", "kateissa"}},
        {LanguageSwedish, 1, "RABES", {"Filen 'RABES' finns ej", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetConsole();
        languages.currentLanguage = c.language;
        const int width = openPartColumn(c.part, 5);
        showFileMissing(c.name, width, language);
        const int left = currentWindow().left;
        for (int i = 0; i < 2; ++i) {
            std::string row = screenRow(5 + i);
            // Nothing may be written to the left of the window. For part 0 the window starts at
            // column 1 and both sides are empty strings.
            EXPECT_EQ(row.substr(0, static_cast<std::size_t>(left - 1)), std::string(left - 1, ' '));
            std::string shown = screenRowTrimmed(5 + i);
            // The blanks before the column are cut off to leave the column's own text. An empty
            // second row trims to nothing and is shorter than left - 1, hence the smaller of the
            // two counts.
            shown.erase(0, std::min(shown.size(), static_cast<std::size_t>(left - 1)));
            EXPECT_EQ(shown, c.rows[i]);
        }
        // The message ends with a line break, so the cursor stands one row below its last row,
        // counted within the window.
        EXPECT_EQ(whereY(), c.rows[1].empty() ? 2 : 3);
    }
}

struct HeadingCase {
    const char* name;
    const char* fileName;
    const char* identification;
    // Number of positions the heading may take. The cases pass 26 or 25, less than the 27 columns
    // of the window they are drawn in.
    int h;
    int column;           // where the heading starts on the screen
    const char* heading;
};

class HeadingTest : public LoadScreenTest, public ::testing::WithParamInterface<HeadingCase> {};

TEST_P(HeadingTest, CentredInLightCyanWithAnEmptyRowAfter) {
    const HeadingCase& c = GetParam();
    openPartColumn(0, 5);
    // The console works in code page 437, so the UTF-8 literals are converted first. The temporary
    // strings live until the call has returned.
    showPartHeading(toCp437(c.fileName).c_str(), toCp437(c.identification).c_str(), c.h);
    EXPECT_EQ(screenRowTrimmed(5), rowWith({{c.column, c.heading}}));
    EXPECT_EQ(attrAt(c.column, 5), LightCyan);
    // The mask keeps the foreground colour alone: the light cyan of the heading must not carry
    // over to the rows that follow.
    EXPECT_EQ(textAttr() & 0x0F, LightGrey);
    EXPECT_EQ(whereY(), 3) << "CR LF LF";
}

// A heading that fits is centred with the odd blank on the right: 17 characters in 26 leave (26 -
// 17) / 2 = 4 blanks, so it starts at column 5, and 6 in 25 leave 9, so column 10. One that is too
// long loses characters at its start. NameCut has 5 + 1 + 23 = 29 characters and drops three,
// while the identification of 30 characters keeps its last 25 and no file name.
INSTANTIATE_TEST_SUITE_P(
    Cases, HeadingTest,
    ::testing::Values(
        HeadingCase{"Thirty", "RASOS", "123456789012345678901234567890", 26, 1, "6789012345678901234567890"},
        HeadingCase{"Twenty", "RASOS", "HÄTÄLIIKENNE 2024/01", 26, 1, "RASOS HÄTÄLIIKENNE 2024/01"},
        HeadingCase{"Short", "RASOS", "TESTI OSA 0", 26, 5, "RASOS TESTI OSA 0"},
        HeadingCase{"NameCut", "RAMAA", "12345678901234567890123", 26, 1, "AA 12345678901234567890123"},
        HeadingCase{"EmptyIdentification", "RATRA", "", 25, 10, "RATRA "}),
    [](const auto& info) { return std::string(info.param.name); });

struct LabelCase {
    Language language;
    int h;
    const char* row;  // the labels row in a column starting at screen column 1
};

TEST_F(LoadScreenTest, ColumnLabelsShortenToFit) {
    // The second label is set flush right within h and gives way to its short form when both full
    // labels do not fit: 10 + 9 = 19 is more than 14. At 12 even 10 + 3 is too much, so the first
    // label is left out. At 17 the Swedish pair fits exactly, 14 + 3, with no blank between.
    const LabelCase cases[] = {
        {LanguageFinnish, 26, "Väiteryhmä       Väitteitä"},
        {LanguageSwedish, 25, "Påståendegrupp Påståenden"},
        {LanguageFinnish, 14, "Väiteryhmä Kpl"},
        {LanguageFinnish, 12, "         Kpl"},
        {LanguageSwedish, 17, "PåståendegruppSt."},
    };
    for (const LabelCase& c : cases) {
        resetConsole();
        openPartColumn(0, 5);
        showColumnLabels(c.language, c.h);
        EXPECT_EQ(screenRowTrimmed(5), c.row) << c.h;
        EXPECT_EQ(whereY(), 3);
    }
}

TEST_F(LoadScreenTest, GroupRows) {
    openPartColumn(0, 5);
    showGroupLabel(5);
    showGroupCount(3);
    showGroupLabel(toCp437("Hätäliikenteen menettely ja turvallisuus").c_str(), 27);
    showGroupCount(12);
    showGroupCount(0);  // a group without statements: its count alone
    showGroupLabel(toCp437("Lyhyt").c_str(), 27);
    showGroupCount(7);
    // The count is right-aligned after the label: it ends at column 25 behind a number and at
    // column 26 behind a title. A title is cut to h - 5 characters, here 27 - 5 = 22.
    EXPECT_EQ(screenRowTrimmed(5), rowWith({{7, "5"}, {25, "3"}}));
    EXPECT_EQ(screenRowTrimmed(6), rowWith({{1, "Hätäliikenteen menette"}, {25, "12"}}));
    EXPECT_EQ(screenRowTrimmed(7), rowWith({{3, "0"}}));
    EXPECT_EQ(screenRowTrimmed(8), rowWith({{1, "Lyhyt"}, {26, "7"}}));
}

TEST_F(LoadScreenTest, TitledGroupInTheNarrowColumn) {
    openPartColumn(2, 5);
    showGroupLabel(toCp437("ABCDEFGHIJKLMNOPQRSTUVWXYZ").c_str(), 26);
    showGroupCount(100);
    // The same rule in the narrow column: 26 - 5 = 21 letters fill columns 55 to 75, one blank
    // follows, and the three digits end at column 79.
    EXPECT_EQ(screenRowTrimmed(5), rowWith({{55, "ABCDEFGHIJKLMNOPQRSTU"}, {77, "100"}}));
}

TEST_F(LoadScreenTest, Footer) {
    openPartColumn(1, 5);
    showPartFooter(languages.currentLanguage, 1234, 27);
    // The rule is one character shorter than the width passed in, and the total ends under its
    // last dash, at 28 + 26 - 1 = 53.
    EXPECT_EQ(screenRowTrimmed(5), rowWith({{28, std::string(26, '-')}}));
    EXPECT_EQ(screenRowTrimmed(6), rowWith({{28, "Yhteensä"}, {50, "1234"}}));
    EXPECT_EQ(whereY(), 3);
    languages.currentLanguage = LanguageSwedish;
    openPartColumn(2, 5);
    showPartFooter(languages.currentLanguage, 7, 26);
    // The footer of the middle column is still there: opening and filling another column leaves it
    // alone.
    EXPECT_EQ(screenRowTrimmed(5), rowWith({{28, std::string(26, '-')}, {55, std::string(25, '-')}}));
    EXPECT_EQ(screenRowTrimmed(6), rowWith({{28, "Yhteensä"}, {50, "1234"}, {55, "Sammanlagt"}, {79, "7"}}));
}

TEST_F(LoadScreenTest, FullColumnWaitsAndScrollsItsSecondRowAway) {
    openPartColumn(0, 5);  // rows 5-24: 20 rows
    // Eighteen rows put the cursor on row 19. The footer's two line breaks would then scroll the
    // first row, where the heading stands in a real load, out of the window.
    for (int row = 1; row <= 18; ++row) printFormatted("rivi %d\r\n", row);
    ASSERT_EQ(whereY(), 19);
    recordKeyMoments();
    scriptKeys("x");
    showPartFooter(languages.currentLanguage, 18, 27);
    ASSERT_EQ(keyMoments().size(), 1u);
    EXPECT_EQ(momentRow(momentAtKey(0), 6), "rivi 2") << "nothing moved before the key";
    // Row 1 is kept and the rows below row 2 move up by one, which gives the footer rows 22 and 23
    // without further scrolling.
    EXPECT_EQ(screenRowTrimmed(5), "rivi 1");
    EXPECT_EQ(screenRowTrimmed(6), "rivi 3");
    EXPECT_EQ(screenRowTrimmed(21), "rivi 18");
    EXPECT_EQ(screenRowTrimmed(22), std::string(26, '-'));
    EXPECT_EQ(screenRowTrimmed(23), rowWith({{1, "Yhteensä"}, {25, "18"}}));
}

TEST_F(LoadScreenTest, ColumnOnItsLastRowDoesNotWait) {
    openPartColumn(0, 5);
    for (int row = 1; row <= 19; ++row) printFormatted("rivi %d\r\n", row);
    ASSERT_EQ(whereY(), 20);
    showPartFooter(languages.currentLanguage, 19, 27);  // no key scripted: a wait would fail the test
    // The footer's two CR LF scroll the column twice.
    EXPECT_EQ(screenRowTrimmed(22), std::string(26, '-'));
    EXPECT_EQ(screenRowTrimmed(23), rowWith({{1, "Yhteensä"}, {25, "19"}}));
    EXPECT_EQ(screenRowTrimmed(5), "rivi 3");
}

TEST_F(LoadScreenTest, WaitEndsWithEnterAfterDownArrowAndHold) {
    openPartColumn(2, 5);
    // The hint stack starts empty with the cancel hint put on it, so that the last check can see
    // that hint return.
    g_keyHintStack = KeyHintStack{};
    showKeyHint(language, HintCancel);
    recordKeyMoments();
    scriptKeys("a");
    scriptExtended(KeyDown);
    scriptExtended(KeyUp);  // ends the walk with a beep
    scriptExtended(KeyF1);  // ignored
    scriptKeys("<\r>\r");
    EXPECT_EQ(waitAfterLoad(languages.currentLanguage, languages.currentLanguage), 13);
    EXPECT_EQ(momentRow(momentAtKey(0), 25), rowWith({{35, "Enter  Jatka"}}));
    // Key moments count from 0 in script order: 'a', down, up, F1. Moment 3 is therefore the state
    // after the walk has ended.
    EXPECT_EQ(momentCursorRow(momentAtKey(3)), 2) << "the walk puts the cursor on row 2";
    EXPECT_EQ(g_script.tones, 2) << "the walk's end and the Enter inside the hold beep; 'a' does not";
    EXPECT_EQ(keysLeft(), 0u);
    EXPECT_EQ(screenRowTrimmed(25), rowWith({{34, "Esc  Keskeytä"}})) << "the hint is taken back";
}

TEST_F(LoadScreenTest, WaitEndsWithEsc) {
    scriptKeys("\x1b");
    // The wait returns the code of the key that ended it, 27 for Esc and 13 for Enter, and does so
    // here without a column or hint set up first.
    EXPECT_EQ(waitAfterLoad(languages.currentLanguage, languages.currentLanguage), 27);
}

}  // namespace
