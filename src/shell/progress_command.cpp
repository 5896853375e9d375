// SPDX-License-Identifier: MIT
#include "shell/progress_command.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "bank/bank.h"
#include "bank/load_report.h"
#include "history/exam_date.h"
#include "history/history_clock.h"
#include "history/history_file.h"
#include "history/history_keeping.h"
#include "platform/console.h"
#include "platform/scripted_edge.h"
#include "progress/plan_lines.h"
#include "progress/plan_screens.h"
#include "progress/progress_json.h"
#include "progress/readiness_text.h"
#include "text/cp437.h"
#include "text/message.h"
#include "text/plan_texts.h"
#include "text/progress_texts.h"
#include "text/quiz_texts.h"

namespace {

constexpr int progressFailed = 1;

void printLine(const std::string& cp437) { std::printf("%s\n", cp437ToUtf8(cp437).c_str()); }

// The group table of a chosen part: each group's count and its statements by state.
void printPart(const StatementBank& bank, int part, Language language, const ProgressTable& table) {
    const auto figures = countStatementStates(bank, table);
    printLine(partTitle(part, language));
    const BankPart& bp = bank.parts[part];
    for (int g = 0; g < figures[part].groupCount; ++g) {
        const StatementGroup& group = bp.groups[g];
        std::string name = group.title ? std::string(group.title, std::strcspn(group.title, "\r\n"))
                                       : std::string(msgIn(language, groupWord)) + " " +
                                             std::to_string(group.number);
        const StateCounts& c = figures[part].groups[g];
        char line[200];
        std::snprintf(line, sizeof line, "  %02d %-30.30s %4d %4d %4d %4d %4d", group.number < 0 ? 0 : group.number,
                      name.c_str(), c.statements, c.byState[StatementUnseen],
                      c.byState[StatementLearning], c.byState[StatementLearned],
                      c.byState[StatementDue]);
        printLine(line);
    }
}

// The planning pages' lines, in the order of the pages: the forecast and the exam plan, the
// statements missed most often, the latest exams. The exam date's own line is printed above,
// so the forecast page's hint to set one (a key of the screen) is left out.
void printPlan(const StatementBank& bank, const ProgressFigures& figures, Language language) {
    printLine(msgIn(language, forecastHeading));
    printLine(msgIn(language, forecastIntro));
    printLine(forecastDaysText(figures));
    for (const PlanLine& line : examPlanLines(figures))
        if (line.text != msgIn(language, examDateNotSet)) printLine(line.text);
    const WeakestStatements& weakest = figures.plan.weakest;
    printLine(msgIn(language, weakestHeading));
    if (weakest.count == 0) printLine(msgIn(language, weakestNone));
    else printLine(msgIn(language, weakestColumns));
    for (int k = 0; k < weakest.count; ++k) printLine(weakestRowText(bank, figures, k, false));
    const LastExams& recent = figures.plan.recent;
    printLine(msgIn(language, pastExamsHeading));
    if (recent.count == 0) {
        printLine(msgIn(language, noRecentExams));
        return;
    }
    printLine(recentTrendText(language, recent));
    printLine(recentColumnsText(language));
    for (int k = 0; k < recent.count; ++k) printLine(recentExamText(language, recent, k));
}

}  // namespace

bool parseProgressParts(const char* text, ChosenParts& chosen) {
    chosen = ChosenParts{};
    bool seen[partCount] = {};
    for (const char* c = text; *c; ++c) {
        if (*c == ',' && c != text && c[-1] != ',' && c[1] != '\0') continue;
        const int part = *c - '1';
        if (part < 0 || part >= partCount || seen[part]) return false;
        seen[part] = true;
        chosen.parts[chosen.count++] = part;
    }
    return chosen.count > 0;
}

int progressCommand(const BankSettings& settings, const StateSettings& state, Language language, ChosenParts chosen, bool json) {
    if (language == LanguageUnsettled) language = LanguageFinnish;
    // The history read as the program keeps it: one streaming pass, each language's first
    // answers in a few bytes each.
    HistoryKeeping history;
    HistoryLog log;
    ExamDate date;
    const StateLocation location = chooseStateLocation(state);
    if (location.kind == StateInFolder) {
        const std::string path = historyPathIn(location.folder);
        history.path = path;
        log = summaryLogOf(keptHistory(history));
        if (log.status != HistoryRead && log.status != HistoryAbsent) {
            std::fprintf(stderr, "kmoduli: %s is not a history this version can read\n", path.c_str());
            return progressFailed;
        }
        date = readExamDate(examDatePathIn(location.folder));
    }
    // The bank, loaded off screen: a silent edge, no keys.
    g_consoleEdge = defaultConsoleEdge();
    const auto loaded = std::make_unique<StatementBank>();  // large: kept off the stack
    StatementBank& bank = *loaded;
    try {
        loadBank(bank, settings, language, settings.lineWidth, LoadReport{});
    } catch (const ProgramEnded& ended) {
        std::fprintf(stderr, "kmoduli: the statement files cannot be loaded (status %d)\n", ended.status);
        return ended.status;
    }
    if (chosen.count == 0)
        for (int p = 0; p < partCount; ++p)
            if (bank.parts[p].fileLength != -1) chosen.parts[chosen.count++] = p;
    for (int k = 0; k < chosen.count; ++k)
        if (bank.parts[chosen.parts[k]].fileLength == -1) {
            std::fprintf(stderr, "kmoduli: the bank has no part %d\n", chosen.parts[k] + 1);
            return progressFailed;
        }
    if (chosen.count == 0) {
        std::fprintf(stderr, "kmoduli: no statement files\n");
        return progressFailed;
    }
    static ProgressTable table;  // large: kept off the stack
    ProgressFigures figures;
    computeProgressFigures(bank, language, keptLanguage(history.read, language), log, historyNowMs(),
                           date, chosen, bankExamRule(bank), table, figures);
    if (json) {
        std::fputs(progressJson(bank, table, figures).c_str(), stdout);
        return 0;
    }
    printLine(msgIn(language, progressHeading));
    printLine(msgIn(language, progressColumns));
    for (int k = 0; k < chosen.count; ++k) printPart(bank, chosen.parts[k], language, table);
    if (figures.plan.aptitude.weakestCount > 0)
        printLine(msgIn(language, weakestGroupsLine) + weakestGroupShares(bank, figures));
    printLine(readinessHeadlineText(figures, language));
    printLine(readinessExpectedText(figures, language));
    const std::string rule = passRuleText(figures, language);
    if (!rule.empty()) printLine(rule);
    printLine(examDateText(figures, language));
    printLine(predictionCheckText(figures, language));
    printLine(examBrierText(figures, language));
    printPlan(bank, figures, language);
    return 0;
}
