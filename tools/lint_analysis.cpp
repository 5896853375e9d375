// The walk over the items of a scanned file, with the rules by which the loader groups them, and
// the checks of lines, words, hyphens and limits.
#include "lint_analysis.h"

#include <algorithm>
#include <map>

#include "bank/assembly.h"
#include "bank/bank.h"
#include "text/cp437.h"

namespace {

constexpr std::size_t versionMax = 20;
constexpr std::size_t identificationReadBack = 24;  // what a reference file's part line holds
constexpr std::size_t firstLineCounted = 30;

std::string utf8(std::string_view cp437) { return cp437ToUtf8(cp437); }
std::string quoted(std::string_view cp437) { return "\"" + utf8(cp437) + "\""; }

struct Item {
    std::size_t line;          // index in scan.lines of its head
    std::size_t firstDisplay;  // index in scan.display of its first display line
    std::size_t displayEnd;    // one past its last display line
};

struct Walk {
    const ScannedFile& scan;
    LintReport& report;
    std::vector<Item> items;

    void add(int line, bool error, std::string message) {
        report.diagnostics.push_back(LintDiagnostic{line, 0, error, std::move(message)});
    }
    int lineNumber(const Item& item) const { return scan.lines[item.line].number; }
    std::string displayText(const Item& item, const char* separator) const {
        std::string text;
        for (std::size_t d = item.firstDisplay; d < item.displayEnd; ++d)
            text += (d == item.firstDisplay ? "" : separator) + scan.display[d].text;
        return text;
    }
};

bool isItemHead(const ScannedLine& line) {
    return line.sign != ' ' && line.sign != '\xFF' && !line.text.empty();
}

// Pairs every item head with the display lines that the assembly made of it.
bool pairItems(Walk& walk) {
    std::vector<std::size_t> heads, begins;
    for (std::size_t i = 0; i < walk.scan.lines.size(); ++i)
        if (isItemHead(walk.scan.lines[i])) heads.push_back(i);
    for (std::size_t d = 0; d < walk.scan.display.size(); ++d)
        if (walk.scan.display[d].sign != ' ') begins.push_back(d);
    if (heads.size() != begins.size()) return false;
    for (std::size_t k = 0; k < heads.size(); ++k) {
        std::size_t end = k + 1 < begins.size() ? begins[k + 1] : walk.scan.display.size();
        walk.items.push_back(Item{heads[k], begins[k], end});
        const ScannedDisplayLine& d = walk.scan.display[begins[k]];
        const ScannedLine& l = walk.scan.lines[heads[k]];
        if (d.sign != l.sign || (l.sign != '!' && (d.group != l.group || d.number != l.statement)))
            return false;
    }
    return true;
}

void checkFirstLine(Walk& walk, std::string_view content) {
    LintReport& report = walk.report;
    std::string_view line1 = content.substr(0, std::min(content.find_first_of("\n\f"), content.size()));
    std::size_t counted =
        static_cast<std::size_t>(std::count_if(line1.begin(), line1.end(), [](char c) { return c != '\r'; }));
    if (counted > firstLineCounted) {
        std::string kept;
        for (char c : line1)
            if (c != '\r') kept += c;
        walk.add(1, false,
                 "line 1 has " + std::to_string(counted) +
                     " characters; the program reads only the first 30 and skips " +
                     quoted(std::string_view(kept).substr(firstLineCounted)));
    }
    const std::string& kept = walk.scan.identificationLine;
    std::size_t quote = kept.find('"');
    std::string identification = kept.substr(0, quote);
    std::string version = quote == std::string::npos ? "" : kept.substr(quote + 1);
    if (identification.empty())
        walk.add(1, false, "the identification is empty");
    else if (identification.size() > identificationReadBack)
        walk.add(
            1, false,
            "identification of " + std::to_string(identification.size()) +
                " characters: reference files of this bank cannot be read back (a part line holds the file "
                "name, a blank and at most 24 characters)");
    if (version.size() > versionMax)
        walk.add(1, true,
                 "version of " + std::to_string(version.size()) +
                     " characters; the program keeps the first 20: " + quoted(version.substr(0, versionMax)));
    report.identification = utf8(walk.scan.loaded.identification);
    report.version = utf8(walk.scan.loaded.version);
}

// Over-long lines, lines before the first item, heads without text, and words too long.
void checkLines(Walk& walk, const std::vector<std::string>& rawLines) {
    bool itemSeen = false, skippedReported = false;
    for (const ScannedLine& line : walk.scan.lines) {
        if (line.cut) {
            std::string_view raw;
            if (line.number - 1 < static_cast<int>(rawLines.size()))
                raw = rawLines[static_cast<std::size_t>(line.number - 1)];
            if (line.number == 1) raw = raw.substr(std::min(raw.find('\f') + 1, raw.size()));
            walk.add(line.number, true,
                     "line of " + std::to_string(raw.size()) +
                         " characters: the program keeps 200 and loses " +
                         quoted(raw.substr(std::min<std::size_t>(sourceLineMax, raw.size()))));
        }
        if (line.sign != ' ' && line.sign != '\xFF' && line.text.empty()) {
            walk.add(
                line.number, false,
                "item head without text: it begins no item, and the lines after it continue the item before");
            continue;
        }
        if (isItemHead(line)) itemSeen = true;
        if (line.text.empty()) continue;
        if (!itemSeen) {
            if (!skippedReported) walk.add(line.number, false, "text before the first item head is skipped");
            skippedReported = true;
            continue;
        }
        bool statementStart = line.sign == '+' || line.sign == '-';
        std::size_t start = 0;
        while (start < line.text.size()) {
            std::size_t end = std::min(line.text.find(' ', start), line.text.size());
            std::size_t length = end - start;
            bool firstOfStatement = statementStart && start == 0;
            int room = firstOfStatement ? walk.scan.statementFirstRoom : walk.scan.room;
            if (length > static_cast<std::size_t>(room))
                walk.add(line.number, true,
                         "word of " + std::to_string(length) + " characters is longer than the " +
                             std::to_string(room) +
                             (firstOfStatement ? " of a statement's first display line: "
                                               : " of a display line: ") +
                             quoted(std::string_view(line.text).substr(start, length)) +
                             "; the program breaks it");
            start = end + 1;
        }
    }
}

// Whether word occurs in text between blanks or line ends.
bool holdsWord(const std::string& text, const std::string& word) {
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
        bool startOk = at == 0 || text[at - 1] == ' ' || text[at - 1] == '\n';
        std::size_t end = at + word.size();
        bool endOk = end == text.size() || text[end] == ' ' || text[end] == '\n';
        if (startOk && endOk) return true;
    }
    return false;
}

