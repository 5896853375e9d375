// SPDX-License-Identifier: MIT
// The in-memory console: windows, scrolling, CR/LF/BS, the deferred wrap, clearing, deleting
// lines, attributes and saved rectangles.
#include <stdexcept>
#include <string>

#include "platform/console.h"
#include "support/test_support.h"

namespace {

// Drives the in-memory console through text output, window and cursor calls, then reads cells,
// attributes and cursor back. setWindow, saveRect and attrAt take absolute screen positions
// counted from 1, while gotoXY, whereX and whereY count from the window's top left corner. Tests
// that set nothing up rely on starting with the full 80 by 25 window, the cursor home and
// attribute 0x07. The last tests leave the screen and cover the exit status and scripted keys.
class ConsoleScreenTest : public ConsoleTest {
protected:
    // Fills the whole screen with '#' so that cells outside a window show whether they changed.
    void fillScreen() {
        for (int row = 1; row <= screenRows; ++row)
            for (int column = 1; column <= screenColumns; ++column)
                putCell(column, row, Cell{'#', 0x07});
    }
    // Takes the row first, unlike putCell and attrAt, which take the column first. Columns count
    // from 1, so slice(4, 21, 60) reads from index 20. Column 0 becomes a huge index and makes
    // substr throw.
    static std::string slice(int row, int column, int length) {
        return screenRow(row).substr(static_cast<std::size_t>(column - 1), static_cast<std::size_t>(length));
    }
};

TEST_F(ConsoleScreenTest, OutputAtTheWindowBottomScrollsOnlyTheWindow) {
    fillScreen();
    setWindow(11, 3, 20, 5);
    clearWindow();
    // The window has three rows, so the third CR LF is met on its bottom row and scrolls "one"
    // away. "four" lands on screen row 5, which is window row 3, with the cursor just behind it in
    // column 5.
    putText("one\r\ntwo\r\nthree\r\nfour");
    EXPECT_EQ(slice(3, 11, 10), "two       ");
    EXPECT_EQ(slice(4, 11, 10), "three     ");
    EXPECT_EQ(slice(5, 11, 10), "four      ");
    EXPECT_EQ(screenRow(2), std::string(80, '#'));
    EXPECT_EQ(screenRow(6), std::string(80, '#'));
    EXPECT_EQ(slice(4, 1, 10), std::string(10, '#'));
    EXPECT_EQ(slice(4, 21, 60), std::string(60, '#'));
    EXPECT_EQ(whereX(), 5);
    EXPECT_EQ(whereY(), 3);
}

TEST_F(ConsoleScreenTest, ScrolledInLineTakesTheCurrentAttribute) {
    setWindow(1, 1, 80, 2);
    setTextAttr(0x1E);
    // The second line feed scrolls the two-row window. No text reached column 40, so its attribute
    // in row 2 can only come from filling the new line.
    putText("a\r\nb\r\n");
    EXPECT_EQ(screenRowTrimmed(1), "b");
    EXPECT_EQ(attrAt(40, 2), 0x1E);
}

TEST_F(ConsoleScreenTest, CarriageReturnLineFeedAndBackspace) {
    // A bare line feed keeps the column, so "def" starts in column 4 of the next row.
    putText("abc\ndef");
    EXPECT_EQ(screenRowTrimmed(1), "abc");
    EXPECT_EQ(screenRowTrimmed(2), "   def");
    putText("\rX");
    EXPECT_EQ(screenRowTrimmed(2), "X  def");
    // The cursor is in column 2 here: the first backspace reaches column 1, the second changes
    // nothing, and Y replaces X.
    putText("\b\bY");  // backspace stops at the window's left edge and erases nothing
    EXPECT_EQ(screenRowTrimmed(2), "Y  def");
    EXPECT_EQ(whereX(), 2);
}

TEST_F(ConsoleScreenTest, LastColumnDefersTheWrap) {
    setWindow(31, 10, 40, 11);
    putText("0123456789");
    EXPECT_EQ(whereX(), 11);  // just past the edge
    EXPECT_EQ(whereY(), 1);
    putText("\r\n");  // CR LF after a full line gives no empty line
    EXPECT_EQ(whereY(), 2);
    putText("abcdefghij");  // a full bottom row does not scroll
    EXPECT_EQ(slice(10, 31, 10), "0123456789");
    EXPECT_EQ(slice(11, 31, 10), "abcdefghij");
    putChar('k');  // the next character wraps, and the window scrolls
    EXPECT_EQ(slice(10, 31, 10), "abcdefghij");
    EXPECT_EQ(slice(11, 31, 10), "k         ");
    EXPECT_EQ(whereX(), 2);
}

TEST_F(ConsoleScreenTest, ClearWindowUsesTheAttributeAndHomesTheCursor) {
    fillScreen();
    setWindow(5, 5, 9, 6);
    setTextAttr(0x4F);
    // Moves the cursor off its home position, so that 1, 1 afterwards is the work of clearWindow.
    gotoXY(3, 2);
    clearWindow();
    EXPECT_EQ(slice(5, 5, 5), "     ");
    // Reads one cell beyond each side of the window: columns 4 and 10 keep their '#'.
    EXPECT_EQ(slice(6, 4, 7), "#     #");
    EXPECT_EQ(attrAt(9, 6), 0x4F);
    EXPECT_EQ(attrAt(10, 6), 0x07);
    EXPECT_EQ(whereX(), 1);
    EXPECT_EQ(whereY(), 1);
}

TEST_F(ConsoleScreenTest, ClearToEndOfLineStopsAtTheWindowEdge) {
    fillScreen();
    setWindow(5, 2, 15, 4);
    gotoXY(3, 2);
    clearToEndOfLine();
    // Window position 3, 2 is screen column 7, row 3. Columns 1 to 6 stay, the nine cells 7 to 15
    // are blanked, and 16 to 20 lie outside.
    EXPECT_EQ(slice(3, 1, 20), "######" + std::string(9, ' ') + "#####");
    EXPECT_EQ(whereX(), 3);
    EXPECT_EQ(whereY(), 2);
    EXPECT_EQ(screenRow(2), std::string(80, '#'));
}

TEST_F(ConsoleScreenTest, DeleteLineMovesTheLinesBelowUp) {
    fillScreen();
    setWindow(1, 2, 80, 5);
    clearWindow();
    putText("A\r\nB\r\nC\r\nD");
    // Window row 2 is screen row 3, which holds "B". Column 4 is chosen to show that deleting
    // leaves the cursor's column alone.
    gotoXY(4, 2);
    deleteLine();
    EXPECT_EQ(screenRowTrimmed(2), "A");
    EXPECT_EQ(screenRowTrimmed(3), "C");
    EXPECT_EQ(screenRowTrimmed(4), "D");
    EXPECT_EQ(screenRowTrimmed(5), "");
    EXPECT_EQ(screenRow(6), std::string(80, '#'));
    EXPECT_EQ(whereX(), 4);
    EXPECT_EQ(whereY(), 2);
}

TEST_F(ConsoleScreenTest, CursorOutsideTheWindowIsRefused) {
    setWindow(10, 10, 19, 14);
    // This move is accepted and sets the position that must survive. Each of the next three breaks
    // one bound of the 10 by 5 window, and a refused move changes neither coordinate: nothing is
    // clamped to the edge.
    gotoXY(3, 2);
    gotoXY(11, 1);
    gotoXY(1, 6);
    gotoXY(0, 1);
    EXPECT_EQ(whereX(), 3);
    EXPECT_EQ(whereY(), 2);
    gotoXY(10, 5);
    // The stored cursor is absolute: 10 + 10 - 1 = 19 and 10 + 5 - 1 = 14.
    EXPECT_EQ(g_console.cursorColumn, 19);
    EXPECT_EQ(g_console.cursorRow, 14);
}

TEST_F(ConsoleScreenTest, AttributeAsAWholeOrByHalves) {
    setTextAttr(0x1E);
    // The colour replaces the low four bits, 0x1E to 0x1B, and the background the high ones,
    // giving 0x6B.
    setTextColour(0x0B);
    EXPECT_EQ(textAttr(), 0x1B);
    setTextBackground(6);
    EXPECT_EQ(textAttr(), 0x6B);
    putChar('z');
    EXPECT_EQ(attrAt(1, 1), 0x6B);
}

TEST_F(ConsoleScreenTest, SavedRectangleComesBackExactly) {
    setTextAttr(0x1E);
    gotoXY(1, 7);
    putText("before the window opens");
    SavedRect saved;
    saveRect(3, 6, 12, 8, saved);
    setWindow(3, 6, 12, 8);
    setTextAttr(0x4F);
    clearWindow();
    putText("window");
    setWindow(1, 1, 80, 25);
    restoreRect(saved);
    EXPECT_EQ(screenRowTrimmed(7), "before the window opens");
    EXPECT_EQ(attrAt(3, 7), 0x1E);
    // Row 6 was never written before saving, so it must return to 0x07 and not take the 0x4F still
    // current. Attributes come back cell by cell.
    EXPECT_EQ(attrAt(3, 6), 0x07);
    EXPECT_EQ(screenRowTrimmed(6), "");
}

TEST_F(ConsoleScreenTest, FormattedWriteOfALongText) {
    const std::string longText(1500, 'q');
    EXPECT_EQ(printFormatted("%s!", longText.c_str()), 1501);
    // 1501 characters fill 18 rows and 61 columns of the 19th.
    EXPECT_EQ(screenRow(18), std::string(80, 'q'));
    EXPECT_EQ(screenRowTrimmed(19), std::string(60, 'q') + "!");
}

TEST_F(ConsoleScreenTest, EndingTheProgramCarriesTheStatus) {
    EXPECT_EQ(runUntilEnd([] { endProgram(229); }), 229);
    // Only the low eight bits of the status survive, as in a process exit status: 259 gives 3.
    EXPECT_EQ(runUntilEnd([] { endProgram(256 + 3); }), 3);
}

TEST_F(ConsoleScreenTest, TypedAheadKeysAreDiscardedOthersWait) {
    // The true flag marks keys as typed ahead. The later 'c' lacks it, so keyWaiting does not
    // report it and discarding spares it, yet readKey still delivers it.
    scriptKeys("ab", true);
    scriptKeys("c");
    EXPECT_TRUE(keyWaiting());
    discardWaitingKeys();
    EXPECT_FALSE(keyWaiting());
    EXPECT_EQ(readKey(), 'c');
    EXPECT_THROW(readKey(), ScriptExhausted);
}

}  // namespace

namespace {

TEST_F(ConsoleScreenTest, ScriptedTextBecomesCodePageBytesAndAForeignCharacterFailsTheScript) {
    scriptKeys("äÖ│\r");
    EXPECT_EQ(readKey(), 0x84);
    EXPECT_EQ(readKey(), 0x99);
    EXPECT_EQ(readKey(), 0xB3);
    EXPECT_EQ(readKey(), '\r');
    // 'a' alone could be scripted, so an empty queue afterwards shows that the text is refused as
    // a whole.
    EXPECT_THROW(scriptKeys("a€"), std::invalid_argument);
    EXPECT_EQ(keysLeft(), 0u) << "nothing of a refused text is scripted";
}

}  // namespace
