// SPDX-License-Identifier: MIT
// kmoduli-data seal: source text -> code page 437 content, end marker and checksum, written
// all or nothing.
#include <ostream>

#include "commands.h"
#include "file_io.h"
#include "framing.h"
#include "platform/files.h"
#include "source_text.h"

namespace {

constexpr std::size_t problemsShown = 50;

struct SealOptions {
    bool force = false;
    bool cp437 = false;
    std::string input, output;
};

// False on bad usage.
bool parseSealArguments(const ToolArguments& args, SealOptions& options) {
    std::vector<std::string> operands;
    for (const std::string& arg : args) {
        if (arg == "--force")
            options.force = true;
        else if (arg == "--cp437")
            options.cp437 = true;
        else if (arg.size() > 1 && arg[0] == '-')
            return false;
        else
            operands.push_back(arg);
    }
    if (operands.size() != 2) return false;
    options.input = operands[0];
    options.output = operands[1];
    return true;
}

}  // namespace

// Quiet on success, as the build runs it for every bundled file; check confirms a result.
int runSeal(const ToolArguments& args, std::ostream&, std::ostream& err) {
    SealOptions options;
    if (!parseSealArguments(args, options)) return printToolUsage(err);

    std::string source, error;
    if (!readWholeFile(options.input, source, error)) {
        err << "kmoduli-data: cannot read " << options.input << ": " << error << "\n";
        return toolFailure;
    }
    std::string content;
    std::vector<SourceProblem> problems;
    bool clean =
        options.cp437 ? checkCp437Source(source, problems) : sourceToCp437(source, content, problems);
    if (options.cp437) content = source;
    if (!clean) {
        for (std::size_t i = 0; i < problems.size() && i < problemsShown; ++i)
            err << describeProblem(options.input, problems[i]) << "\n";
        if (problems.size() > problemsShown)
            err << options.input << ": " << problems.size() - problemsShown << " more problems\n";
        err << "kmoduli-data: " << options.output << " not written\n";
        return toolFailure;
    }

    int attributes = fileAttributes(options.output);
    if (attributes >= 0 && (attributes & attrReadOnly) && !options.force) {
        err << "kmoduli-data: " << options.output
            << " is read-only (the program marks every data file it has read); "
               "give --force to replace it\n";
        return toolFailure;
    }
    std::string sealed = sealContent(content);
    if (!replaceFile(options.output, sealed, error)) {
        err << "kmoduli-data: cannot write " << options.output << ": " << error << "\n";
        return toolFailure;
    }
    return toolSuccess;
}
