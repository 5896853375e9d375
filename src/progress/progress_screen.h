// SPDX-License-Identifier: MIT
// The progress screen of the chosen parts: each group's statements by state, the readiness
// for a drawn exam, the latest exams, and the keys to the drill and to a reset.
#pragma once

#include <string>

#include "history/history_file.h"
#include "history/statement_progress.h"
#include "quiz/exam_journal.h"
#include "quiz/quiz_list.h"
#include "text/language.h"

// The menu choice: the part choice, then the screen until Esc.
struct HistoryKeeping;
void runProgressScreen(QuizState& quiz, ExamJournal& journal, Language language, StatementBank& bank, HistoryKeeping& history);

// The screen of one chosen part (by its place among the chosen) drawn from a history as read,
// with the readiness figures of the chosen parts.
struct ProgressFigures;
void drawProgressScreen(const QuizState& quiz, StatementBank& bank, const HistoryKeeping& history, const HistoryLog& log, const ProgressTable& table,
                        const ProgressFigures& figures, int shownPart);
// The page after the parts: the latest exams of the language.
void drawPastExamsPage(const HistoryKeeping& history, const HistoryLog& log,
                       const ProgressFigures& figures);

// The bar of a group's counts in code page 437 shades, `width` cells.
std::string stateBar(const StateCounts& counts, int width);
