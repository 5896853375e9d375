// SPDX-License-Identifier: MIT
// Grading an exam or a practice run: the seven-step grade text, and the results screen with a
// grade per group, the overall grade and the knock-out line.
#pragma once

#include <string>

#include "quiz/exam_quotas.h"  // the built-in knock-out rule
#include "quiz/quiz_list.h"
#include "text/language.h"

// Each selected part's results fill a block this many columns wide; a group line is its label,
// ": " and the grade cut to what is left.
inline constexpr int resultsBlockWidth = 40;

inline constexpr int gradeStepCount = 7;

// The step (0-6) of the seven-step grade of correct answers out of total; -1 for a total of 0.
int gradeStep(int correct, int total);
// Whether that many wrong answers in the emergency-traffic part fail the exam.
inline constexpr bool knockedOut(int wrongInEmergencyPart) {
    return wrongInEmergencyPart > knockOutLimit;
}

// The grade of correct answers out of total ("-" for a total of 0); a text longer than width is
// cut at its first blank. In the language given: the screen's, or a table's of the data-file tool.
std::string gradeText(Language language, int width, int correct, int total);
// Shows the results until Enter; returns the entries not answered correctly (0 for an empty list).
int showResults(const QuizState& quiz, Language language, StatementBank& bank);
