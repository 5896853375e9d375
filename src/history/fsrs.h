// SPDX-License-Identifier: MIT
// Recall of a statement estimated with FSRS-6 (the Free Spaced Repetition Scheduler, version 6)
// at its published default parameters, with two grades: a wrong answer is Again (1), a right
// one Good (3).
//
// Formulas as published in the FSRS project's algorithm description ("The Algorithm", the
// open-spaced-repetition/fsrs4anki wiki, section FSRS-6) and its reference implementations
// (fsrs-rs FSRS6_DEFAULT_PARAMETERS, ts-fsrs FSRSAlgorithm):
//   R(t,S)    = (1 + F t/S)^(-w20),  F = 0.9^(-1/w20) - 1          forgetting curve, t in days
//   S0(G)     = w[G-1]                                              first stability
//   D0(G)     = w4 - e^(w5 (G-1)) + 1, within [1, 10]               first difficulty
//   D'        = D + (-w6 (G-3)) (10-D)/9;  D'' = w7 D0(4) + (1-w7) D'   within [1, 10]
//   S'r       = S (e^w8 (11-D) S^(-w9) (e^(w10 (1-R)) - 1) + 1)     after a right answer
//   S'f       = w11 D^(-w12) ((S+1)^w13 - 1) e^(w14 (1-R)),
//               at most S / e^(w17 w18), at least 0.001              after a wrong answer
//   S'same    = S e^(w17 (G-3+w18)) S^(-w19), not below S for G>=3  a review the same day
// As the reference scheduler (ts-fsrs) counts it, the time t between two reviews is in whole
// days: the difference of their UTC calendar dates, so two answers on one date are a review the
// same day however far apart, and answers at 23:59 and 00:01 are a day apart. The recall at a
// time, as the reference's retrievability reads it, counts the whole days elapsed (the time
// difference rounded down). Stability is kept within 0.001 and 36500 days, as the reference
// does.
#pragma once

#include <array>
#include <cstdint>

inline constexpr std::array<double, 21> fsrs6DefaultWeights{
    0.212,  1.2931, 2.3065, 8.2956, 6.4133, 0.8334, 3.0194, 0.001,  1.8722, 0.1666, 0.796,
    1.4835, 0.0614, 0.2629, 1.6483, 0.6014, 1.8729, 0.5425, 0.0912, 0.0658, 0.1542};

// The least and the most stability the scheduler keeps, in days.
inline constexpr double minimumStability = 0.001;
inline constexpr double maximumStability = 36500;

struct RecallMemory {
    double stability = 0;   // days until recall falls to 0.9
    double difficulty = 0;  // 1-10
};

// Days between reviews, as the scheduler counts them: the difference of the UTC dates.
int reviewDaysBetween(std::int64_t earlierMs, std::int64_t laterMs);
// Days elapsed since a review, as the recall is read: whole days, rounded down.
int elapsedWholeDays(std::int64_t reviewMs, std::int64_t nowMs);

// The probability of recall t days after the last review.
double retrievability(double elapsedDays, double stability);
// The same curve with another decay than w20 (recall still 0.9 at t = S).
double retrievabilityWithDecay(double elapsedDays, double stability, double decay);
// Its factor F of a decay, and the curve with that factor worked out before: a replay reads one
// curve at a million answers.
double curveFactorOf(double decay);
double retrievabilityWithFactor(double elapsedDays, double stability, double decay, double factor);
// The memory after the first answer.
RecallMemory firstReview(bool right);
// The memory after another answer, elapsedDays whole days after the one before (0: the same
// day).
RecallMemory nextReview(const RecallMemory& memory, int elapsedDays, bool right);
