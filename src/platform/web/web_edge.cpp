// SPDX-License-Identifier: MIT
// The web edge: the changed cells go to the page a row at a time, keys come from the page's queue.
// Every wait (a key, a pause) yields to the browser through Asyncify, so the page stays alive while
// the program sits in its key loops exactly as it does in the terminal. A tone sounds once the
// screen that comes with it is drawn (an answer card before its refusal tone); the program does
// not wait for it. Each file the program names is kept in the browser's storage first. Between two
// keys the page may ask for an import of a history file (its import button).
#include "platform/web/web_edge.h"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <string>
#include <cstdint>

#include "platform/atomic_file.h"
#include "platform/browser_storage.h"
#include "platform/data_arrival.h"
#include "platform/console.h"
#include "platform/keys.h"
#include "platform/pending_keys.h"
#include "platform/quiz_underway.h"
#include "platform/screen_record.h"
#include "platform/screen_record_json.h"
#include "platform/shown_screen.h"
#include "text/cp437.h"

// The page's side (web/edge_library.js).
extern "C" {
void web_draw_row(int row, const std::uint16_t* cells);  // 80 cells of (character, attribute)
void web_set_cursor(int column, int row);               // 0-based
int web_wait_key();         // yields until the queue holds a key; returns it (see takeKey)
int web_next_key();         // the queue's next key without waiting, or -1
void web_sleep(int ms);     // yields for the given time
void web_sleep_until_key(int ms);  // yields for the time or until a key comes, whichever is first
void web_tone(int hz, int ms);  // sounds the tone after those before it; does not wait
void web_yield();           // lets the page run (events, drawing) without waiting
void web_files_changed();   // the program may have written files: keep and list them
// Stores the exam journals that changed since the last call and yields until the storage holds
// them: an answer is kept before the frame that shows it is drawn.
void web_keep_journals();
void web_program_ended(int status);
void web_set_language(int language);  // 0 Finnish, 1 Swedish
void web_quiz_running(int running);
// What the screen means (the screen record as JSON), for the reading view and the spoken page.
void web_describe(const char* json);
// Keeps the complete temporary file under its final name in the browser's storage (yields until
// stored): a PublishResult.
int web_keep_file(const char* temporaryPath, const char* finalPath, int exclusive);
void web_wait_data();      // yields until the bundled bank is in its folder (or failed to come)
int web_storage_state();  // a BrowserStorageState, asked without yielding
// What an import the page asked for did, as UTF-8.
void web_history_imported(int imported, const char* report);
}

