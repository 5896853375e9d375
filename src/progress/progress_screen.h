// SPDX-License-Identifier: MIT
// The progress screen of the chosen parts: each group's statements by state, the readiness
// for a drawn exam, the latest exams, and the keys to the drill and to a reset.
#pragma once

#include <string>

#include "history/history_file.h"
#include "history/statement_progress.h"

// The menu choice: the part choice, then the screen until Esc.
void runProgressScreen();

// The screen of one chosen part (by its place among the chosen) drawn from a history as read.
void drawProgressScreen(const HistoryLog& log, const ProgressTable& table, int shownPart);

// The bar of a group's counts in code page 437 shades, `width` cells.
std::string stateBar(const StateCounts& counts, int width);
