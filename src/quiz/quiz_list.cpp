// SPDX-License-Identifier: MIT
// The one quiz record: list, chosen parts, exam particulars, mode and resume row.
#include "quiz/quiz_list.h"

bool quizHistoryMode(const QuizState& quiz, HistoryMode& mode) {
    if (quiz.officialExam) return false;
    switch (quiz.mode) {
        case QuizEveryStatement: mode = quiz.drill ? HistoryDrill : HistoryPractice; return true;
        case QuizRandomBrowse: mode = HistoryBrowse; return true;
        case QuizDrawnExam:
        case QuizFromFile: mode = HistoryExam; return true;
        default: return false;
    }
}
