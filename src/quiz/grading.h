// SPDX-License-Identifier: MIT
// Grading an exam or a practice run: the seven-step grade text, and the results screen with a
// grade per group, the overall grade and the knock-out line.
#pragma once

#include <string>

// Each selected part's results fill a block this many columns wide; a group line is its label,
// ": " and the grade cut to what is left.
inline constexpr int resultsBlockWidth = 40;

// The grade of correct answers out of total ("-" for a total of 0); a text longer than width is
// cut at its first blank.
std::string gradeText(int width, int correct, int total);
// Shows the results until Enter; returns the entries not answered correctly (0 for an empty list).
int showResults();
