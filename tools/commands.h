// SPDX-License-Identifier: MIT
// The commands of the data-file tool kmoduli-data: seal, check, lint, show and results. Each takes its
// arguments (without the command name), writes to out and err, and returns the exit status.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

inline constexpr int toolSuccess = 0;
inline constexpr int toolFailure = 1;  // a refused input, a file not official, lint errors
inline constexpr int toolUsage = 2;

using ToolArguments = std::vector<std::string>;

int runSeal(const ToolArguments& args, std::ostream& out, std::ostream& err);
int runCheck(const ToolArguments& args, std::ostream& out, std::ostream& err);
int runLint(const ToolArguments& args, std::ostream& out, std::ostream& err);
int runShow(const ToolArguments& args, std::ostream& out, std::ostream& err);
int runResults(const ToolArguments& args, std::ostream& out, std::ostream& err);

// The whole command line: argv[1] names the command.
int runTool(int argc, const char* const* argv, std::ostream& out, std::ostream& err);
// One command line as words (without the program name): its status and both outputs. How the
// tests and the fuzz target run the tool in-process.
struct ToolRun {
    int status = -1;
    std::string out, err;
};
ToolRun runToolWords(const std::vector<std::string>& words);
// The usage text, to err; returns toolUsage.
int printToolUsage(std::ostream& err);
// A usage error: what is wrong in one line, then where the usage is; returns toolUsage.
int usageError(std::ostream& err, const std::string& what);
