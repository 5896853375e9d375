// SPDX-License-Identifier: MIT
// The web edge: the changed cells go to the page a row at a time, keys come from the page's queue.
// Every wait (a key, a pause, a tone) yields to the browser through Asyncify, so the page stays
// alive while the program sits in its key loops exactly as it does in the terminal.
#include "platform/web_edge.h"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>

#include "platform/console.h"
#include "platform/keys.h"
#include "text/cp437.h"

// The page's side (web/edge_library.js).
extern "C" {
void web_draw_row(int row, const std::uint16_t* cells);  // 80 cells of (character, attribute)
void web_set_cursor(int column, int row);               // 0-based
int web_wait_key();         // yields until the queue holds a key; returns it (see takeKey)
int web_next_key();         // the queue's next key without waiting, or -1
void web_sleep(int ms);     // yields for the given time
void web_tone(int hz, int ms);  // sounds the tone and yields for its length
void web_yield();           // lets the page run (events, drawing) without waiting
void web_files_changed();   // the program may have written files: keep and list them
void web_program_ended(int status);
}

namespace {

// One key read ahead: an ordinary key is one code, an extended key two (0, then its code).
struct PendingKey {
    std::array<int, 2> codes{};
    int count = 0;
    int next = 0;
};

struct WebState {
    std::array<std::array<Cell, screenColumns>, screenRows> shown{};  // what the page shows
    bool shownValid = false;
    int shownCursorColumn = 0, shownCursorRow = 0;
    PendingKey pending;
    std::chrono::steady_clock::time_point lastYield{};
};

WebState g_web;

void flushScreen() {
    std::array<std::uint16_t, screenColumns * 2> row{};  // code page 437 shown as Unicode
    for (int r = 0; r < screenRows; ++r) {
        if (g_web.shownValid && g_web.shown[r] == g_console.cells[r]) continue;
        for (int c = 0; c < screenColumns; ++c) {
            row[c * 2] = static_cast<std::uint16_t>(cp437Glyphs[g_console.cells[r][c].ch]);
            row[c * 2 + 1] = g_console.cells[r][c].attr;
        }
        web_draw_row(r, row.data());
        g_web.shown[r] = g_console.cells[r];
    }
    g_web.shownValid = true;
    const int column = std::clamp(g_console.cursorColumn, 1, screenColumns);
    const int rowNumber = std::clamp(g_console.cursorRow, 1, screenRows);
    if (column != g_web.shownCursorColumn || rowNumber != g_web.shownCursorRow) {
        web_set_cursor(column - 1, rowNumber - 1);
        g_web.shownCursorColumn = column;
        g_web.shownCursorRow = rowNumber;
    }
}

// The page queues a key as a Unicode character (>= 0) or an extended key (-1 - its extended
// code), the same codes the terminal edge gives. True when a key for the program is now pending.
bool takeKey(int key) {
    if (key < -1) {
        g_web.pending = PendingKey{{KeyExtended, -1 - key}, 2, 0};
        return true;
    }
    if (key <= 0) return false;  // Ctrl-@ would look like the start of an extended key
    int byte = key == 127 ? KeyBackspace : unicodeToCp437(static_cast<char32_t>(key));
    if (byte < 0 || byte > 255) {
        web_tone(667, 50);  // code page 437 has no such character
        return false;
    }
    g_web.pending = PendingKey{{byte, 0}, 1, 0};
    return true;
}

int takePending() {
    int code = g_web.pending.codes[g_web.pending.next++];
    if (g_web.pending.next >= g_web.pending.count) g_web.pending = PendingKey{};
    return code;
}

int edgeReadKey() {
    for (;;) {
        if (g_web.pending.count > 0) return takePending();
        flushScreen();
        web_files_changed();
        takeKey(web_wait_key());
    }
}

// Polling loops (the load screen) show their progress and see new keys a few times a second.
bool edgeKeyWaiting() {
    if (g_web.pending.count > 0) return true;
    auto now = std::chrono::steady_clock::now();
    if (now - g_web.lastYield >= std::chrono::milliseconds(50)) {
        flushScreen();
        web_yield();
        g_web.lastYield = std::chrono::steady_clock::now();
    }
    int key = web_next_key();
    return key != -1 && takeKey(key);
}

void edgePause(int ms) {
    flushScreen();
    web_sleep(ms);
}

void edgeTone(int hz, int ms) {
    flushScreen();
    if (hz > 0)
        web_tone(hz, ms);
    else
        web_sleep(ms);
}

[[noreturn]] void edgeEnd(int status) {
    flushScreen();
    web_files_changed();
    web_program_ended(status);  // the page says so and offers to start again; never returns
    for (;;) web_sleep(1000000);
}

}  // namespace

void useWebEdge() {
    g_web = WebState{};
    g_consoleEdge = ConsoleEdge{edgeReadKey, edgeKeyWaiting, edgePause, edgeTone, edgeEnd};
}
