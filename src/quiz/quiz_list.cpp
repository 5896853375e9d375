// SPDX-License-Identifier: MIT
// The one quiz record: list, chosen parts, exam particulars, mode and resume row.
#include "quiz/quiz_list.h"

#include "platform/global_records.h"

QuizState g_quiz;
[[maybe_unused]] static const bool quizEntered =
    enterRecord(RecordQuiz, PlainRecord<g_quiz>::handling);
