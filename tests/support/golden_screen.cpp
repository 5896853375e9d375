// SPDX-License-Identifier: MIT
// Dumping a screen, and comparing it with its golden file.
#include "support/golden_screen.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <vector>

#include "support/golden_files.h"
#include "support/test_support.h"
#include "text/cp437.h"

// Turns a console state into text and holds that text against a stored golden file. The dump puts
// one barred line of glyphs per row first and one line of attribute runs per row after the
// separator, so a wrong letter and a wrong colour show up on different lines. The comparison needs
// whole equality; only after a mismatch are both dumps split into lines to find the first that
// differs.
std::string screenDump(const ConsoleState& screen) {
    std::string dump;
    for (const auto& row : screen.cells) {
        dump += '|';
        for (const Cell& cell : row) appendUtf8(dump, cp437Glyphs[cell.ch]);
        dump += "|\n";
    }
    dump += "-- attributes (hex) x cells --\n";
    for (const auto& row : screen.cells) {
        std::string runs;
        for (std::size_t column = 0; column < row.size();) {
            // The first test compares the cell with itself, so a run holds at least one cell and
            // the loop moves on. Three cells of 07 and then 77 of 1F give "07x3 1Fx77".
            std::size_t end = column;
            while (end < row.size() && row[end].attr == row[column].attr) ++end;
            char run[16];
            std::snprintf(run, sizeof run, "%s%02Xx%zu", runs.empty() ? "" : " ", row[column].attr, end - column);
            runs += run;
            column = end;
        }
        dump += runs + "\n";
    }
    return dump;
}

namespace {

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace

void expectGoldenScreen(const std::string& folder, const std::string& name, const ConsoleState& screen) {
    const std::string path = std::string(KMODULI_SOURCE_DIR) + "/tests/" + folder + "/golden/" + name + ".screen";
    const std::string dump = screenDump(screen);
    if (writingGoldenFiles()) {
        writeFileBytes(path, dump);
        return;
    }
    const std::string file = name + ".screen";
    const std::string expected = readFileBytes(path);
    if (expected == dump) {
        clearFailedFile(file);
        return;
    }
    const std::string produced = leaveFailedFile(path, file, dump, GoldenBytes::Utf8Text);
    // A golden file that cannot be read comes back as an empty string. The assertion then leaves
    // the function, so no line comparison against nothing follows.
    ASSERT_FALSE(expected.empty()) << "missing golden screen " << path << produced;
    const std::vector<std::string> want = linesOf(expected), got = linesOf(dump);
    std::size_t line = 0;
    while (line < want.size() && line < got.size() && want[line] == got[line]) ++line;
    ADD_FAILURE() << name << ".screen differs at line " << line + 1
                  << "\n  golden: " << (line < want.size() ? want[line] : "<end>")
                  << "\n  actual: " << (line < got.size() ? got[line] : "<end>") << produced;
}
