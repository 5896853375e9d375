// SPDX-License-Identifier: MIT
// Dividing the quiz list into pages of one group each, at most 21 rows of cards (rows 3-23).
#include <algorithm>

#include "bank/bank.h"
#include "platform/console.h"
#include "quiz/compose.h"
#include "quiz/quiz_list.h"
#include "text/quiz_texts.h"

namespace {
constexpr int pageRows = 21;
constexpr int emptyListPauseMs = 5000;
}  // namespace

void paginateQuiz() {
    QuizList& list = g_quiz.list;
    // An empty list does not return here: the page count still becomes 0 and the loop is skipped.
    if (list.count == 0) {
        printFormatted("%s\r\n", msg(noStatementsFound));
        pauseMs(emptyListPauseMs);
    }
    list.pageCount = 0;
    int used = 0;
    int previousPart = -1, previousGroup = -1;
    for (int i = 0; i < list.count; ++i) {
        const Statement& s = g_bank.statements[list.entries[i]];
        // A card of 5 lines takes 6 rows; one of 1 line still takes 3.
        int height = std::max(s.lineCount + 1, 3);
        // The -1 starting values make the first entry open page 1. With 18 rows used, a card of 4
        // would reach 22, so it moves whole to a new page.
        if (s.part != previousPart || s.groupIndex != previousGroup || used + height > pageRows) {
            ++list.pageCount;
            used = 0;
            previousPart = s.part;
            previousGroup = s.groupIndex;
        }
        list.pages[i] = static_cast<std::int16_t>(list.pageCount);
        used += height;
    }
}
