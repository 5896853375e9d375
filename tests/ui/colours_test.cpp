// SPDX-License-Identifier: MIT
// setColours with and without the black-and-white mapping, the beep, and centred text.
#include <string>
#include <vector>

#include "platform/console.h"
#include "support/test_support.h"
#include "support/ui_support.h"
#include "text/cp437.h"
#include "ui/screen.h"

namespace {

// One step of a colour case: setColours, or a direct attribute change by other code.
enum StepKind { Colours, WholeAttr, ForegroundOnly };
// For Colours, a is the foreground and b the background, and -1 stands for one that is not given.
// The other two kinds use only a: the whole attribute byte, or the foreground alone.
struct ColourStep {
    StepKind kind;
    int a, b;
};

// The steps run in order on one screen state and only the final attribute is compared. Its high
// digit is the background and its low digit the foreground: white (15) on brown (6) is 0x6F.
struct ColourCase {
    const char* name;
    bool bw;
    std::vector<ColourStep> steps;
    int expectedAttr;
};

// WholeAttr and ForegroundOnly go round setColours, so its remembered colours no longer match the
// screen; the stale cases depend on that.
void run(const ColourStep& step) {
    switch (step.kind) {
        case Colours: setColours(step.a, step.b); break;
        case WholeAttr: setTextAttr(step.a); break;
        case ForegroundOnly: setTextColour(step.a); break;
    }
}

class SetColoursTest : public ConsoleTest {};

TEST_F(SetColoursTest, AttributeAfterEachSequence) {
    // A foreground given without a background goes on black if it differs from the present one,
    // but keeps the background if it is the same: after white on brown, light grey gives 0x07 and
    // white again 0x6F. In black-and-white mode brown becomes black and light grey stays as a
    // background, and the foreground becomes light grey or black, whichever can be read on it.
    // That holds even when only the background is given, as where light grey text turns black on a
    // light grey bar.
    const std::vector<ColourCase> cases = {
        {"colour: yellow on black", false, {{Colours, Yellow, -1}}, 0x0E},
        {"colour: bar white on brown", false, {{Colours, White, Brown}}, 0x6F},
        {"colour: background only keeps the foreground", false,
         {{Colours, LightCyan, Black}, {Colours, -1, Brown}}, 0x6B},
        {"colour: a new foreground puts the text on black", false,
         {{Colours, White, Brown}, {Colours, LightGrey, -1}}, 0x07},
        {"colour: the same foreground keeps the background", false,
         {{Colours, White, Brown}, {Colours, White, -1}}, 0x6F},
        {"bw: light magenta shows light grey", true, {{Colours, LightMagenta, -1}}, 0x07},
        {"bw: yellow on black would vanish, so light grey", true, {{Colours, Yellow, -1}}, 0x07},
        {"bw: light red on black would vanish, so light grey", true, {{Colours, LightRed, -1}}, 0x07},
        {"bw: yellow on light grey is black", true, {{Colours, Yellow, LightGrey}}, 0x70},
        {"bw: light magenta on light grey would vanish, so black", true,
         {{Colours, LightMagenta, LightGrey}}, 0x70},
        {"bw: bar black on light grey", true, {{Colours, Black, LightGrey}}, 0x70},
        {"bw: white on brown is light grey on black", true, {{Colours, White, Brown}}, 0x07},
        {"bw: a light grey background under light grey text turns the text black", true,
         {{Colours, LightGrey, Black}, {Colours, -1, LightGrey}}, 0x70},
        {"bw: after the bar, light grey on black again", true,
         {{Colours, Black, LightGrey}, {Colours, LightGrey, Black}}, 0x07},
        // Remembered values must not hide a change.
        {"stale background after a whole-attribute set", false,
         {{Colours, White, Brown}, {Colours, LightGrey, -1}, {Colours, -1, Brown}}, 0x67},
        {"stale foreground after a direct whole attribute", false,
         {{Colours, Yellow, -1}, {WholeAttr, 0x07, 0}, {Colours, Yellow, -1}}, 0x0E},
        {"stale foreground after a direct foreground change", false,
         {{Colours, LightCyan, -1}, {ForegroundOnly, LightMagenta, 0}, {Colours, LightCyan, -1}},
         0x0B},
        {"stale background after a direct whole attribute", false,
         {{Colours, White, Brown}, {WholeAttr, 0x0F, 0}, {Colours, White, Brown}}, 0x6F},
        {"bw: stale foreground after a direct change", true,
         {{Colours, LightGrey, Black}, {ForegroundOnly, Black, 0}, {Colours, LightGrey, -1}}, 0x07},
    };
    for (const ColourCase& c : cases) {
        SCOPED_TRACE(c.name);
        resetCommonState();
        // Set after the reset, so that the reset cannot undo the mode of the case.
        g_colourState.bwMode = c.bw;
        for (const ColourStep& step : c.steps) run(step);
        EXPECT_EQ(textAttr(), c.expectedAttr);
    }
}

TEST_F(SetColoursTest, RemembersWhatItSet) {
    g_colourState.bwMode = true;
    setColours(Yellow, -1);
    // What is remembered is the mapped colour, not the requested one: yellow is kept as light
    // grey, and the -1 as black.
    EXPECT_EQ(g_colourState.lastForeground, LightGrey);
    EXPECT_EQ(g_colourState.lastBackground, Black);
    setColours(Black, LightGrey);
    EXPECT_EQ(g_colourState.lastForeground, Black);
    EXPECT_EQ(g_colourState.lastBackground, LightGrey);
}

TEST_F(SetColoursTest, TextWrittenAfterwardsCarriesTheAttribute) {
    setColours(LightCyan, Brown);
    putText("ab");
    EXPECT_EQ(attrAt(1, 1), 0x6B);
    EXPECT_EQ(attrAt(2, 1), 0x6B);
    // Column 3 was not written, so it still has the default attribute: setColours affects later
    // text, not cells already on the screen.
    EXPECT_EQ(attrAt(3, 1), 0x07);
}

TEST_F(SetColoursTest, BeepIsOneTone) {
    beep();
    EXPECT_EQ(g_script.tones, 1);
    EXPECT_EQ(g_script.clockMs, 50);
}

// The expected column is half the free width, rounded down, plus 1, and never less than 1. Width
// 80 and length 51 leave 29, so 14 + 1 = 15; length 90 does not fit and starts in column 1.
struct CentredCase {
    int width;
    int length;
    int column;
};

class PrintCentredTest : public ConsoleTest {};

TEST_F(PrintCentredTest, StartColumnForLength) {
    const std::vector<CentredCase> cases = {
        {80, 51, 15}, {80, 80, 1}, {80, 90, 1}, {80, 0, 41}, {80, 1, 40}, {80, 2, 40}, {40, 10, 16},
    };
    for (const CentredCase& c : cases) {
        SCOPED_TRACE("width " + std::to_string(c.width) + " length " + std::to_string(c.length));
        resetCommonState();
        // Only the row of this position matters; column 7 must have no effect on where the text
        // starts.
        gotoXY(7, 3);
        std::string text(static_cast<std::size_t>(c.length), 'x');
        // A different first letter marks the start, so a text that begins a column too early or
        // too late is noticed.
        if (c.length > 0) text[0] = 'A';
        printCentred(c.width, text.c_str());
        if (c.length > 0) {
            EXPECT_EQ(cellAt(c.column, 3).ch, 'A');
            if (c.column > 1) {
                EXPECT_EQ(cellAt(c.column - 1, 3).ch, ' ');
            }
        }
        // Only a text that ends within the row leaves the cursor right behind it. Eighty letters
        // from column 1 still count, with the cursor expected at column 81 of row 3; ninety run
        // past the row and are not checked here.
        if (c.length <= 80 - c.column + 1) {
            EXPECT_EQ(whereY(), 3);
            EXPECT_EQ(whereX(), c.column + c.length);
        }
    }
}

TEST_F(PrintCentredTest, CountsCodePage437Bytes) {
    gotoXY(1, 2);
    // 80 - 15 leaves 65, half of it rounded down is 32, so the text starts in column 33.
    printCentred(80, "Enter  Fortsätt"_cp);  // 15 characters
    EXPECT_EQ(screenRow(2), centredRow("Enter  Fortsätt"));
    EXPECT_EQ(cellAt(33, 2).ch, 'E');
}

TEST_F(PrintCentredTest, TakesTheRowInTheWindow) {
    setWindow(11, 5, 50, 10);
    gotoXY(3, 2);
    printCentred(40, "abcd");
    // cellAt counts from the corner of the screen, not of the window: row 2 of a window that
    // begins on row 5 is screen row 6.
    EXPECT_EQ(cellAt(10 + 19, 6).ch, 'a');  // window column 19, screen column 29
}

}  // namespace
