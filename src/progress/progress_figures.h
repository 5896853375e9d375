// SPDX-License-Identifier: MIT
// Every figure of the progress screen, worked out once from the history for the chosen parts:
// the screen and `kmoduli --progress` show the same record.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "bank/bank.h"
#include "history/exam_date.h"
#include "history/history_file.h"
#include "history/kept_progress.h"
#include "history/knowledge.h"
#include "history/statement_progress.h"
#include "progress/chosen_parts.h"
#include "progress/exam_passed.h"
#include "progress/plan_figures.h"
#include "progress/readiness.h"
#include "quiz/exam_rule.h"

// How well the readiness taken before past drawn exams came true: the mean of
// (prediction - outcome)^2, outcome 1 for an exam passed by the rule; 0 is perfect, 0.25 a coin's.
struct ExamPredictionScore {
    int exams = 0;  // exams that had a prediction
    double meanBrier = 0;
};

struct ProgressFigures {
    Language language = LanguageFinnish;
    ChosenParts chosen;
    ExamRule rule;
    std::int64_t nowMs = 0;
    ExamDate examDate;      // set only when it is today or later
    Readiness today;
    Readiness onExamDate;   // the same as today when no date is set
    PredictionCheck check;  // the latest first answers against their predictions
    ExamPredictionScore exams;
    int seen = 0;       // statements of the bank answered
    int statements = 0; // statements of the bank
    int unreadableLines = 0;
    PlanFigures plan;  // the forecast, aptitude, weakest statements and latest exams
};

// Fills the table (the knowledge model fitted to the language's first answers) and the figures.
void computeProgressFigures(const StatementBank& bank, Language language, const HistoryLog& log,
                            std::int64_t nowMs, const ExamDate& examDate, const ChosenParts& chosen,
                            const ExamRule& rule, ProgressTable& table, ProgressFigures& figures);
// The same from the language's kept figures (brought up to date: fitted when due, the new
// answers replayed) and a log that needs no answers (its exams and unreadable lines): the
// history kept in memory.
void computeProgressFigures(const StatementBank& bank, Language language, KeptLanguage& kept,
                            const HistoryLog& log, std::int64_t nowMs, const ExamDate& examDate,
                            const ChosenParts& chosen, const ExamRule& rule, ProgressTable& table,
                            ProgressFigures& figures);

ExamPredictionScore examPredictionScore(const HistoryLog& log, Language language,
                                        const ExamRule& rule);
