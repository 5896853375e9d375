// SPDX-License-Identifier: MIT
// FSRS-6 at its default parameters; see fsrs.h for the formulas and their source.
#include "history/fsrs.h"

#include <algorithm>
#include <cmath>

namespace {

// Estimates how well a statement is remembered, one answer at a time. firstReview starts the
// memory from the grade alone; nextReview picks one of three stability formulas by elapsed time
// and correctness, then moves the difficulty. Nothing is kept here: the caller holds the
// RecallMemory and works out the days between answers.
constexpr const std::array<double, 21>& w = fsrs6DefaultWeights;
constexpr int gradeAgain = 1, gradeGood = 3, gradeEasy = 4;

int gradeOf(bool right) { return right ? gradeGood : gradeAgain; }

double initialDifficulty(int grade) { return w[4] - std::exp(w[5] * (grade - 1)) + 1; }

double clampDifficulty(double d) { return std::clamp(d, 1.0, 10.0); }

double nextDifficulty(double d, int grade) {
    // Zero for Good; for Again about 6.04, which takes a difficulty of 5 to about 8.35 before the
    // next step.
    const double delta = -w[6] * (grade - 3);
    const double damped = d + delta * (10 - d) / 9;  // linear damping towards 10
    // The Easy start is used unclamped, about -4.8, so its small weight pulls the difficulty down
    // slightly.
    return clampDifficulty(w[7] * initialDifficulty(gradeEasy) + (1 - w[7]) * damped);
}

// Factors of the formulas that depend on the weights alone, worked out once: a history of a
// million answers replays each of them a million times.
const double recallGrowth = std::exp(w[8]);
const double lapseFloorDivisor = std::exp(w[17] * w[18]);
const std::array<double, 5> sameDayGrowth = {0, std::exp(w[17] * (gradeAgain - 3 + w[18])), 0,
                                             std::exp(w[17] * (gradeGood - 3 + w[18])),
                                             std::exp(w[17] * (gradeEasy - 3 + w[18]))};
const double defaultCurveFactor = std::pow(0.9, -1 / w[20]) - 1;
// Above this stability a right answer on the same day leaves it as it is: the day's increase is
// then below 1, and a right answer's is at least 1. A millionth above the bound, so that no
// rounding of the power can matter; most same-day answers are spared the power.
const double sameDayRightLimit = std::pow(sameDayGrowth[gradeGood], 1 / w[19]) * (1 + 1e-6);

double stabilityAfterRecall(double d, double s, double r) {
    return std::clamp(
        s * (recallGrowth * (11 - d) * std::pow(s, -w[9]) * (std::exp(w[10] * (1 - r)) - 1) + 1),
        minimumStability, maximumStability);
}

double stabilityAfterLapse(double d, double s, double r) {
    const double next =
        w[11] * std::pow(d, -w[12]) * (std::pow(s + 1, w[13]) - 1) * std::exp(w[14] * (1 - r));
    return std::clamp(next, minimumStability, std::max(minimumStability, s / lapseFloorDivisor));
}

double stabilitySameDay(double s, int grade) {
    if (grade == gradeGood && s > sameDayRightLimit) return std::clamp(s, minimumStability, maximumStability);
    double increase = sameDayGrowth[grade] * std::pow(s, -w[19]);
    if (grade >= gradeGood) increase = std::max(increase, 1.0);
    return std::clamp(s * increase, minimumStability, maximumStability);
}

}  // namespace

int reviewDaysBetween(std::int64_t earlierMs, std::int64_t laterMs) {
    constexpr std::int64_t day = 86'400'000;
    auto dayOf = [](std::int64_t ms) { return ms >= 0 ? ms / day : (ms - day + 1) / day; };
    return static_cast<int>(std::max<std::int64_t>(0, dayOf(laterMs) - dayOf(earlierMs)));
}

int elapsedWholeDays(std::int64_t reviewMs, std::int64_t nowMs) {
    return static_cast<int>(std::max<std::int64_t>(0, (nowMs - reviewMs) / 86'400'000));
}

double curveFactorOf(double decay) { return std::pow(0.9, -1 / decay) - 1; }

double retrievabilityWithFactor(double elapsedDays, double stability, double decay, double factor) {
    return std::pow(1 + factor * std::max(elapsedDays, 0.0) / stability, -decay);
}

double retrievabilityWithDecay(double elapsedDays, double stability, double decay) {
    return retrievabilityWithFactor(elapsedDays, stability, decay, curveFactorOf(decay));
}

double retrievability(double elapsedDays, double stability) {
    return std::pow(1 + defaultCurveFactor * std::max(elapsedDays, 0.0) / stability, -w[20]);
}

RecallMemory firstReview(bool right) {
    const int grade = gradeOf(right);
    return {w[grade - 1], clampDifficulty(initialDifficulty(grade))};
}

RecallMemory nextReview(const RecallMemory& m, int elapsedDays, bool right) {
    const int grade = gradeOf(right);
    RecallMemory next;
    if (elapsedDays <= 0) {
        next.stability = stabilitySameDay(m.stability, grade);
    } else {
        const double r = retrievability(elapsedDays, m.stability);
        next.stability = right ? stabilityAfterRecall(m.difficulty, m.stability, r)
                               : stabilityAfterLapse(m.difficulty, m.stability, r);
    }
    next.difficulty = nextDifficulty(m.difficulty, grade);
    return next;
}
