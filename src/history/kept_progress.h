// SPDX-License-Identifier: MIT
// One language's figures kept between their uses: its first answers (compactly), the knowledge
// model fitted to them, and every statement's progress replayed with that fit, so that an answer
// recorded costs one step of the replay instead of a replay of the whole history.
//
// The fit is made afresh when it can matter: at the first use, at every new answer while the
// evidence is small (below refitAlwaysBelow first answers, where a fit costs little), and beyond
// that once the evidence has grown by a refitGrowthShare-th since the fit. A new fit replays all
// the answers with it; between fits, the new answers are replayed with the fit standing. Either
// way the figures equal those of a whole replay with the fit standing.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "bank/bank.h"
#include "history/kept_evidence.h"
#include "history/knowledge.h"
#include "history/statement_progress.h"

inline constexpr std::size_t refitAlwaysBelow = 2000;
inline constexpr std::size_t refitGrowthShare = 10;  // a tenth more first answers

struct KeptLanguage {
    KeptEvidence evidence;
    KnowledgeParameters parameters;  // the fit standing
    bool fitMade = false;
    std::size_t fittedAnswers = 0;   // first answers the fit was made from
    int fits = 0;                    // fits made since the history was read afresh
    std::vector<StatementProgress> statements;  // by the evidence's statement index
    std::size_t replayed = 0;        // first answers replayed onto statements
    // The latest checkedAnswers predictions with their outcomes, by answer number modulo their
    // count: the check of the model against the candidate's latest answers.
    std::array<double, checkedAnswers> predicted{};
    std::array<char, checkedAnswers> rights{};
};

// The kept answers as a list, and a list kept: for the fit of a whole log and for tests.
std::vector<Evidence> evidenceList(const KeptEvidence& kept);
KeptEvidence keptEvidenceOf(const std::vector<Evidence>& evidence);

// Whether the rule above asks for a new fit now.
bool refitDue(const KeptLanguage& kept);

// Fits when due and replays the answers not yet replayed.
void bringUpToDate(KeptLanguage& kept);

// Each statement of the bank's progress at nowMs from a language brought up to date, as
// computeProgressFrom gives it from the same first answers with the same fit.
void progressOfBank(const StatementBank& bank, const KeptLanguage& kept, std::int64_t nowMs,
                    ProgressTable& table);

// The latest first answers against their predictions, as checkPredictions gives it.
PredictionCheck keptPredictionCheck(const KeptLanguage& kept);
