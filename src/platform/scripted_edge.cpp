// SPDX-License-Identifier: MIT
// Scripted edge: the test harness's keyboard, clock and exit.
#include "platform/scripted_edge.h"

#include <stdexcept>

#include "platform/console.h"
#include "platform/global_records.h"
#include "text/cp437.h"

// Runs the program against a prepared list of keys and a virtual clock, both held in g_script.
// useScriptedEdge must come first, because it clears the script; the test then queues keys and
// starts the program, which reaches the functions here through g_consoleEdge. A run leaves by
// exception, ProgramEnded or ScriptExhausted, and the test reads the screen back from the
// console's cells.
ScriptState g_script;
[[maybe_unused]] static const bool scriptEntered =
    enterRecord(RecordScript, PlainRecord<g_script>::handling);

namespace {

int scriptedReadKey() {
    if (g_script.next >= g_script.keys.size()) throw ScriptExhausted{screenText()};
    return g_script.keys[g_script.next++].code;
}

bool scriptedKeyWaiting() {
    // Only looks, without taking the key. A key not typed ahead stays invisible here, yet
    // scriptedReadKey still returns it.
    return g_script.next < g_script.keys.size() && g_script.keys[g_script.next].typedAhead;
}

void scriptedPause(int ms) {
    // Called before the pause is recorded and the clock moves, so the callback sees the time at
    // which the pause begins.
    if (g_script.onPause) g_script.onPause(ms);
    g_script.pauses.push_back(ms);
    g_script.clockMs += ms;
}

// A key typed ahead is already there when the pause begins: the pause ends at once (0 ms).
void scriptedPauseUntilKey(int ms) { scriptedPause(scriptedKeyWaiting() ? 0 : ms); }

void scriptedTone(int, int ms) {
    ++g_script.tones;
    g_script.clockMs += ms;
}

void scriptedEnd(int status) {
    // The report is copied before the reset wipes it; the reset keeps this end's state out of the
    // next run in the same process.
    g_script.endReport = g_endState.report;
    g_endState = EndState{};
    throw ProgramEnded{status};
}

void scriptedDescribe(const ScreenRecord& record) { g_script.screens.push_back(record); }

}  // namespace

void useScriptedEdge() {
    g_consoleEdge = ConsoleEdge{scriptedReadKey, scriptedKeyWaiting, scriptedPause, scriptedTone,
                                scriptedEnd, scriptedPauseUntilKey, scriptedDescribe};
    g_script = ScriptState{};
    g_endState = EndState{};
    // Forgets lastTold too, so a screen equal to the last one of an earlier test is still told.
    g_screenRecordState = ScreenRecordState{};
    resetConsole();
}

void scriptKeys(std::string_view utf8, bool typedAhead) {
    std::string bytes;
    std::size_t bad = 0;
    if (!utf8ToCp437(utf8, bytes, bad))
        throw std::invalid_argument("scripted keys hold a character code page 437 lacks at offset " +
                                    std::to_string(bad));
    // Unsigned bytes keep codes above 127 positive: ä is queued as 132.
    for (unsigned char b : bytes) g_script.keys.push_back({b, typedAhead});
}

void scriptKey(int code, bool typedAhead) { g_script.keys.push_back({code, typedAhead}); }

void scriptExtended(int code, bool typedAhead) {
    g_script.keys.push_back({0, typedAhead});
    g_script.keys.push_back({code, typedAhead});
}

std::size_t keysLeft() { return g_script.keys.size() - g_script.next; }

std::string screenRow(int row) {
    std::string bytes;
    for (int col = 1; col <= screenColumns; ++col) bytes += static_cast<char>(cellAt(col, row).ch);
    std::string out;
    for (unsigned char b : bytes) appendUtf8(out, cp437Glyphs[b]);
    return out;
}

std::string screenRowTrimmed(int row) {
    std::string s = screenRow(row);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

std::string screenText() {
    std::string out;
    for (int row = 1; row <= screenRows; ++row) {
        if (row > 1) out += '\n';
        out += screenRowTrimmed(row);
    }
    return out;
}

int attrAt(int column, int row) { return cellAt(column, row).attr; }
