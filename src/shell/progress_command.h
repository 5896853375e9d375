// SPDX-License-Identifier: MIT
// kmoduli --progress [PARTS] [--json]: the progress screen's figures printed without a terminal,
// from the same computation as the screen.
#pragma once

#include "bank/bank.h"
#include "history/state_location.h"
#include "progress/progress_figures.h"
#include "text/language.h"

// Reads PARTS as "123", "1,3" or "2": each part 1-3 at most once; false for anything else.
bool parseProgressParts(const char* text, ChosenParts& chosen);

// Loads the bank of the language from the data locations already settled, reads the history and
// the exam date of the state folder and prints the figures (UTF-8 text, or JSON). No parts chosen:
// every part the bank has. 0, or the program's status for a bank that cannot be loaded, or 1
// with the reason on standard error.
int progressCommand(const BankSettings& settings, const StateSettings& state, Language language, ChosenParts chosen, bool json);
