// SPDX-License-Identifier: MIT
// The planning pages of the progress screen, after the parts: the forecast with the exam plan,
// the statements missed most often, and the latest exams with their trend.
#pragma once

#include <string>

#include "history/history_file.h"
#include "text/language.h"

struct ProgressFigures;

void drawForecastPage(const ProgressFigures& figures);
// `selected` is the highlighted entry of the list.
void drawWeakestPage(const StatementBank& bank, const ProgressFigures& figures, int selected);
void drawRecentExamsPage(Language language, const HistoryLog& log, const ProgressFigures& figures);

// The two figures right of a group's bar: the share seen and the share right in the last 30 days.
struct GroupAptitude;
std::string aptitudeCells(const GroupAptitude& aptitude);
// The weakest groups by number, for the part pages' legend row: " 05 11 21".
std::string weakestGroupNumbers(const StatementBank& bank, const ProgressFigures& figures);
// The same with each one's share right: " 05 40 %, 11 50 %".
std::string weakestGroupShares(const StatementBank& bank, const ProgressFigures& figures);
