// SPDX-License-Identifier: MIT
// What the loader decided about a scanned file's items (groups, titles, explanations, limits),
// and the checks of lines, words, hyphens and quotas.
#include "lint_analysis.h"

#include <algorithm>
#include <map>

#include "bank/assembly.h"
#include "bank/bank.h"
#include "bank/load_screen.h"
#include "quiz/exam_quotas.h"
#include "quiz/grading.h"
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
    const LintTarget& target;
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

std::string ordinal(int n) {
    const char* suffix = n == 1 ? "st" : n == 2 ? "nd" : n == 3 ? "rd" : "th";
    return std::to_string(n) + suffix;
}

std::string counted(int n, const char* noun) { return std::to_string(n) + " " + noun + (n == 1 ? "" : "s"); }

std::string partName(int part) { return "part " + std::to_string(part + 1); }

std::string referenceText(int group, int number) { return referenceNumber(group, number).text; }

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

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isWhite(char c) { return c == ' ' || (c >= 0x09 && c <= 0x0D); }
bool isSign(char c) { return c == '+' || c == '-' || c == '*' || c == '!'; }

// Why a line that is no item head looks like one, or "" when it does not: a number of 4 or 6
// digits in the place of the 5 of a head, or 5 digits with the sign glued to them.
std::string headLikeReason(std::string_view text) {
    std::size_t digits = 0;
    while (digits < text.size() && isDigit(text[digits])) ++digits;
    std::size_t i = digits;
    auto at = [&](std::size_t k) { return k < text.size() ? text[k] : '\0'; };
    while (at(i) == 'T' || at(i) == 'P' || at(i) == 'Y') ++i;
    if (digits == 5) return isSign(at(i)) ? "no white space between its 5 digits and the sign" : "";
    if (digits != 4 && digits != 6) return "";
    if (!isWhite(at(i))) return "";
    while (isWhite(at(i))) ++i;
    return isSign(at(i)) ? "its number has " + std::to_string(digits) + " digits, not 5" : "";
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
        if (line.sign == ' ') {
            std::string reason = headLikeReason(line.text);
            if (!reason.empty())
                walk.add(line.number, false,
                         "line looks like an item head but is not one (" + reason + "): " +
                             (itemSeen ? "it continues the item before" : "it is skipped"));
        }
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

// The load screen's column shows a title's first width - 5 characters; the results screen's line
// for the group is the title's first display line, ": " and the grade, in a block of 40 columns.
void checkTitle(Walk& walk, const std::string& stored, int line) {
    std::vector<int> parts;
    if (walk.target.part >= 0)
        parts.push_back(walk.target.part);
    else
        parts = {0, 1, 2};
    std::map<int, std::vector<int>> cutIn;  // characters shown -> the parts whose column cuts it
    for (int p : parts) {
        const int shown = partColumnWidth(p) - 5;
        if (static_cast<int>(stored.size()) > shown) cutIn[shown].push_back(p);
    }
    if (!cutIn.empty()) {
        std::string where;
        for (const auto& [shown, cutParts] : cutIn) {
            std::string names;
            for (std::size_t k = 0; k < cutParts.size(); ++k)
                names += (k == 0 ? "" : k + 1 == cutParts.size() ? " and " : ", ") + std::to_string(cutParts[k] + 1);
            where += (where.empty() ? "" : ", ") + std::to_string(shown) + " in the column of part" +
                     (cutParts.size() > 1 ? "s " : " ") + names + " (" +
                     quoted(std::string_view(stored).substr(0, static_cast<std::size_t>(shown))) + ")";
        }
        walk.add(line, false,
                 "group title of " + std::to_string(stored.size()) +
                     " characters is cut on the load screen: it shows only the first " + where);
    }

    const std::string label = stored.substr(0, stored.find_first_of("\r\n"));
    const int written = static_cast<int>(label.size());
    std::vector<Language> languages;
    if (isSettled(walk.target.language))
        languages.push_back(walk.target.language);
    else
        languages.assign(allLanguages.begin(), allLanguages.end());
    std::string widest;
    for (Language language : languages) {
        for (int correct = 0; correct <= 10; ++correct) {
            std::string grade = gradeText(language, resultsBlockWidth - 2 - written, correct, 10);
            if (grade.size() > widest.size()) widest = grade;
        }
    }
    const int needed = written + 2 + static_cast<int>(widest.size());
    if (needed > resultsBlockWidth)
        walk.add(line, false,
                 "group title of " + std::to_string(written) +
                     " characters is too long for the results screen: the line " + quoted(label + ": " + widest) +
                     " takes " + std::to_string(needed) + " columns of the part's block of " +
                     std::to_string(resultsBlockWidth));
}

// The loader's decisions as the report tells them: groups, titles, rejected explanations and
// limits, with the line each was taken on.
void takeDecisions(Walk& walk) {
    LintReport& report = walk.report;
    const LoadedPart& loaded = walk.scan.loaded;
    const char* rejectedAfter = "no statement";
    std::map<int, int> references;  // reference number -> line
    std::vector<std::pair<std::size_t, int>> titles;  // group index -> line of its title
    for (const LoadDecision& d : loaded.decisions) {
        switch (d.kind) {
            case DecidedGroupBegun:
                for (const LintGroup& earlier : report.groups)
                    if (earlier.number == d.group) {
                        walk.add(d.line, false,
                                 "group " + referenceText(d.group, 0).substr(0, 2) + " begins again (first on line " +
                                     std::to_string(earlier.line) + ")");
                        break;
                    }
                report.groups.push_back(LintGroup{d.group, "", d.line, 0});
                break;
            case DecidedTitleTaken:
                if (!report.groups.empty()) titles.emplace_back(report.groups.size() - 1, d.line);
                rejectedAfter = "a group title";
                break;
            case DecidedTitleIgnored:
                walk.add(d.line, false,
                         "group title ignored: group " + referenceText(d.group, 0).substr(0, 2) +
                             " is already in progress");
                rejectedAfter = "a group title";
                break;
            case DecidedStatement: {
                ++report.statementCount;
                if (!report.groups.empty()) ++report.groups.back().statementCount;
                report.statements.push_back(LintStatement{d.group, d.number, d.sign, d.line});
                auto [seen, fresh] = references.emplace(d.group * 1000 + d.number, d.line);
                if (!fresh)
                    walk.add(d.line, false,
                             "reference number " + referenceText(d.group, d.number) + " again (first on line " +
                                 std::to_string(seen->second) + ")");
                break;
            }
            case DecidedExplanation:
                ++report.explanationCount;
                rejectedAfter = "another explanation";
                break;
            case DecidedExplanationRejected:
                walk.add(d.line, true, std::string("explanation rejected: it follows ") + rejectedAfter);
                ++report.rejectedExplanations;
                rejectedAfter = "a rejected explanation";
                break;
            case DecidedGroupsFull:
                walk.add(d.line, true,
                         "a 10th group begins here: the program keeps 9 groups and drops the rest of the file");
                break;
            case DecidedLimitReached:
                walk.add(d.line, true,
                         "more than 3000 statements (the limit of the three files of a language together): the "
                         "program drops this one and the rest of the file");
                break;
            case DecidedStoreFull:
                if (d.line == 0)
                    walk.add(0, true, "the part's text store is full before the first item: the program loses the file");
                else
                    walk.add(d.line, true,
                             "the part's text store fills within this item: the program cuts its text and drops the "
                             "rest of the file");
                break;
            case DecidedStoreFullAtHead:
                walk.add(d.line, true,
                         "the part's text store is full here: the program drops this item and the rest of the file");
                break;
        }
    }
    // Titles as the loader stored them (their text follows their head).
    for (const auto& [index, line] : titles) {
        if (index >= loaded.groups.size()) continue;
        const std::string& stored = loaded.groups[index].title;
        std::string title = stored;
        std::replace(title.begin(), title.end(), '\n', ' ');
        title.erase(std::remove(title.begin(), title.end(), '\r'), title.end());
        report.groups[index].title = utf8(title);
        checkTitle(walk, stored, line);
    }
    const bool anyItem = std::any_of(walk.scan.lines.begin(), walk.scan.lines.end(), isItemHead);
    if (!anyItem) walk.add(0, false, "the file holds no items");
}

// A drawn exam takes from each group its quota by the group's position in the file (the first
// part's third group and later have a quota of 0): groups smaller than their quota, groups never
// examined, and quotas that find no group.
void checkQuotas(Walk& walk) {
    if (walk.target.part < 0) return;
    const int part = walk.target.part;
    const auto& quotas = (walk.target.quotas ? *walk.target.quotas : examGroupQuotas)[static_cast<std::size_t>(part)];
    const std::vector<LintGroup>& groups = walk.report.groups;
    int full = 0, taken = 0;
    for (std::size_t g = 0; g < quotas.size(); ++g) {
        full += quotas[g];
        if (g < groups.size()) taken += std::min(quotas[g], groups[g].statementCount);
    }
    const std::string drawn =
        "a drawn exam of " + partName(part) + " takes " + counted(taken, "statement") + ", not " + std::to_string(full);
    for (std::size_t g = 0; g < groups.size() && g < quotas.size(); ++g) {
        const LintGroup& group = groups[g];
        const std::string which = "group " + referenceText(group.number < 0 ? 0 : group.number, 0).substr(0, 2) +
                                  ", the " + ordinal(static_cast<int>(g) + 1) + " group of " + partName(part);
        if (quotas[g] == 0)
            walk.add(group.line, false,
                     which + ", has an exam quota of 0: a drawn exam never takes its " +
                         counted(group.statementCount, "statement"));
        else if (group.statementCount < quotas[g])
            walk.add(group.line, false,
                     which + ", has " + counted(group.statementCount, "statement") +
                         ", fewer than its exam quota of " + std::to_string(quotas[g]) + ": " + drawn);
    }
    std::string unused;
    std::size_t firstUnused = 0, lastUnused = 0;
    for (std::size_t g = groups.size(); g < quotas.size(); ++g)
        if (quotas[g] > 0) {
            if (unused.empty()) firstUnused = g;
            lastUnused = g;
            unused += (unused.empty() ? "" : ", ") + std::to_string(quotas[g]);
        }
    if (!unused.empty()) {
        std::string which = firstUnused == lastUnused
                                ? "of its " + ordinal(static_cast<int>(firstUnused) + 1) + " group (" + unused + ")"
                                : "of its " + ordinal(static_cast<int>(firstUnused) + 1) + " to " +
                                      ordinal(static_cast<int>(lastUnused) + 1) + " groups (" + unused + ")";
        const bool one = firstUnused == lastUnused;
        walk.add(0, false,
                 "the file has " + counted(static_cast<int>(groups.size()), "group") + ": the exam quota" +
                     (one ? " " : "s ") + which + (one ? " finds" : " find") + " no group, and " + drawn);
    }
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

LintReport analyseScan(const ScannedFile& scan, std::string_view content, const LintTarget& target) {
    LintReport report;
    Walk walk{scan, report, target, {}};
    checkFirstLine(walk, content);
    checkLines(walk, rawLinesOf(content));
    // The hyphen check needs every head paired with its display lines.
    if (pairItems(walk)) checkHyphens(walk);
    takeDecisions(walk);
    checkQuotas(walk);
    std::stable_sort(report.diagnostics.begin(), report.diagnostics.end(),
                     [](const LintDiagnostic& a, const LintDiagnostic& b) { return a.line < b.line; });
    return report;
}

void compareLanguages(const LintReport& first, const std::string& firstName, LintReport& second) {
    const std::vector<LintStatement>& a = first.statements;
    const std::vector<LintStatement>& b = second.statements;
    const char* consequence = ": a paper exam's copy in the other language shows another statement in this place";
    const char* countConsequence = ": a paper exam's copy in the other language can show other statements";
    auto lineNote = [](const LintStatement& s) { return s.line > 0 ? " (line " + std::to_string(s.line) + ")" : ""; };
    // The copy prints the statements by their places: every place that holds another statement.
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i)
        if (a[i].group != b[i].group || a[i].number != b[i].number)
            second.diagnostics.push_back(LintDiagnostic{
                b[i].line, 0, false,
                "statement " + std::to_string(i + 1) + " of the file is " + referenceText(b[i].group, b[i].number) +
                    " here but " + referenceText(a[i].group, a[i].number) + " in " + firstName + lineNote(a[i]) +
                    consequence});
    if (a.size() != b.size())
        second.diagnostics.push_back(LintDiagnostic{
            common < b.size() ? b[common].line : 0, 0, false,
            firstName + " has " + counted(static_cast<int>(a.size()), "statement") + ", this file " +
                std::to_string(b.size()) + countConsequence});
    // A statement true in one language and false in the other: the copy's exam grades the
    // opposite answer.
    std::map<int, const LintStatement*> signs;
    for (const LintStatement& s : a) signs.emplace(s.group * 1000 + s.number, &s);
    for (const LintStatement& s : b) {
        const auto found = signs.find(s.group * 1000 + s.number);
        if (found == signs.end() || found->second->sign == s.sign) continue;
        second.diagnostics.push_back(LintDiagnostic{
            s.line, 0, true,
            "statement " + referenceText(s.group, s.number) + " is " + s.sign + " here but " + found->second->sign +
                " in " + firstName + lineNote(*found->second) + ": the two languages give it opposite correct answers"});
    }
    std::stable_sort(second.diagnostics.begin(), second.diagnostics.end(),
                     [](const LintDiagnostic& x, const LintDiagnostic& y) { return x.line < y.line; });
}

int lintErrorCount(const LintReport& report) {
    return static_cast<int>(std::count_if(report.diagnostics.begin(), report.diagnostics.end(),
                                          [](const LintDiagnostic& d) { return d.error; }));
}

