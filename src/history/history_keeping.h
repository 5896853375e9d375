// SPDX-License-Identifier: MIT
// Whether this run keeps its answer history, where, and why not, with the history as last read:
// the record of the run's history, settled once at start-up and passed down to every place that
// records an answer or reads the history (the quiz, the progress screen, the drill, the menu's
// due count, the exam's prediction).
#pragma once

#include <string>

#include "bank/bank.h"
#include "history/history_record.h"
#include "history/kept_history.h"
#include "history/state_location.h"

struct MessagePair;

struct HistoryKeeping {
    bool kept = false;                     // answers are appended to path
    std::string path;                      // the history file (also when not kept, if known)
    const MessagePair* problem = nullptr;  // why progress is not kept; nullptr when it is
    bool failureToTell = false;  // an answer could not be recorded: the page says so once
    KeptHistory read;                      // the file's figures as last read (see keptHistory)
};

// Chooses the state folder and makes it ready; a folder that cannot be made or written leaves
// the history off with the reason.
void settleHistoryKeeping(HistoryKeeping& history, const StateSettings& settings);

// Appends the record of an answer given now. A write that fails turns the history off for the
// rest of the run, with the reason; the program goes on as before.
void recordAnswer(StatementBank& bank, HistoryKeeping& history, const Statement& statement, HistoryMode mode,
                  Language language, char answer, AskingKind asking = AskingFirst);
void recordExamSummary(HistoryKeeping& history, const ExamSummaryRecord& summary);

// The history's figures brought up to date with the file (its new lines only, after the first
// read); an empty history when there is no file to read.
KeptHistory& keptHistory(HistoryKeeping& history);
