// SPDX-License-Identifier: MIT
// The history's summary of a graded drawn exam, from the quiz list as the results screen
// grades it.
#pragma once

#include <cstdint>

#include "history/history_record.h"
#include "quiz/quiz_list.h"

// The parts in the order chosen, correct and count per part, the emergency-traffic part's wrong
// answers, the overall grade step and the knock-out, as showResults counts them; predicted is
// the probability of no knock-out computed before the exam (negative: none).
ExamSummaryRecord summariseExam(const QuizState& quiz, const StatementBank& bank, Language language,
                                double predicted, std::int64_t timeMs);
