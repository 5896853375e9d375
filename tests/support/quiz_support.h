// SPDX-License-Identifier: MIT
// Helpers for quiz tests: the screen as it stood whenever the program read a key, a spread
// random sequence, and small banks whose signs the test chooses.
#pragma once

#include <string>
#include <vector>

#include "platform/console.h"

struct StatementBank;

// What the screen showed when the program asked for a key.
struct KeyMoment {
    ConsoleState console;
};

// Wraps the scripted edge's key reading so that every read records a KeyMoment. Call after
// resetCommonState (which reinstalls the plain scripted edge).
void recordKeyMoments();
const std::vector<KeyMoment>& keyMoments();
// The moment at which the n-th code (from 0) of the script was read; an extended key is two.
const KeyMoment& momentAtKey(std::size_t n);
std::string momentRow(const KeyMoment& moment, int row);  // UTF-8, trailing blanks removed
int momentCursorColumn(const KeyMoment& moment);          // screen coordinates
int momentCursorRow(const KeyMoment& moment);

// A long fixed sequence spread over 0-32767, so that draws without repetition always end.
void useSpreadRandomSequence();

// The exam-quota bank (part 0 groups of 7 and 3, parts 1 and 2 their quotas exactly, 60 in all),
// with the statement signs given in bank order: signs[i] is '+' or '-'.
void fixtureSignedQuotaBank(StatementBank& bank, const std::string& signs);