namespace {

// Tones given since the screen was last drawn: they sound after it.
struct PendingTone {
    int hz = 0;
    int ms = 0;
};
constexpr int maxPendingTones = 8;

struct WebState {
    ShownScreen shown;  // what the page shows
    int shownCursorColumn = 0, shownCursorRow = 0;
    Language shownLanguage = LanguageUnsettled;
    PendingKeys pending;
    std::array<PendingTone, maxPendingTones> tones{};
    int toneCount = 0;
    std::chrono::steady_clock::time_point lastYield{};
    std::string record;         // the screen record not yet handed over, as JSON
};

WebState g_web;

// The page queues this code, beside the keys, when it has work for the program between two keys
// (an import of a history file): far below the extended keys' codes.
constexpr int pageWorkCode = -100000;
struct WebImporter {
    void (*run)(void* context) = nullptr;
    void* context = nullptr;
};
WebImporter g_importer;

void flushScreen() {
    std::array<std::uint16_t, screenColumns * 2> row{};  // code page 437 shown as Unicode
    const RowDamage damage = rowDamage(g_web.shown, g_console.cells);
    for (int r = 0; r < screenRows; ++r) {
        if (!damage[r]) continue;
        for (int c = 0; c < screenColumns; ++c) {
            row[c * 2] = static_cast<std::uint16_t>(cp437Glyphs[g_console.cells[r][c].ch]);
            row[c * 2 + 1] = g_console.cells[r][c].attr;
        }
        web_draw_row(r, row.data());
    }
    markShown(g_web.shown, g_console.cells);
    const int column = std::clamp(g_console.cursorColumn, 1, screenColumns);
    const int rowNumber = std::clamp(g_console.cursorRow, 1, screenRows);
    if (column != g_web.shownCursorColumn || rowNumber != g_web.shownCursorRow) {
        web_set_cursor(column - 1, rowNumber - 1);
        g_web.shownCursorColumn = column;
        g_web.shownCursorRow = rowNumber;
    }
    if (screenLanguage() != g_web.shownLanguage) {
        g_web.shownLanguage = screenLanguage();
        web_set_language(languageNumber(g_web.shownLanguage));
    }
    if (!g_web.record.empty()) {  // with the cells it describes
        web_describe(g_web.record.c_str());
        g_web.record.clear();
    }
    for (int i = 0; i < g_web.toneCount; ++i) web_tone(g_web.tones[i].hz, g_web.tones[i].ms);
    g_web.toneCount = 0;
}

// The page queues a key as a Unicode character (>= 0) or an extended key (-1 - its extended
// code), the same codes the terminal edge gives. True when a key for the program is now pending.
bool takeKey(int key) {
    if (key == pageWorkCode) {
        if (g_importer.run) g_importer.run(g_importer.context);
        return false;
    }
    if (key < -1) {
        holdExtendedKey(g_web.pending, -1 - key);
        return true;
    }
    if (key <= 0) return false;  // Ctrl-@ would look like the start of an extended key
    int byte = key == 127 ? KeyBackspace : unicodeToCp437(static_cast<char32_t>(key));
    if (byte < 0 || byte > 255) {
        web_tone(667, 50);  // code page 437 has no such character: the terminal's beep
        return false;
    }
    holdKey(g_web.pending, byte);
    return true;
}

int edgeReadKey() {
    for (;;) {
        if (keyPending(g_web.pending)) return takePendingCode(g_web.pending);
        web_keep_journals();  // the answer just given is in the storage before it is shown
        flushScreen();
        web_files_changed();
        takeKey(web_wait_key());
    }
}

// Polling loops (the load screen) show their progress and see new keys a few times a second.
bool edgeKeyWaiting() {
    if (keyPending(g_web.pending)) return true;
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

// A pause a key may cut short (the title): the key stays queued for the program to take.
void edgePauseUntilKey(int ms) {
    if (keyPending(g_web.pending)) return;
    flushScreen();
    web_sleep_until_key(ms);
}

void edgeTone(int hz, int ms) {
    if (hz <= 0) {
        edgePause(ms);
        return;
    }
    if (g_web.toneCount == maxPendingTones) flushScreen();  // a long run of tones sounds as it goes
    g_web.tones[g_web.toneCount++] = PendingTone{hz, ms};
}

int keepFile(const std::string& temporaryPath, const std::string& finalPath, PublishMode mode) {
    return web_keep_file(temporaryPath.c_str(), finalPath.c_str(), mode == PublishExclusive);
}

void quizChanged(bool underway) { web_quiz_running(underway); }

[[noreturn]] void edgeEnd(int status) {
    flushScreen();
    web_files_changed();
    web_program_ended(status);  // the page says so and offers to start again; never returns
    for (;;) web_sleep(1000000);
}

void edgeDescribe(const ScreenRecord& record) { g_web.record = screenRecordJson(record); }

void waitForData() {
    flushScreen();  // the title stays in sight while the bank comes
    web_wait_data();
}

BrowserStorageState storageState() {
    const int state = web_storage_state();
    return state >= BrowserStorageNotKnownYet && state <= BrowserStorageRefused
               ? static_cast<BrowserStorageState>(state)
               : BrowserStorageNotKnownYet;
}

}  // namespace

void useWebEdge() {
    g_web = WebState{};
    g_consoleEdge = ConsoleEdge{edgeReadKey, edgeKeyWaiting, edgePause, edgeTone, edgeEnd,
                                edgePauseUntilKey, edgeDescribe};
    g_fileKeeperEdge.keep = keepFile;
    g_quizUnderwayEdge.changed = quizChanged;
    g_browserStorageEdge.state = storageState;
    g_dataArrivalEdge.wait = waitForData;
}

void setWebImporter(void (*importer)(void* context), void* context) { g_importer = {importer, context}; }

void tellPageImported(bool imported, std::string_view report) {
    web_history_imported(imported, cp437ToUtf8(report).c_str());
}
