// SPDX-License-Identifier: MIT
// The one quiz record: list, chosen parts, exam particulars, mode and resume row.
#include "quiz/quiz_list.h"

#include "platform/global_records.h"

QuizState quiz;
[[maybe_unused]] static const bool quizEntered =
    enterRecord(RecordQuiz, PlainRecord<quiz>::handling);
