// SPDX-License-Identifier: MIT
// Two progress tables of one bank compared statement by statement, exactly: the history kept in
// memory must give what a whole replay gives, not something near it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "bank/bank.h"
#include "history/statement_progress.h"

inline void expectSameProgress(const StatementBank& bank, const ProgressTable& got, const ProgressTable& expected,
                               std::int64_t nowMs) {
    EXPECT_EQ(got.seen, expected.seen);
    for (int i = 0; i < bank.statementCount; ++i) {
        SCOPED_TRACE(i);
        const StatementProgress& a = got.statements[i];
        const StatementProgress& b = expected.statements[i];
        EXPECT_EQ(a.state, b.state);
        EXPECT_EQ(a.answers, b.answers);
        EXPECT_EQ(a.rightAnswers, b.rightAnswers);
        EXPECT_EQ(a.rightDays, b.rightDays);
        EXPECT_EQ(a.latestWrong, b.latestWrong);
        EXPECT_EQ(a.latestMs, b.latestMs);
        EXPECT_EQ(a.lastRightDay, b.lastRightDay);
        EXPECT_EQ(a.knowledge.known, b.knowledge.known);
        EXPECT_EQ(a.knowledge.memory.stability, b.knowledge.memory.stability);
        EXPECT_EQ(a.knowledge.memory.difficulty, b.knowledge.memory.difficulty);
        EXPECT_EQ(a.recall, b.recall);
        EXPECT_EQ(rightChanceAt(got, i, nowMs), rightChanceAt(expected, i, nowMs));
    }
}
