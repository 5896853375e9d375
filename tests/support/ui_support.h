// SPDX-License-Identifier: MIT
// Helpers for console-interface and platform tests: expected centred rows, where the cursor stood
// each time the program read a key, and an environment variable set for a while.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// A row of the given width holding the UTF-8 text centred as the program centres it.
std::string centredRow(std::string_view utf8, int width = 80);

// Cursor positions (screen coordinates) at every key read, recorded from now on.
struct CursorAt {
    int column, row;
    bool operator==(const CursorAt&) const = default;
};
void recordCursorAtKeys();
const std::vector<CursorAt>& cursorAtKeys();

// Sets an environment variable for the life of the object, and removes it afterwards.
struct ScopedEnv {
    std::string name;
    ScopedEnv(const std::string& variable, const std::string& value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;
};
