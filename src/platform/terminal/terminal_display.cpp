// SPDX-License-Identifier: MIT
#include "platform/terminal/terminal_display.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

#include "text/cp437.h"
#include "text/terminal_texts.h"

#include <curses.h>

namespace {

// DOS colour numbers 0-7 as curses colours.
constexpr std::array<short, 8> cursesColour = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                               COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// The curses attributes and colour pair for a DOS attribute byte.
void cursesLook(ColourMode colours, std::uint8_t dosAttr, attr_t& attrs, short& pair) {
    const int fg = dosAttr & 0x0F;
    const int bg = (dosAttr >> 4) & 0x0F;
    attrs = A_NORMAL;
    pair = 0;
    switch (colours) {
        case ColourMode::sixteen: {
            int k = bg * 16 + fg;
            pair = static_cast<short>(k == 7 ? 0 : k == 0 ? 7 : k);
            break;
        }
        case ColourMode::eight: {
            int k = (bg & 7) * 8 + (fg & 7);
            pair = static_cast<short>(k == 7 ? 0 : k == 0 ? 7 : k);
            if (fg & 8) attrs |= A_BOLD;
            break;
        }
        case ColourMode::none:
            if (fg & 8) attrs |= A_BOLD;
            if (bg != 0) attrs |= A_REVERSE;
            break;
    }
}

// The pair of a DOS foreground and background made on its first use (init_pair at start for all
// 255 would cost more than the whole first screen).
void makePair(TerminalDisplay& display, short pair) {
    if (pair <= 0 || pair >= colourPairCount || display.pairsMade[pair]) return;
    display.pairsMade[pair] = true;
    const int n = display.colours == ColourMode::sixteen ? 16 : 8;
    const int k = pair == 7 ? 0 : pair;  // black on black is pair 7, light grey on black pair 0
    const int fg = k % n, bg = k / n;
    const short f = static_cast<short>(cursesColour[fg & 7] + (fg & 8));
    const short b = static_cast<short>(cursesColour[bg & 7] + (bg & 8));
    init_pair(pair, f, b);
}

// Draws a run of cells of one row with one call: a call for each cell would cost more than the
// cell. The run is put as it is (the cursor does not move, so the bottom-right cell is no
// exception); the flush puts the cursor afterwards.
void drawRun(TerminalDisplay& display, int row, int col, const Cell* cells, int count) {
    std::array<cchar_t, screenColumns> run;
    for (int i = 0; i < count; ++i) {
        wchar_t text[2] = {static_cast<wchar_t>(cp437Glyphs[cells[i].ch]), L'\0'};
        attr_t attrs;
        short pair;
        cursesLook(display.colours, cells[i].attr, attrs, pair);
        makePair(display, pair);
        setcchar(&run[static_cast<std::size_t>(i)], text, attrs, pair, nullptr);
    }
    mvadd_wchnstr(display.originRow + row, display.originColumn + col, run.data(), count);
}

// A row of blank light grey on black: what an erased terminal shows.
constexpr std::array<Cell, screenColumns> blankRow = [] {
    std::array<Cell, screenColumns> row{};
    row.fill(Cell{});
    return row;
}();

bool rowBlank(const std::array<Cell, screenColumns>& row) {
    return std::memcmp(row.data(), blankRow.data(), sizeof row) == 0;
}

// Writes a code page 437 text from the given row, wrapped at blanks to the terminal's width;
// returns the row after it.
int putWrapped(int row, const std::string& text) {
    const std::size_t width = static_cast<std::size_t>(std::max(COLS, 1));
    std::size_t start = 0;
    while (start < text.size() && row < LINES) {
        std::size_t end = std::min(text.size(), start + width);
        if (end < text.size()) {
            std::size_t blank = text.rfind(' ', end);
            if (blank != std::string::npos && blank > start) end = blank;
        }
        mvaddstr(row++, 0, cp437ToUtf8(std::string_view(text).substr(start, end - start)).c_str());
        start = end;
        while (start < text.size() && text[start] == ' ') ++start;
    }
    return row;
}

// The notice's paragraphs: each language's size text followed by its way out.
// While a quiz runs the notice offers no way out: its answers are not thrown away by one key.
std::string sizeNoticeParagraph(std::size_t language) {
    const bool quiz = g_console.input.quizRunning;
    const MessagePair& pair = quiz ? terminalTooSmallQuizGoesOn : terminalTooSmallWayOut;
    const char* wayOut = language < languageCount ? pair.texts[language]
                         : quiz                   ? terminalTooSmallQuizGoesOnEnglish
                                                  : terminalTooSmallWayOutEnglish;
    return sizeText(language) + ". " + wayOut;
}

void showSizeNotice(TerminalDisplay& display) {
    attrset(A_NORMAL);
    erase();
    int row = 0;
    for (std::size_t language = 0; language < noticeLanguageCount; ++language)
        row = putWrapped(row, sizeNoticeParagraph(language)) + 1;
    curs_set(0);
    refresh();
    display.tooSmallShown = true;
    display.shown.valid = false;
}

}  // namespace

