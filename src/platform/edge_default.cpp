// SPDX-License-Identifier: MIT
// Until an edge is installed the console behaves as a script with no keys.
#include "platform/console.h"
#include "platform/global_records.h"
#include "platform/scripted_edge.h"

namespace {
int noKey() { throw ScriptExhausted{}; }
bool noKeyWaiting() { return false; }
void noPause(int) {}
void noTone(int, int) {}
void throwEnd(int status) { throw ProgramEnded{status}; }
constexpr ConsoleEdge edgeWithoutKeys{noKey, noKeyWaiting, noPause, noTone, throwEnd, nullptr};
}  // namespace

ConsoleEdge defaultConsoleEdge() { return edgeWithoutKeys; }

// Constant-initialised, so it holds before any other start-up code runs.
constinit ConsoleEdge g_consoleEdge = edgeWithoutKeys;

// The reset puts this default edge back.
[[maybe_unused]] static const bool edgeEntered = enterRecord(RecordConsoleEdge, {
    [] { g_consoleEdge = defaultConsoleEdge(); }});
