// SPDX-License-Identifier: MIT
// The drill as a practice run through the quiz: rounds of the picked statements, each round the
// ones not right at their first try in the round before, until none is left or Esc.
#pragma once

#include "history/drill.h"

struct DrillOutcome {
    int picked = 0;
    int rightAtFirst = 0;  // right at their very first try in the drill
    bool cancelled = false;
};

// Runs the drill over the pick and says at its end how many were right at the first try.
DrillOutcome runDrill(const DrillPick& pick);

// The next round: the entries of this round not right at their first try, in their order.
int nextDrillRound(const std::int16_t* round, int count, const DrillFirstTry* firstTry,
                   std::int16_t* next);
