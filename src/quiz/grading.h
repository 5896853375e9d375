// SPDX-License-Identifier: MIT
// Grading an exam or a practice run: the seven-step grade text, and the results screen with a
// grade per group, the overall grade and the knock-out line.
#pragma once

#include <string>

#include "text/language.h"

// Each selected part's results fill a block this many columns wide; a group line is its label,
// ": " and the grade cut to what is left.
inline constexpr int resultsBlockWidth = 40;

// More wrong answers than this in the emergency-traffic part (part 0) fail an exam, whatever the
// total.
inline constexpr int knockOutLimit = 4;
inline constexpr bool examAccepted(int wrongInPart0) { return wrongInPart0 <= knockOutLimit; }

// The grade of correct answers out of total ("-" for a total of 0); a text longer than width is
// cut at its first blank. In the language of the screen, or in a given one (the results of
// answer files read by the data-file tool).
std::string gradeText(int width, int correct, int total);
std::string gradeTextIn(Language language, int width, int correct, int total);
// Shows the results until Enter; returns the entries not answered correctly (0 for an empty list).
int showResults();
