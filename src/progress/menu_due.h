// SPDX-License-Identifier: MIT
// The main menu's progress entry tells how many statements are due today.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bank/bank.h"
#include "history/kept_progress.h"
#include "text/language.h"

// Statements of the bank due now by the language's first answers (learned, recall under 0.9).
int dueStatementCount(const StatementBank& bank, KeptLanguage& kept, std::int64_t nowMs);
// The text after the entry: " (12 kerrattavaa)", or "" when none is due or no history is kept.
struct HistoryKeeping;
std::string progressEntrySuffix(const StatementBank& bank, HistoryKeeping& history, Language language);
