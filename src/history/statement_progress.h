// SPDX-License-Identifier: MIT
// Each statement's progress from the history: its state, its recall now, and the counts of
// states per group and part that the progress screen shows.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "bank/bank.h"
#include "history/fsrs.h"
#include "history/history_file.h"
#include "history/knowledge.h"

// Only the first answer of each asking counts: a press again or a correction after a refusal is
// no evidence of knowing.
enum StatementState {
    StatementUnseen = 0,    // never answered
    StatementLearning = 1,  // answered, but not right on three different days since it was wrong
    StatementLearned = 2,   // right at the first answer on three different days (none wrong
                            // since), and its recall still at least 0.9
    StatementDue = 3,       // learned, but its recall is now below 0.9
};
inline constexpr int statementStateCount = 4;
// Three days, because a guess is right half the time (guessing alone gets there one time in
// eight) and answers on one day say little about memory across days.
inline constexpr int learnedRunLength = 3;
inline constexpr double dueRecallLimit = 0.9;
inline constexpr double msPerDay = 86'400'000.0;

struct StatementProgress {
    StatementState state = StatementUnseen;
    int answers = 0;              // first answers of askings
    int rightAnswers = 0;         // of them right
    int rightDays = 0;            // days with a right first answer since the latest wrong one
    bool latestWrong = false;     // the latest first answer was wrong
    std::int64_t latestMs = 0;    // time of the latest first answer
    std::int64_t lastRightDay = -1;  // UTC day of the latest right first answer
    StatementKnowledge knowledge;  // the knowledge model's view (its FSRS memory included)
    double recall = 0;            // FSRS recall now; 0 while unseen
};

// Progress by statement index of the bank.
struct ProgressTable {
    std::array<StatementProgress, maxStatements> statements{};
    int count = 0;  // the bank's statement count
    int seen = 0;   // statements answered at least once
    KnowledgeParameters parameters;  // fitted to the language's first answers
};

// Fits the knowledge model to the language's first answers, replays them (in time order) onto
// the bank's statements, matched by fingerprint, and works out each statement's state at nowMs.
void computeProgress(const StatementBank& bank, Language language, const HistoryLog& log,
                     std::int64_t nowMs, ProgressTable& table);
// The same with parameters given (the fit already made, or fixed by a test).
void computeProgressWith(const StatementBank& bank, Language language, const HistoryLog& log,
                         std::int64_t nowMs, const KnowledgeParameters& parameters,
                         ProgressTable& table);

// The same from the language's first answers in time order (evidenceOf of its log), as the
// history kept in memory holds them.
void computeProgressFrom(const StatementBank& bank, const std::vector<Evidence>& evidence,
                         std::int64_t nowMs, const KnowledgeParameters& parameters,
                         ProgressTable& table);

// One first answer replayed onto its statement's progress (its knowledge, counts and right days);
// returns the chance of a right answer the model gave just before it.
// curveFactor is curveFactorOf(parameters.forgetDecay) (history/fsrs.h), worked out once by the
// replay.
double replayFirstAnswer(StatementProgress& progress, const KnowledgeParameters& parameters,
                         double curveFactor, std::int64_t timeMs, bool right);
// The state and recall at nowMs of a statement answered at least once.
void settleProgressState(StatementProgress& progress, std::int64_t nowMs);

// The chance of answering a statement right at a time (at or after nowMs of the table).
double rightChanceAt(const ProgressTable& table, int statement, std::int64_t timeMs);

struct StateCounts {
    int statements = 0;
    std::array<int, statementStateCount> byState{};
};
struct PartFigures {
    bool present = false;
    int groupCount = 0;
    std::array<StateCounts, maxGroups> groups{};
    StateCounts total;
};
std::array<PartFigures, partCount> countStatementStates(const StatementBank& bank,
                                                        const ProgressTable& table);
