// SPDX-License-Identifier: MIT
// The in-memory screen: windows, cursor, writing with CR/LF and scrolling, attributes.
#include "platform/console.h"
#include "platform/global_records.h"
#include "platform/screen_record.h"

#include <algorithm>
#include <array>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "text/cp437.h"

ConsoleState g_console;
EndState g_endState;
[[maybe_unused]] static const bool endStateEntered =
    enterRecord(RecordEndState, PlainRecord<g_endState>::handling);

void resetConsole() { g_console = ConsoleState{}; }
[[maybe_unused]] static const bool consoleEntered =
    enterRecord(RecordConsole, PlainRecord<g_console>::handling);

namespace {

Cell blankCell() { return Cell{' ', g_console.attr}; }

int windowWidth() { return g_console.window.right - g_console.window.left + 1; }

// The window's rows below screen row `from` move up one, the row `from` itself is lost; the bottom
// row becomes blank in the current attribute.
void moveRowsUp(int from) {
    const TextWindow& w = g_console.window;
    for (int row = from; row < w.bottom; ++row)
        for (int col = w.left; col <= w.right; ++col)
            g_console.cells[row - 1][col - 1] = g_console.cells[row][col - 1];
    for (int col = w.left; col <= w.right; ++col) g_console.cells[w.bottom - 1][col - 1] = blankCell();
}

void lineFeed() {
    if (g_console.cursorRow >= g_console.window.bottom)
        moveRowsUp(g_console.window.top);  // scrolls the window
    else
        ++g_console.cursorRow;
}

}  // namespace

void setWindow(int left, int top, int right, int bottom) {
    left = std::clamp(left, 1, screenColumns);
    right = std::clamp(right, left, screenColumns);
    top = std::clamp(top, 1, screenRows);
    bottom = std::clamp(bottom, top, screenRows);
    g_console.window = TextWindow{left, top, right, bottom};
    g_console.cursorColumn = left;
    g_console.cursorRow = top;
}

TextWindow currentWindow() { return g_console.window; }

int windowHeight() { return g_console.window.bottom - g_console.window.top + 1; }

WindowAndCursor saveWindowAndCursor() {
    return WindowAndCursor{g_console.window, g_console.cursorColumn, g_console.cursorRow};
}

void restoreWindowAndCursor(const WindowAndCursor& saved) {
    const TextWindow& w = saved.window;
    setWindow(w.left, w.top, w.right, w.bottom);
    g_console.cursorColumn = saved.cursorColumn;
    g_console.cursorRow = saved.cursorRow;
}

void gotoXY(int column, int row) {
    const TextWindow& w = g_console.window;
    if (column < 1 || row < 1 || column > windowWidth() || row > windowHeight()) return;
    g_console.cursorColumn = w.left + column - 1;
    g_console.cursorRow = w.top + row - 1;
    noteCursorMoved();
}

int whereX() { return g_console.cursorColumn - g_console.window.left + 1; }
int whereY() { return g_console.cursorRow - g_console.window.top + 1; }

void clearWindow() {
    const TextWindow& w = g_console.window;
    // One row of the blank, copied into each row of the window as a run of memory: a cell at a
    // time cost more than drawing the first screen's text.
    std::array<Cell, screenColumns> blanks;
    blanks.fill(blankCell());
    const std::size_t width = w.right >= w.left ? static_cast<std::size_t>(w.right - w.left + 1) : 0;
    for (int row = w.top; row <= w.bottom; ++row)
        std::memcpy(&g_console.cells[row - 1][w.left - 1], blanks.data(), width * sizeof(Cell));
    g_console.cursorColumn = w.left;
    g_console.cursorRow = w.top;
    noteWindowCleared(w.top == 1 && w.left == 1 && w.right == screenColumns);
}

void clearToEndOfLine() {
    for (int col = g_console.cursorColumn; col <= g_console.window.right; ++col)
        g_console.cells[g_console.cursorRow - 1][col - 1] = blankCell();
}

void deleteLine() { moveRowsUp(g_console.cursorRow); }

