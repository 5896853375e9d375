// SPDX-License-Identifier: MIT
// The fixture of the data-file tool's tests: a fresh working directory, the common state reset,
// and running a kmoduli-data command line with its output captured.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "commands.h"
#include "support/test_support.h"
#include "text/cp437.h"

struct ToolRun {
    int status = -1;
    std::string out, err;
};

inline ToolRun runToolLine(const std::vector<std::string>& words) {
    std::vector<const char*> argv{"kmoduli-data"};
    for (const std::string& word : words) argv.push_back(word.c_str());
    std::ostringstream out, err;
    ToolRun run;
    run.status = runTool(static_cast<int>(argv.size()), argv.data(), out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

class ToolTest : public ConsoleTest {
protected:
    TempDir dir;
};
