// SPDX-License-Identifier: MIT
// Golden screens: the whole 80x25 screen stored beside a test, as 25 rows of text between bars
// and then, row by row, its attributes as runs ("07x80" is 80 cells of light grey on black).
// Written from the scripted edge; KMODULI_WRITE_GOLDEN=1 writes the files instead of comparing
// (done once, then inspected by hand).
#pragma once

#include <string>

#include "platform/console.h"

// The dump of a screen as the golden files hold it.
std::string screenDump(const ConsoleState& screen = g_console);

// Compares the dump of the screen with tests/<folder>/golden/<name>.screen, whole; a difference
// fails the test and names the first line that differs.
void expectGoldenScreen(const std::string& folder, const std::string& name,
                        const ConsoleState& screen = g_console);
