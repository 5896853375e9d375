// SPDX-License-Identifier: MIT
// Small helpers of the history tests: records made in a line, and times of a fixed day.
#pragma once

#include <cstdint>

#include "history/history_record.h"

// 2026-03-02T08:00:00.000Z, a Monday morning.
inline constexpr std::int64_t dayOneMs = 1'772'438'400'000;
inline constexpr std::int64_t hourMs = 3'600'000;
inline constexpr std::int64_t dayMs = 24 * hourMs;

// Parts count from 0 here, and the group follows from the part: 0, 1 and 2 give groups 1, 11 and
// 21. Tests that need another group or number set it afterwards.
inline AnswerRecord answerAt(std::int64_t timeMs, std::uint64_t fingerprint, bool right,
                             int part = 0, Language language = LanguageFinnish,
                             HistoryMode mode = HistoryPractice) {
    AnswerRecord r;
    r.timeMs = timeMs;
    r.mode = mode;
    r.language = language;
    r.part = static_cast<std::uint8_t>(part);
    r.group = static_cast<std::int16_t>(part * 10 + 1);
    r.number = 1;
    r.fingerprint = fingerprint;
    // The sign and the verdict move together, so each record made here is an answer to a true
    // statement.
    r.answer = right ? '+' : '-';
    r.right = right;
    return r;
}

// Accepted changes only the first part's result, 9 or 4 of 10, and the wrong emergency answers, 1
// or 6. A negative prediction stands for none.
inline ExamSummaryRecord examAt(std::int64_t timeMs, bool accepted, double predicted,
                                Language language = LanguageFinnish) {
    ExamSummaryRecord e;
    e.timeMs = timeMs;
    e.language = language;
    e.chosenCount = 3;
    e.parts = {0, 1, 2};
    e.correct = {static_cast<std::int16_t>(accepted ? 9 : 4), 25, 15};
    e.count = {10, 30, 20};
    e.emergencyWrong = static_cast<std::int16_t>(accepted ? 1 : 6);
    e.gradeStep = 3;
    e.accepted = accepted;
    e.predictedAccepted = predicted;
    return e;
}
