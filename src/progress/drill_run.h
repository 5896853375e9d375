// SPDX-License-Identifier: MIT
// The drill as a practice run through the quiz: one list of the picked statements, a wrong
// answer asked once more after three others until it is right at its first try there.
#pragma once

#include "history/drill.h"
#include "quiz/exam_journal.h"
#include "quiz/quiz_list.h"
#include "text/language.h"

struct HistoryKeeping;

struct DrillOutcome {
    int picked = 0;
    int rightAtFirst = 0;  // right at their very first try in the drill
    bool cancelled = false;
};

// Runs the drill over the pick and says at its end how many were right at the first try.
// The drill's answers go into the history.
DrillOutcome runDrill(QuizState& quiz, ExamJournal& journal, Language language, StatementBank& bank, HistoryKeeping& history, const DrillPick& pick);
