// SPDX-License-Identifier: MIT
// Helpers for console-interface tests.
#include "support/ui_support.h"

#include <cstdlib>

#include "platform/console.h"
#include "text/cp437.h"

namespace {

// Records where the cursor stood at each key read, builds centred rows and sets environment
// variables for a scope. Recording clears the earlier positions, then wraps the key function it
// finds installed.
std::vector<CursorAt> positions;
int (*plainReadKey)() = nullptr;

int recordingReadKey() {
    positions.push_back({g_console.cursorColumn, g_console.cursorRow});
    return plainReadKey();
}

}  // namespace

std::string centredRow(std::string_view utf8, int width) {
    int length = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        // The decoder moves i past a whole sequence, so "ä" counts as one column, not two bytes.
        decodeUtf8(utf8.data(), utf8.size(), i);
        ++length;
    }
    // An odd blank goes to the right: 5 characters in a width of 10 get 2 before and 3 after. A
    // text that is too long is kept whole, without padding.
    int before = length > width ? 0 : (width - length) / 2;
    int after = width - before - length;
    return std::string(before, ' ') + std::string(utf8) + std::string(after > 0 ? after : 0, ' ');
}

void recordCursorAtKeys() {
    positions.clear();
    plainReadKey = g_consoleEdge.readKey;
    g_consoleEdge.readKey = recordingReadKey;
}

const std::vector<CursorAt>& cursorAtKeys() { return positions; }

ScopedEnv::ScopedEnv(const std::string& variable, const std::string& value) : name(variable) {
    ::setenv(name.c_str(), value.c_str(), 1);
}

ScopedEnv::~ScopedEnv() { ::unsetenv(name.c_str()); }
