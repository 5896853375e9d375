// SPDX-License-Identifier: MIT
// The drill as one quiz list that grows as it is answered: a statement answered wrong at its
// first try gets a new entry of its own after three entries still to be asked, so it pages,
// marks and reviews as every quiz list does. A re-asked statement is a copy in a spare slot
// after the bank's statements, with its own answer mark, until the drill ends.
#pragma once

#include "history/drill.h"
#include "quiz/quiz_list.h"
#include "text/language.h"

// What an answer did to the drill's list.
enum DrillAnswerResult {
    DrillGoesOn,         // nothing added: a right first answer, or an entry answered before
    DrillListGrew,       // a re-asking added; the pages have been laid out again
    DrillListCompacted,  // room ran short: only the entry answered and those not yet asked
                         // stay, the entry answered now at the quiz's resumeEntry
    DrillFinished        // every picked statement right at its first try on its last asking
};

// Composes the pick as a reference file's list is composed: in the order given, paged, every
// mark cleared; the quiz becomes a practice run in drill mode.
void composeDrillList(QuizState& quiz, Language language, StatementBank& bank, const DrillPick& pick);

// The first answer given at an entry of the drill's list (later answers there change nothing).
DrillAnswerResult answerDrillEntry(QuizState& quiz, Language language, StatementBank& bank, int entry, bool right);

// How many picked statements were right at their very first asking.
int drillRightAtFirstTry(const QuizState& quiz);

// Gives the spare slots back and points every entry at the bank's own statement again; the quiz
// is a practice run again.
void endDrillList(QuizState& quiz, StatementBank& bank);
