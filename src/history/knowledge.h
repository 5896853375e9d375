// SPDX-License-Identifier: MIT
// How likely a candidate is to know a statement, from the first answers of its askings.
//
// A true/false statement is answered right by one who knows it, and by one who does not half the
// time: P(right) = g + (1 - g) K with g = 1/2 and K the chance that it is known. Each first
// answer updates K by Bayes' rule with that guessing (knowledge tracing as Corbett and Anderson
// (1995) have it, "Knowledge tracing: modeling the acquisition of procedural knowledge", with the
// slip left at 0): a right answer is weak evidence, since a guess is right half the time, a wrong
// one says the statement was not known then. The card shown after every asking may teach it
// (the learning chance T). Between askings knowledge fades along the FSRS-6 forgetting curve of
// the statement's own review history, its stability scaled by the candidate's forgetting scale.
// An unseen statement is known with the chance that the candidate's first answers to new
// statements show.
//
// The free parameters (that chance, T, the scale and the decay of the curve, as FSRS-6 fits its
// w20) are fitted to the candidate's own first
// answers by maximum likelihood once there are enough of them: every first answer had a
// predicted P(right) before it was given, so the history itself says how good the model is.
#pragma once

#include <cstdint>
#include <vector>

#include "history/fsrs.h"
#include "history/history_record.h"

inline constexpr double guessRightChance = 0.5;

struct KnowledgeParameters {
    double unseenKnown = 0;   // chance that a statement never answered is known
    double learnChance = 0.1; // chance that an asking teaches a statement not known before
    double forgetScale = 1;   // the FSRS stability is multiplied by this
    double forgetDecay = fsrs6DefaultWeights[20];  // the curve's decay: how fast the tail falls
    // The sd, in log-odds, of an error shared by every statement's chance of being known (the
    // readiness of a whole exam is averaged over it); not fitted.
    double sharedSpread = 0.5;
    bool fitted = false;      // fitted to the candidate's answers (else the defaults stand)
};

// One statement's knowledge after its latest first answer.
struct StatementKnowledge {
    int askings = 0;              // first answers given
    double known = 0;             // chance known just after the latest asking
    RecallMemory memory{};        // FSRS memory of the first answers
    std::int64_t latestMs = 0;    // time of the latest first answer
};

// The chance of a right answer when the statement is known with chance `known`.
constexpr double rightChanceOf(double known) {
    return guessRightChance + (1 - guessRightChance) * known;
}

// The chance that the statement is known at a time (not before its latest answer).
double knownAt(const StatementKnowledge& knowledge, const KnowledgeParameters& parameters,
               std::int64_t timeMs);

// Takes a first answer given at a time; returns the chance of a right answer that the model gave
// just before it.
double takeFirstAnswer(StatementKnowledge& knowledge, const KnowledgeParameters& parameters,
                       std::int64_t timeMs, bool right);
// The same with the factor of the parameters' curve (curveFactorOf their decay) worked out once
// for a replay of many answers.
double takeFirstAnswer(StatementKnowledge& knowledge, const KnowledgeParameters& parameters,
                       double curveFactor, std::int64_t timeMs, bool right);

// The first answers of one language, in time order: the evidence the model reads.
struct Evidence {
    std::int64_t timeMs = 0;
    std::uint64_t fingerprint = 0;
    bool right = false;
};
std::vector<Evidence> evidenceOf(const std::vector<AnswerRecord>& answers, Language language);

// How many first answers the fit needs, in all and on statements answered before.
inline constexpr int fitLeastAnswers = 100;
inline constexpr int fitLeastRepeated = 50;

// The parameters that make the evidence most likely (a bounded search of each in turn); the
// defaults, with the unseen chance from the first answers to new statements, when there is too
// little evidence.
KnowledgeParameters fitKnowledge(const std::vector<Evidence>& evidence);
// The same from the evidence kept compactly (history/kept_evidence.h): the same parameters.
struct KeptEvidence;
KnowledgeParameters fitKeptKnowledge(const KeptEvidence& evidence);

// The log-likelihood of the evidence under the parameters.
double evidenceLogLikelihood(const std::vector<Evidence>& evidence,
                             const KnowledgeParameters& parameters);

// How well the predictions of the latest first answers came true: the model's Brier score
// against that of always saying their mean.
struct PredictionCheck {
    int answers = 0;            // the latest first answers looked at (at most checkedAnswers)
    int right = 0;
    double meanPredicted = 0;   // the model's mean P(right) before them
    double modelBrier = 0;      // mean (P - outcome)^2
    double constantBrier = 0;   // the same for the constant forecast right/answers
};
inline constexpr int checkedAnswers = 200;
PredictionCheck checkPredictions(const std::vector<Evidence>& evidence,
                                 const KnowledgeParameters& parameters);
// The check of predictions made (oldest first) with their outcomes (non-zero: right).
PredictionCheck checkOf(const double* predicted, const char* rights, int count);
