// SPDX-License-Identifier: MIT
#include "progress/plan_screens.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "bank/bank.h"
#include "platform/console.h"
#include "progress/plan_lines.h"
#include "progress/progress_figures.h"
#include "progress/progress_rows.h"
#include "progress/readiness_text.h"
#include "text/history_texts.h"
#include "text/plan_texts.h"
#include "text/progress_texts.h"
#include "text/quiz_texts.h"
#include "ui/key_hint.h"
#include "ui/screen.h"

namespace {

constexpr int forecastColumnWidth = 8;
constexpr int forecastBarRows = 6;   // rows 5-10
constexpr int forecastBarTop = 5;
constexpr int weakestFirstRow = 4;
constexpr int recentFirstRow = 4;

std::string formatted(const char* format, auto... values) {
    char line[256];
    std::snprintf(line, sizeof line, format, values...);
    return line;
}

int groupNumber(const StatementBank& bank, int part, int group) {
    return std::max<int>(0, bank.parts[part].groups[group].number);
}

// A cell centred in a column of the forecast.
std::string centred(const std::string& text, int width) {
    const int left = std::max(0, (width - static_cast<int>(text.size())) / 2);
    std::string cell(static_cast<std::size_t>(left), ' ');
    cell += text;
    cell.resize(static_cast<std::size_t>(width), ' ');
    return cell;
}

// Each day's count as a column of blocks, half blocks for the half steps, scaled to the largest.
void writeForecastBars(Language language, const Forecast& f) {
    const int largest = std::max(1, *std::max_element(f.due.begin(), f.due.end()));
    for (int r = 0; r < forecastBarRows; ++r) {
        std::string line;
        const int fromBottom = forecastBarRows - 1 - r;  // 0 is the lowest row
        for (int d = 0; d < forecastDayCount; ++d) {
            const int halves = (f.due[d] * 2 * forecastBarRows + largest - 1) / largest;  // rounded up
            const char cell = halves >= 2 * (fromBottom + 1) ? '\xDB' : halves == 2 * fromBottom + 1 ? '\xDC' : ' ';
            line += centred(std::string(4, cell), forecastColumnWidth);
        }
        writeProgressRow(forecastBarTop + r, line.c_str(), Cyan);
    }
    std::string counts, labels;
    for (int d = 0; d < forecastDayCount; ++d) {
        counts += centred(std::to_string(f.due[d]), forecastColumnWidth);
        labels += centred(msg(forecastDayLabels[d], language), forecastColumnWidth);
    }
    writeProgressRow(forecastBarTop + forecastBarRows, counts.c_str(), White);
    writeProgressRow(forecastBarTop + forecastBarRows + 1, labels.c_str(), LightGrey);
}

}  // namespace

std::string aptitudeCells(const GroupAptitude& a) {
    const int seen = std::max(0, percentShare(a.seen, a.statements));
    const int right = percentShare(a.right, a.answers);
    // Eight cells: the row has no more room, so the percent signs are in the legend.
    return right < 0 ? formatted(" %3d   -", seen) : formatted(" %3d %3d", seen, right);
}

std::string weakestGroupNumbers(const StatementBank& bank, const ProgressFigures& figures) {
    std::string text;
    const Aptitude& a = figures.plan.aptitude;
    for (int k = 0; k < a.weakestCount; ++k)
        text += formatted(" %02d", groupNumber(bank, a.weakest[k].part, a.weakest[k].group));
    return text;
}

std::string weakestGroupShares(const StatementBank& bank, const ProgressFigures& figures) {
    std::string text;
    const Aptitude& a = figures.plan.aptitude;
    for (int k = 0; k < a.weakestCount; ++k) {
        const GroupAptitude& g = a.groups[a.weakest[k].part][a.weakest[k].group];
        text += formatted("%s %02d %d %%", k ? "," : "", groupNumber(bank, a.weakest[k].part, a.weakest[k].group),
                          percentShare(g.right, g.answers));
    }
    return text;
}

void drawForecastPage(const ProgressFigures& figures) {
    const Language language = figures.language;
    beginProgressPage(msg(forecastHeading, language));
    writeProgressRow(3, msg(forecastIntro, language), Yellow);
    writeForecastBars(language, figures.plan.forecast);
    for (const PlanLine& line : examPlanLines(figures)) writeProgressRow(line.row, line.text.c_str(), line.colour);
    showKeyHint(language, HintProgress);
}

void drawWeakestPage(const StatementBank& bank, const ProgressFigures& figures, int selected) {
    const Language language = figures.language;
    beginProgressPage(msg(weakestHeading, language));
    const WeakestStatements& w = figures.plan.weakest;
    if (w.count == 0) {
        writeProgressRow(3, msg(weakestNone, language), LightGrey);
    } else {
        writeProgressRow(3, msg(weakestColumns, language), Yellow);
        for (int k = 0; k < w.count; ++k)
            writeProgressRow(weakestFirstRow + k, weakestRowText(bank, figures, k, k == selected).c_str(),
                             k == selected ? White : LightGrey);
    }
    writeProgressRow(24, msg(weakestHelp, language), LightGrey);
    showKeyHint(language, HintWeakest);
}

void drawRecentExamsPage(Language language, const HistoryLog& log, const ProgressFigures& figures) {
    beginProgressPage(msg(pastExamsHeading, language));
    const LastExams& recent = figures.plan.recent;
    if (recent.count == 0) {
        writeProgressRow(3, msg(noRecentExams, language), LightGrey);
    } else {
        writeProgressRow(2, recentTrendText(language, recent).c_str(), Cyan);
        writeProgressRow(3, recentColumnsText(language).c_str(), Yellow);
    }
    for (int k = 0; k < recent.count; ++k)
        writeProgressRow(recentFirstRow + k, recentExamText(language, recent, k).c_str(),
                         recent.passed[k] ? LightGrey : LightMagenta);
    // Row 24 is the line of where progress is kept; the skipped lines are told below the exams
    // when there is room (the part pages tell them too).
    if (log.unreadableLines > 0 && recentFirstRow + recent.count <= 23)
        writeProgressRow(recentFirstRow + recent.count,
                         formatted(msg(historyLinesSkipped, language), log.unreadableLines).c_str(),
                         LightMagenta);
    showKeyHint(language, HintProgress);
}