// A character written in the window's last column leaves the cursor just past the edge; the line
// wraps only when the next character comes. So a full last row never scrolls the window.
void putChar(char c) {
    noteWrittenByte(c);
    unsigned char b = static_cast<unsigned char>(c);
    switch (b) {
        case '\r':
            g_console.cursorColumn = g_console.window.left;
            return;
        case '\n':
            lineFeed();
            return;
        case '\b':
            if (g_console.cursorColumn > g_console.window.left) --g_console.cursorColumn;
            return;
        default:
            break;
    }
    if (g_console.cursorColumn > g_console.window.right) {
        g_console.cursorColumn = g_console.window.left;
        lineFeed();
    }
    g_console.cells[g_console.cursorRow - 1][g_console.cursorColumn - 1] = Cell{b, g_console.attr};
    ++g_console.cursorColumn;
}

void putText(const char* text) {
    for (; *text; ++text) putChar(*text);
}

int printFormatted(const char* format, ...) {
    char small[1024];
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(small, sizeof small, format, args);
    va_end(args);
    if (n < 0) {
        va_end(copy);
        return n;
    }
    if (static_cast<std::size_t>(n) < sizeof small) {
        for (int i = 0; i < n; ++i) putChar(small[i]);
    } else {
        std::vector<char> big(static_cast<std::size_t>(n) + 1);
        std::vsnprintf(big.data(), big.size(), format, copy);
        for (int i = 0; i < n; ++i) putChar(big[i]);
    }
    va_end(copy);
    return n;
}

void setTextAttr(int attr) { g_console.attr = static_cast<std::uint8_t>(attr & 0xFF); }
void setTextColour(int foreground) {
    g_console.attr = static_cast<std::uint8_t>((g_console.attr & 0xF0) | (foreground & 0x0F));
}
void setTextBackground(int background) {
    g_console.attr = static_cast<std::uint8_t>((g_console.attr & 0x0F) | ((background & 0x0F) << 4));
}
int textAttr() { return g_console.attr; }

Cell cellAt(int column, int row) {
    if (column < 1 || column > screenColumns || row < 1 || row > screenRows) return Cell{};
    return g_console.cells[row - 1][column - 1];
}

void putCell(int column, int row, Cell cell) {
    if (column < 1 || column > screenColumns || row < 1 || row > screenRows) return;
    g_console.cells[row - 1][column - 1] = cell;
}

void saveRect(int left, int top, int right, int bottom, SavedRect& into) {
    into.left = left;
    into.top = top;
    into.right = right;
    into.bottom = bottom;
    std::size_t i = 0;
    for (int row = top; row <= bottom; ++row)
        for (int col = left; col <= right; ++col) into.cells[i++] = cellAt(col, row);
}

void restoreRect(const SavedRect& saved) {
    std::size_t i = 0;
    for (int row = saved.top; row <= saved.bottom; ++row)
        for (int col = saved.left; col <= saved.right; ++col) putCell(col, row, saved.cells[i++]);
}

int readKey() {
    tellScreen();
    noteKeyWait();
    return g_consoleEdge.readKey();
}
bool keyWaiting() {
    tellScreen();
    return g_consoleEdge.keyWaiting();
}
void discardWaitingKeys() {
    while (g_consoleEdge.keyWaiting()) g_consoleEdge.readKey();
}
void discardKeysTypedBefore(int ms) {
    if (g_consoleEdge.dropKeysFor) g_consoleEdge.dropKeysFor(ms);
    discardWaitingKeys();
}
void playTone(int hz, int ms) { g_consoleEdge.tone(hz, ms); }
void pauseMs(int ms) {
    tellScreen();
    g_consoleEdge.pause(ms);
}
bool pauseUnlessKey(int ms) {
    tellScreen();
    if (g_consoleEdge.pauseUntilKey)
        g_consoleEdge.pauseUntilKey(ms);
    else
        g_consoleEdge.pause(ms);
    if (!g_consoleEdge.keyWaiting()) return false;
    if (g_consoleEdge.readKey() == 0 && g_consoleEdge.keyWaiting()) g_consoleEdge.readKey();
    return true;
}
void endProgram(int status) {
    g_consoleEdge.end(status & 0xFF);
    std::abort();  // an edge's end never returns
}

std::string fatalReport(std::string_view message) {
    std::string report;
    std::size_t start = 0;
    while (start < message.size()) {
        std::size_t end = message.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = message.size();
        std::string_view line = message.substr(start, end - start);
        while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
        if (!line.empty()) report += "kmoduli: " + cp437ToUtf8(line) + "\n";
        start = end + 1;
    }
    return report;
}

void endProgramFatal(int status, std::string_view message) {
    g_endState.report = fatalReport(message);
    endProgram(status);
}
