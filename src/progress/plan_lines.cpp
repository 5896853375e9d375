// SPDX-License-Identifier: MIT
#include "progress/plan_lines.h"

#include <algorithm>
#include <cstdio>

#include "bank/bank.h"
#include "progress/progress_figures.h"
#include "progress/readiness_text.h"
#include "text/plan_texts.h"
#include "text/progress_texts.h"
#include "text/quiz_texts.h"
#include "ui/screen.h"

namespace {

constexpr int weakestTextWidth = 47;

std::string formatted(const char* format, auto... values) {
    char line[256];
    std::snprintf(line, sizeof line, format, values...);
    return line;
}

// The beginning of a statement's text on one line: its display lines joined by spaces.
std::string textStart(const Statement& s, int width) {
    std::string text;
    for (const char* c = s.text ? s.text : ""; *c && static_cast<int>(text.size()) < width; ++c) {
        if (*c == '\r') continue;
        const char next = *c == '\n' ? ' ' : *c;
        if (next == ' ' && (text.empty() || text.back() == ' ')) continue;
        text += next;
    }
    return text;
}

// A score's share as a shade: under half, under 70 %, under 85 %, and above.
char scoreShade(int correct, int count) {
    if (count <= 0) return ' ';
    const int share = percentShare(correct, count);
    return share < 50 ? '\xB0' : share < 70 ? '\xB1' : share < 85 ? '\xB2' : '\xDB';
}

// The whole exam's score: the right answers and the statements of every part it had.
void scoreOf(const ExamSummaryRecord& exam, int& correct, int& count) {
    correct = count = 0;
    for (int p = 0; p < exam.chosenCount && p < partCount; ++p) {
        correct += exam.correct[p];
        count += exam.count[p];
    }
}

}  // namespace

std::string dayText(std::int64_t timeMs) {
    return finnishDate(dateOf(timeMs));
}

std::string forecastDaysText(const ProgressFigures& figures) {
    const Language language = figures.language;
    std::string text;
    for (int d = 0; d < forecastDayCount; ++d)
        text += formatted("%s%s %d", d ? "  " : "", msg(forecastDayLabels[d], language),
                          figures.plan.forecast.due[d]);
    return text;
}

std::vector<PlanLine> examPlanLines(const ProgressFigures& figures) {
    const Language language = figures.language;
    std::vector<PlanLine> lines;
    const Forecast& f = figures.plan.forecast;
    if (f.notLearned == 0)
        lines.push_back({14, LightGrey, msg(forecastAllLearned, language)});
    else
        lines.push_back(
            {14, LightGrey, formatted(msg(forecastNotLearned, language), f.notLearned, f.stepsLeft)});
    if (!f.examDateSet) {
        lines.push_back({16, LightGrey, msg(examDateNotSet, language)});
        return lines;
    }
    const Readiness& r = f.keptUp;
    const std::string date = finnishDate(figures.examDate);
    if (hasPassRule(r))
        lines.push_back({16, White, formatted(msg(forecastKeptUp, language), date.c_str(), f.daysLeft,
                                              decimalComma(r.passed * 100, 1).c_str())});
    const char* grade = r.mostLikelyStep >= 0 ? msg(gradeSteps[r.mostLikelyStep], language) : "-";
    lines.push_back({17, White,
                     formatted(msg(forecastKeptUpExpected, language),
                               decimalComma(r.expectedCorrect, 1).c_str(), r.examSize, grade)});
    lines.push_back({18, LightGrey, msg(forecastKeepUpMeaning, language)});
    if (f.notLearned == 0) return lines;
    if (!f.inTime)
        lines.push_back({20, LightMagenta, msg(forecastNotInTime, language)});
    else
        lines.push_back({20, Yellow, formatted(msg(forecastPerDay, language), f.perDay)});
    return lines;
}

std::string weakestRowText(const StatementBank& bank, const ProgressFigures& figures, int entry, bool marked) {
    const WeakStatement& e = figures.plan.weakest.entries[entry];
    const Statement& s = bank.statements[e.statement];
    return formatted("%c%-5s %-*.*s %5d %6d %s", marked ? '>' : ' ', referenceNumberOf(bank, s).text, weakestTextWidth,
                     weakestTextWidth, textStart(s, weakestTextWidth).c_str(), e.wrong, e.right,
                     dayText(e.latestMs).c_str());
}

std::string recentTrendText(Language language, const LastExams& recent) {
    // The trend, the oldest first, with the first and the latest score in figures.
    std::string trend = msg(recentExamsTrend, language);
    int correct = 0, count = 0;
    for (int k = recent.count - 1; k >= 0; --k) {
        scoreOf(recent.exams[k], correct, count);
        trend += std::string(2, scoreShade(correct, count));
    }
    if (recent.count == 0) return trend;
    scoreOf(recent.exams[recent.count - 1], correct, count);
    const int first = std::max(0, percentShare(correct, count));
    scoreOf(recent.exams[0], correct, count);
    return trend + formatted("  %d %% ... %d %%", first, std::max(0, percentShare(correct, count)));
}

std::string recentColumnsText(Language language) {
    const auto& c = recentExamColumns;
    return formatted("%-10s %-5s %-17s %-23s %-10s %s", msg(c[0], language), msg(c[1], language),
                     msg(c[2], language), msg(c[3], language), msg(c[4], language), msg(c[5], language));
}

std::string recentExamText(Language language, const LastExams& recent, int exam) {
    const ExamSummaryRecord& e = recent.exams[exam];
    std::string parts, scores;
    for (int p = 0; p < e.chosenCount && p < partCount; ++p) {
        parts += formatted("%s%d", p ? "," : "", e.parts[p] + 1);
        scores += formatted("%s%d/%d", p ? " " : "", e.correct[p], e.count[p]);
    }
    const char* grade = msg(gradeSteps[std::clamp<int>(e.gradeStep, 0, gradeStepCount - 1)], language);
    const std::string predicted = e.predictedAccepted >= 0 ? decimalComma(e.predictedAccepted * 100, 1) + " %" : "-";
    return formatted("%-10s %-5s %-17s %-23s %-10s %s", dayText(e.timeMs).c_str(), parts.c_str(),
                     scores.c_str(), grade,
                     msg(recent.passed[exam] ? examPassedWord : examFailedWord, language), predicted.c_str());
}