// Every line-end hyphen that the join rule removes, with the word it makes.
void checkHyphens(Walk& walk) {
    const std::vector<ScannedLine>& lines = walk.scan.lines;
    std::size_t item = 0;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        while (item + 1 < walk.items.size() && walk.items[item + 1].line <= k) ++item;
        const std::string& text = lines[k].text;
        if (walk.items.empty() || walk.items[item].line > k || text.size() < 2 || text.back() != '-')
            continue;
        std::size_t m = k + 1;
        while (m < lines.size() && lines[m].text.empty()) ++m;
        if (m == lines.size() || lines[m].sign != ' ') continue;
        const std::string& next = lines[m].text;
        if (!hyphenDropped(static_cast<unsigned char>(text[text.size() - 2]),
                           static_cast<unsigned char>(next[0])))
            continue;
        std::string before = text.substr(text.rfind(' ') == std::string::npos ? 0 : text.rfind(' ') + 1);
        std::string after = next.substr(0, next.find(' '));
        std::string joined = before.substr(0, before.size() - 1) + after;
        if (!holdsWord(walk.displayText(walk.items[item], "\n"), joined))
            continue;  // broken at a display line end
        walk.add(lines[k].number, false,
                 "line-end hyphen dropped: " + quoted(before) + " and " + quoted(after) + " become " +
                     quoted(joined));
    }
}

