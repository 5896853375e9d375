// SPDX-License-Identifier: MIT
// kmoduli-data check and show: the framing verdict of data files, and a data file's content
// as UTF-8.
#include <ostream>

#include "commands.h"
#include "file_io.h"
#include "framing.h"
#include "text/cp437.h"

int runCheck(const ToolArguments& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) return printToolUsage(err);
    for (const std::string& arg : args)
        if (arg.size() > 1 && arg[0] == '-') return printToolUsage(err);
    int status = toolSuccess;
    for (const std::string& path : args) {
        std::string bytes, error;
        if (!readWholeFile(path, bytes, error)) {
            out << path << ": cannot read: " << error << "\n";
            status = toolFailure;
            continue;
        }
        FramingReport report = inspectFraming(bytes);
        out << path << ": " << framingVerdict(report) << "\n";
        if (!isOfficial(report)) status = toolFailure;
    }
    return status;
}

int runShow(const ToolArguments& args, std::ostream& out, std::ostream& err) {
    if (args.size() != 1 || (args[0].size() > 1 && args[0][0] == '-')) return printToolUsage(err);
    std::string bytes, error;
    if (!readWholeFile(args[0], bytes, error)) {
        err << "kmoduli-data: cannot read " << args[0] << ": " << error << "\n";
        return toolFailure;
    }
    FramingReport report = inspectFraming(bytes);
    out << cp437ToUtf8(std::string_view(bytes).substr(0, report.contentLength));
    out.flush();
    err << args[0] << ": " << framingVerdict(report) << "\n";
    return isOfficial(report) ? toolSuccess : toolFailure;
}
