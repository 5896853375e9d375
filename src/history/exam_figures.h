// SPDX-License-Identifier: MIT
// What the history says about past drawn exams: the latest ones, and how well the program's
// predictions of their outcome came true.
#pragma once

#include <array>

#include "history/history_file.h"

inline constexpr int recentExamCount = 5;

struct RecentExams {
    std::array<ExamSummaryRecord, recentExamCount> exams{};  // the latest first
    int count = 0;
};
RecentExams latestExams(const HistoryLog& log, Language language);

// The mean Brier score of the "accepted" predictions: the mean of (prediction - outcome)^2,
// outcome 1 for an accepted exam and 0 for a knock-out; 0 is perfect, 0.25 is a coin's.
struct PredictionScore {
    int exams = 0;  // exams that had a prediction
    double meanBrier = 0;
};
PredictionScore predictionScore(const HistoryLog& log, Language language);