void setUpColours(TerminalDisplay& display) {
    display.colours = ColourMode::none;
    if (!has_colors() || start_color() == ERR) return;
    // Pair 0 becomes light grey on black, the program's normal text.
    assume_default_colors(COLOR_WHITE, COLOR_BLACK);
    const bool sixteen = COLORS >= 16 && COLOR_PAIRS >= 256;
    if (!sixteen && (COLORS < 8 || COLOR_PAIRS < 64)) return;
    display.colours = sixteen ? ColourMode::sixteen : ColourMode::eight;
    display.pairsMade.reset();  // each made on its first use
}

bool screenDoesNotFit() { return COLS < screenColumns || LINES < screenRows; }

FlushOutcome flushScreen(TerminalDisplay& display) {
    if (screenDoesNotFit()) {
        if (!display.tooSmallShown) showSizeNotice(display);
        return FlushOutcome::sizeNotice;
    }
    FlushOutcome outcome = FlushOutcome::drawn;
    if (display.tooSmallShown) {
        display.tooSmallShown = false;
        curs_set(1);
        attrset(A_NORMAL);
        erase();
        display.erased = true;
        outcome = FlushOutcome::noticeEnded;
    }
    const int originRow = (LINES - screenRows) / 2;
    const int originColumn = (COLS - screenColumns) / 2;
    if (originRow != display.originRow || originColumn != display.originColumn) {
        display.originRow = originRow;
        display.originColumn = originColumn;
        display.shown.valid = false;
        attrset(A_NORMAL);
        erase();  // the rest of a larger terminal is black
        display.erased = true;
    }
    const RowDamage damage = rowDamage(display.shown, g_console.cells);
    const int col = std::clamp(g_console.cursorColumn, 1, screenColumns) - 1;
    const int row = std::clamp(g_console.cursorRow, 1, screenRows) - 1;
    // Nothing changed since the last flush (a key wait that goes round again, the Esc delay): the
    // terminal already shows it all, and a refresh would only compare every line once more.
    if (damage.none() && display.shown.valid && !display.erased && row == display.cursorRow &&
        col == display.cursorColumn)
        return outcome;
    // On a screen just erased only the cells that are not blank are drawn (the first screen is
    // mostly blank: a call for each of its 2000 cells would cost more than the rest of the start).
    const bool erased = display.erased && !display.shown.valid;
    for (int r = 0; r < screenRows; ++r) {
        if (!damage[r] || (erased && rowBlank(g_console.cells[r]))) continue;
        const auto& cells = g_console.cells[r];
        const auto drawn = [&](int c) {
            return (erased && cells[c] == Cell{}) || cellShown(display.shown, r, c, cells[c]);
        };
        for (int c = 0; c < screenColumns;) {
            if (drawn(c)) {
                ++c;
                continue;
            }
            int end = c + 1;
            while (end < screenColumns && !drawn(end)) ++end;
            drawRun(display, r, c, &cells[static_cast<std::size_t>(c)], end - c);
            c = end;
        }
    }
    display.erased = false;
    markShown(display.shown, g_console.cells);
    display.cursorRow = row;
    display.cursorColumn = col;
    move(display.originRow + row, display.originColumn + col);
    refresh();
    return outcome;
}

// resize_term, unlike resizeterm, queues no KEY_RESIZE, so one change is one redraw.
FlushOutcome applyNewSize(TerminalDisplay& display) {
    struct winsize ws {};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0)
        resize_term(ws.ws_row, ws.ws_col);
    display.shown.valid = false;
    if (screenDoesNotFit()) display.tooSmallShown = false;  // the notice again, for the new size
    clearok(curscr, TRUE);
    attrset(A_NORMAL);
    erase();
    display.erased = true;
    return flushScreen(display);
}

std::string sizeText(std::size_t language) {
    char line[200];
    const char* size = language < languageCount ? terminalTooSmall.texts[language] : terminalTooSmallEnglish;
    std::snprintf(line, sizeof line, size, COLS, LINES);
    return line;
}
