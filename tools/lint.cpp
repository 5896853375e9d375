// kmoduli-data lint: what the program's loader makes of a source text or a sealed data file, with
// the errors and warnings an author wants to know about.
#include <algorithm>
#include <cstdio>
#include <ostream>

#include "commands.h"
#include "file_io.h"
#include "framing.h"
#include "lint_analysis.h"
#include "lint_scan.h"
#include "source_text.h"
#include "text/cp437.h"
#include "text/program_state.h"

namespace {

// The content to lint: a sealed file's content, or the source turned into code page 437 with
// a '?' for every character it lacks (each reported).
std::string contentOf(const std::string& bytes, std::vector<LintDiagnostic>& diagnostics, bool& sealed,
                      std::string& framing) {
    FramingReport report = inspectFraming(bytes);
    sealed = report.hasEndMarker;
    if (sealed) {
        framing = framingVerdict(report);
        if (!isOfficial(report))
            diagnostics.push_back(
                LintDiagnostic{0, 0, true, framing + "; the program ends when it reads this file"});
        return bytes.substr(0, report.contentLength);
    }
    std::vector<SourceProblem> problems;
    std::string content;
    sourceToCp437(bytes, content, problems);
    for (const SourceProblem& p : problems)
        diagnostics.push_back(LintDiagnostic{p.line, p.column, true, p.message});
    return content;
}

std::size_t charactersIn(const std::string& utf8) {
    return static_cast<std::size_t>(std::count_if(
        utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string counted(int n, const char* noun) { return std::to_string(n) + " " + noun + (n == 1 ? "" : "s"); }

void printDiagnostic(std::ostream& out, const std::string& file, const LintDiagnostic& d) {
    out << file;
    if (d.line > 0) out << ":" << d.line;
    if (d.column > 0) out << ":" << d.column;
    out << ": " << (d.error ? "error" : "warning") << ": " << d.message << "\n";
}

void printReport(std::ostream& out, const std::string& file, const LintReport& report, bool sealed,
                 const std::string& framing) {
    out << file << ": " << (sealed ? "data file, " + framing : std::string("UTF-8 source")) << "\n";
    out << "identification: \"" << report.identification << "\" (" << charactersIn(report.identification)
        << " characters)\n";
    out << "version: \"" << report.version << "\"\n";
    for (const LintGroup& g : report.groups) {
        char number[8];
        std::snprintf(number, sizeof number, "%02d", g.number);
        out << "group " << number << " (line " << g.line
            << "): " << (g.title.empty() ? std::string("no title") : "\"" + g.title + "\"") << ", "
            << counted(g.statementCount, "statement") << "\n";
    }
    out << "total: " << counted(static_cast<int>(report.groups.size()), "group") << ", "
        << counted(report.statementCount, "statement") << ", "
        << counted(report.explanationCount, "explanation");
    if (report.rejectedExplanations > 0) out << " (" << report.rejectedExplanations << " rejected)";
    out << "\n";
    for (const LintDiagnostic& d : report.diagnostics) printDiagnostic(out, file, d);
    out << file << ": " << counted(lintErrorCount(report), "error") << ", "
        << counted(lintWarningCount(report), "warning") << "\n";
}

}  // namespace

int runLint(const ToolArguments& args, std::ostream& out, std::ostream& err) {
    if (args.size() != 1 || (args[0].size() > 1 && args[0][0] == '-')) return printToolUsage(err);
    const std::string& file = args[0];
    std::string bytes, error;
    if (!readWholeFile(file, bytes, error)) {
        err << "kmoduli-data: cannot read " << file << ": " << error << "\n";
        return toolFailure;
    }
    std::vector<LintDiagnostic> framingAndText;
    bool sealed = false;
    std::string framing;
    std::string content = contentOf(bytes, framingAndText, sealed, framing);

    ScannedFile scan;
    if (!scanContent(content, ProgramState{}.statementLineWidth, scan, error)) {
        err << "kmoduli-data: cannot lint " << file << ": " << error << "\n";
        return toolFailure;
    }
    LintReport report = analyseScan(scan, content);
    if (!report.disagreement.empty()) {
        err << "kmoduli-data: lint and the program's loader disagree about " << report.disagreement << " in "
            << file << "\n";
        return toolFailure;
    }
    report.diagnostics.insert(report.diagnostics.begin(), framingAndText.begin(), framingAndText.end());
    std::stable_sort(report.diagnostics.begin(), report.diagnostics.end(),
                     [](const LintDiagnostic& a, const LintDiagnostic& b) { return a.line < b.line; });
    printReport(out, file, report, sealed, framing);
    return lintErrorCount(report) == 0 ? toolSuccess : toolFailure;
}