// The loader's grouping of the items, with rejected explanations, ignored titles and limits.
void walkItems(Walk& walk) {
    LintReport& report = walk.report;
    int groupInProgress = -1;
    char current = ' ';  // the sign of the item being stored; ' ' while nothing is stored
    const char* rejectedAfter = "no statement";
    std::map<int, int> references;  // reference number -> line
    auto openGroup = [&](int number, int line) {
        if (groupInProgress != -1 && report.groups.size() >= static_cast<std::size_t>(maxGroups)) {
            walk.add(line, true,
                     "a 10th group begins here: the program keeps 9 groups and drops the rest of the file");
            return false;
        }
        for (const LintGroup& earlier : report.groups)
            if (earlier.number == number) {
                walk.add(line, false,
                         "group " + std::string(referenceNumber(number, 0).text).substr(0, 2) +
                             " begins again (first on line " + std::to_string(earlier.line) + ")");
                break;
            }
        groupInProgress = number;
        report.groups.push_back(LintGroup{number, "", line, 0});
        return true;
    };
    for (const Item& item : walk.items) {
        const ScannedLine& head = walk.scan.lines[item.line];
        int line = walk.lineNumber(item);
        if (head.sign == '!') {
            if (current == '+' || current == '-') {
                ++report.explanationCount;
                current = '!';
                rejectedAfter = "another explanation";
            } else {
                walk.add(line, true, std::string("explanation rejected: it follows ") + rejectedAfter);
                ++report.rejectedExplanations;
                current = ' ';
                rejectedAfter = "a rejected explanation";
            }
            continue;
        }
        if (head.sign == '*') {
            if (head.group != groupInProgress) {
                if (!openGroup(head.group, line)) return;
                report.groups.back().title = utf8(walk.displayText(item, " "));
            } else {
                walk.add(line, false,
                         "group title ignored: group " + std::string(referenceNumber(head.group, 0).text).substr(0, 2) +
                             " is already in progress");
            }
            current = '*';
            rejectedAfter = "a group title";
            continue;
        }
        if (head.group != groupInProgress && !openGroup(head.group, line)) return;
        if (report.statementCount >= maxStatements) {
            walk.add(line, true,
                     "more than 3000 statements (the limit of the three files of a language together): the "
                     "program drops this one and the rest of the file");
            return;
        }
        ++report.statementCount;
        ++report.groups.back().statementCount;
        current = head.sign;
        int reference = head.group * 1000 + head.statement;
        auto [seen, fresh] = references.emplace(reference, line);
        if (!fresh)
            walk.add(line, false,
                     std::string("reference number ") + referenceNumber(head.group, head.statement).text +
                         " again (first on line " + std::to_string(seen->second) + ")");
    }
    if (walk.items.empty()) walk.add(0, false, "the file holds no items");
}

// The walk and loadBank must tell the same story.
std::string compareWithLoader(const LintReport& report, const LoadedPart& loaded) {
    std::vector<LoadedGroup> expected;
    for (const LintGroup& g : report.groups) expected.push_back(LoadedGroup{g.number, "", g.statementCount});
    if (expected.empty()) expected.push_back(LoadedGroup{-1, "", 0});
    if (expected.size() != loaded.groups.size()) return "the number of groups";
    for (std::size_t g = 0; g < expected.size(); ++g) {
        if (expected[g].number != loaded.groups[g].number)
            return "the number of group " + std::to_string(g + 1);
        if (expected[g].statementCount != loaded.groups[g].statementCount)
            return "the statement count of group " + std::to_string(g + 1);
        std::string title = g < report.groups.size() ? report.groups[g].title : "";
        if (title != utf8(loaded.groups[g].title)) return "the title of group " + std::to_string(g + 1);
    }
    if (report.statementCount != loaded.statementCount) return "the statement count";
    if (report.explanationCount != loaded.explanationCount) return "the explanation count";
    return "";
}

std::vector<std::string> rawLinesOf(std::string_view content) {
    std::vector<std::string> lines(1);
    for (char c : content) {
        if (c == '\n')
            lines.emplace_back();
        else if (c != '\r')
            lines.back() += c;
    }
    return lines;
}

}  // namespace

LintReport analyseScan(const ScannedFile& scan, std::string_view content) {
    LintReport report;
    Walk walk{scan, report, {}};
    if (!pairItems(walk)) {
        report.disagreement = "the item heads and the display lines";
        return report;
    }
    checkFirstLine(walk, content);
    checkLines(walk, rawLinesOf(content));
    checkHyphens(walk);
    walkItems(walk);
    bool cut = std::any_of(scan.lines.begin(), scan.lines.end(), [](const ScannedLine& l) { return l.cut; });
    if (scan.loaded.textLost && !cut)
        walk.add(0, true, "the part's text store is full: the program loses the rest of the file");
    report.disagreement = compareWithLoader(report, scan.loaded);
    std::stable_sort(report.diagnostics.begin(), report.diagnostics.end(),
                     [](const LintDiagnostic& a, const LintDiagnostic& b) { return a.line < b.line; });
    return report;
}

int lintErrorCount(const LintReport& report) {
    return static_cast<int>(std::count_if(report.diagnostics.begin(), report.diagnostics.end(),
                                          [](const LintDiagnostic& d) { return d.error; }));
}

int lintWarningCount(const LintReport& report) {
    return static_cast<int>(report.diagnostics.size()) - lintErrorCount(report);
}
