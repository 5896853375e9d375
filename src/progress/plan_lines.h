// SPDX-License-Identifier: MIT
// The planning figures as lines of text in the current language: what the planning pages draw
// and what `kmoduli --progress` prints, from one place so that the two never tell it apart.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "text/language.h"

struct ProgressFigures;
struct StatementBank;
struct LastExams;

// A line of a planning page: its row on the page, its colour, and its code page 437 text.
struct PlanLine {
    int row = 0;
    int colour = 0;
    std::string text;
};

// "04.01.2027": the UTC date of a time.
std::string dayText(std::int64_t timeMs);
// Each forecast day as "tänään 12": the count after its label, two spaces between days.
std::string forecastDaysText(const ProgressFigures& figures);
// The unlearned statements and, with an exam date set, the keep-up plan (rows 14-20).
std::vector<PlanLine> examPlanLines(const ProgressFigures& figures);
// A row of the statements missed most often; `marked` sets the selection's '>'.
std::string weakestRowText(const StatementBank& bank, const ProgressFigures& figures, int entry, bool marked);
// The latest exams' trend row, oldest first; the column heads; an exam's row.
std::string recentTrendText(Language language, const LastExams& recent);
std::string recentColumnsText(Language language);
std::string recentExamText(Language language, const LastExams& recent, int exam);
