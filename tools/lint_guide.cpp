// SPDX-License-Identifier: MIT
// The walk over a guide's lines with the rules by which the viewer pages and stores them.
#include "lint_guide.h"

#include <algorithm>
#include <cstring>

#include "guide/guide.h"
#include "text/cp437.h"

namespace {

// Cuts a guide's content into lines, then works out by its own arithmetic how they fall into pages
// and how many bytes they take. The walk goes through the lines in order and carries the line
// count of the last page and the bytes used so far; these decide where a page begins and from
// where lines are dropped. Its page starts reach the report only when its page counts and byte
// total both equal those of the loaded guide.
struct GuideLine {
    int number = 0;    // line in the file, from 1; the pieces of a line cut by form feeds share it
    std::string text;  // without carriage returns, whole
};

// The lines as the reader's readLine gives them: ended by a line feed, a form feed or the end.
std::vector<GuideLine> guideLines(std::string_view content) {
    std::vector<GuideLine> lines;
    GuideLine line{1, ""};
    bool stored = false;
    for (char c : content) {
        if (c == '\n' || c == '\f') {
            lines.push_back(line);
            line.text.clear();
            stored = false;
            if (c == '\n') ++line.number;
        } else if (c != '\r') {
            line.text += c;
            stored = true;
        }
    }
    // An unended last line counts only if it holds something other than carriage returns: "a\nb"
    // gives two lines, "a\n" one.
    if (stored) lines.push_back(line);
    return lines;
}

std::string quoted(std::string_view cp437) { return "\"" + cp437ToUtf8(cp437) + "\""; }

}  // namespace

GuideReport analyseGuide(std::string_view content, const LoadedGuide& loaded) {
    GuideReport report;
    auto add = [&report](int line, bool error, std::string message) {
        report.diagnostics.push_back(LintDiagnostic{line, 0, error, std::move(message)});
    };
    const std::vector<GuideLine> lines = guideLines(content);
    std::vector<int> pageLines{0}, pageStart{lines.empty() ? 0 : 1};
    int used = 0;
    bool stopped = false;
    for (const GuideLine& line : lines) {
        if (line.text.size() > static_cast<std::size_t>(guideLineLimit))
            add(line.number, true,
                "line of " + std::to_string(line.text.size()) + " characters: the guide shows the first " +
                    std::to_string(guideLineLimit) + " and drops " +
                    quoted(std::string_view(line.text).substr(guideLineLimit)));
        if (stopped) continue;
        const std::string kept = line.text.substr(0, guideLineLimit);
        const bool pageBreak = !kept.empty() && kept[0] == '*';
        // An asterisk on a line that follows a full page opens one new page, not two, since both
        // causes meet in this test.
        if (pageBreak || pageLines.back() == guidePageLines) {
            if (pageLines.size() >= static_cast<std::size_t>(guidePageLimit)) {
                add(line.number, true,
                    "a " + std::to_string(guidePageLimit + 1) + "th page begins here: the guide keeps " +
                        std::to_string(guidePageLimit) + " pages and drops this line and the rest");
                stopped = true;
                continue;
            }
            if (!pageBreak)
                add(line.number, false,
                    "page " + std::to_string(pageLines.size()) + " is full after " + std::to_string(guidePageLines) +
                        " lines: this line begins page " + std::to_string(pageLines.size() + 1) +
                        " without a page break (a line beginning with \"*\")");
            pageLines.push_back(0);
            pageStart.push_back(line.number);
        }
        // Shown without the asterisks of a page break, and up to a NUL byte.
        std::size_t from = pageBreak ? kept.find_first_not_of('*') : 0;
        // A line of asterisks alone is kept as an empty line: it takes one byte of the store and
        // one line of its page.
        if (from == std::string::npos) from = kept.size();
        const std::size_t stored = std::strlen(kept.c_str() + from);
        // The extra byte is the NUL that ends each stored line, so 10 characters take 11 bytes. A
        // line that fills the store exactly is still kept.
        if (used + static_cast<int>(stored) + 1 > guideStoreSize) {
            add(line.number, true,
                "the guide store of " + std::to_string(guideStoreSize) +
                    " bytes is full: the guide drops this line and the rest");
            stopped = true;
            continue;
        }
        used += static_cast<int>(stored) + 1;
        ++pageLines.back();
    }
    // The last page has no lines when the line that opened it did not fit in the store, or when
    // the content has no lines.
    if (pageLines.back() == 0) {
        pageLines.pop_back();
        pageStart.pop_back();
    }
    if (lines.empty())
        add(0, false, "the guide is empty: the viewer shows one empty page");
    else if (!lines.front().text.empty() && lines.front().text[0] == '*')
        add(1, false, "the guide begins with a page break (\"*\"): its first page is empty");

    report.pageLines = loaded.pageLines;
    report.storeUsed = loaded.storeUsed;
    if (pageLines == loaded.pageLines && used == loaded.storeUsed) {
        report.pageStart = pageStart;
    } else {
        // The walk's line numbers belong to its own pages, so on a difference each page the viewer
        // kept gets 0, not known.
        report.pageStart.assign(loaded.pageLines.size(), 0);
        report.disagreement = "the pages";
    }
    // The notes on the guide's beginning are added last but belong first. A stable sort keeps
    // several findings on one line in the order they were made.
    std::stable_sort(report.diagnostics.begin(), report.diagnostics.end(),
                     [](const LintDiagnostic& a, const LintDiagnostic& b) { return a.line < b.line; });
    return report;
}
