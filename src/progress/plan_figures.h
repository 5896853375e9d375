// SPDX-License-Identifier: MIT
// The planning figures of the chosen parts: what falls due in the coming days, what keeping up
// until the exam date gives, each group's aptitude, the statements missed most often and the
// latest drawn exams. Worked out once with the rest of the progress figures.
#pragma once

#include <array>
#include <cstdint>

#include "bank/bank.h"
#include "history/exam_date.h"
#include "history/history_file.h"
#include "history/kept_evidence.h"
#include "history/statement_progress.h"
#include "progress/chosen_parts.h"
#include "progress/readiness.h"
#include "quiz/exam_rule.h"

// The days ahead the forecast counts: today, the next seven days, and a month ahead.
inline constexpr int forecastDayCount = 9;
inline constexpr std::array<int, forecastDayCount> forecastDays{0, 1, 2, 3, 4, 5, 6, 7, 30};
inline constexpr int aptitudeWindowDays = 30;
inline constexpr int weakestGroupCount = 3;
inline constexpr int weakestStatementCount = 20;
inline constexpr int lastExamCount = 20;
// A keep-up plan repeats a statement at most this many times before the exam (FSRS intervals
// grow, so this is far more than any plan within a year needs).
inline constexpr int keepUpMostRepeats = 64;

struct Forecast {
    // Statements of the chosen parts learned once that are due on each day of forecastDays if
    // nothing is repeated in between (today's figure is the due count now).
    std::array<int, forecastDayCount> due{};
    bool examDateSet = false;
    int daysLeft = 0;           // whole days from today to the exam day, today counted
    Readiness keptUp;           // on the exam date, if the candidate keeps up
    int stepsLeft = 0;          // right first answers on different days the unlearned ones need
    int notLearned = 0;         // statements of the chosen parts not learned yet
    int perDay = 0;             // statements a day to have every one learned by the exam day
    bool inTime = true;         // whether the days left are enough at all (three days apart)
};

struct GroupAptitude {
    int statements = 0;
    int seen = 0;         // answered at least once
    int answers = 0;      // first answers in the last 30 days
    int right = 0;        // of them right
};

struct WeakGroup {
    int part = 0;
    int group = 0;  // index in the part
};

struct Aptitude {
    std::array<std::array<GroupAptitude, maxGroups>, partCount> groups{};
    std::array<WeakGroup, weakestGroupCount> weakest{};
    int weakestCount = 0;
};

struct WeakStatement {
    int statement = 0;  // bank index
    int wrong = 0;      // first answers wrong
    int right = 0;      // and right
    std::int64_t latestMs = 0;
};

struct WeakestStatements {
    std::array<WeakStatement, weakestStatementCount> entries{};
    int count = 0;
};

struct LastExams {
    std::array<ExamSummaryRecord, lastExamCount> exams{};  // the newest first
    std::array<bool, lastExamCount> passed{};
    int count = 0;
};

struct PlanFigures {
    Forecast forecast;
    Aptitude aptitude;
    WeakestStatements weakest;
    LastExams recent;
};

// Whether a statement of the bank belongs to one of the chosen parts.
bool isChosenStatement(const StatementBank& bank, const ChosenParts& chosen, int statement);

Forecast computeForecast(const StatementBank& bank, const ProgressTable& table,
                         const ChosenParts& chosen, std::int64_t nowMs, const ExamDate& examDate,
                         const ExamRule& rule);
// From the language's first answers (the evidence of the kept history or of a whole read).
Aptitude computeAptitude(const StatementBank& bank, const KeptEvidence& evidence,
                         const ProgressTable& table, const ChosenParts& chosen, std::int64_t nowMs);
WeakestStatements computeWeakest(const StatementBank& bank, const ProgressTable& table,
                                 const ChosenParts& chosen);
LastExams computeRecentExams(const HistoryLog& log, Language language, const ExamRule& rule);

// The share (0-100, rounded) of part of a whole; -1 when the whole is 0.
int percentShare(int part, int whole);

// One statement's own history for its card: each asking's time and first answer, the newest
// first (at most cardAskingCount of them), and how many there were in all.
inline constexpr int cardAskingCount = 14;
struct CardAsking {
    std::int64_t timeMs = 0;
    char answer = '+';
    bool right = false;
    HistoryMode mode = HistoryPractice;
};
struct CardHistory {
    std::array<CardAsking, cardAskingCount> askings{};
    int shown = 0;
    int total = 0;
};
CardHistory cardHistoryOf(const HistoryLog& log, Language language, std::uint64_t fingerprint);
