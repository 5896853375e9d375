// SPDX-License-Identifier: MIT
#include "progress/recorded_exam.h"

#include "bank/bank.h"
#include "history/history_clock.h"
#include "history/history_keeping.h"
#include "platform/console.h"
#include "ui/screen.h"
#include "platform/quiz_underway.h"
#include "progress/exam_summary.h"
#include "progress/readiness.h"
#include "quiz/quiz.h"
#include "quiz/quiz_list.h"
#include "text/program_state.h"

namespace {

// The probability of no knock-out for the exam just composed, from the history as it stands.
double predictAccepted(HistoryKeeping& history) {
    static ProgressTable table;  // large: kept outside the stack
    computeProgress(g_bank, g_program.currentLanguage, keptHistory(history), historyNowMs(), table);
    return readinessOf(g_bank, table, g_quiz.selected.parts.data(), g_quiz.selected.count,
                       historyNowMs())
        .passed;
}

// The summary goes into the history the moment the exam is graded, before its results and
// review wait for keys.
struct GradedExam {
    HistoryKeeping& history;
    double predicted;
};

void recordGradedExam(const void* context) {
    const GradedExam& graded = *static_cast<const GradedExam*>(context);
    recordExamSummary(graded.history, summariseExam(g_quiz, g_bank, g_program.currentLanguage,
                                                    graded.predicted, historyNowMs()));
}

}  // namespace

int runRecordedExam(HistoryKeeping& history) {
    InputModeScope running(&InputMode::quizRunning, true);
    QuizUnderway underway;  // the web edition asks before a reload throws it away
    if (prepareQuiz(QuizDrawnExam) == screenCancelled) return screenCancelled;
    const bool recorded = history.kept;
    const GradedExam exam{history, recorded ? predictAccepted(history) : -1};
    GradedNotice graded;
    if (recorded) graded = GradedNotice{recordGradedExam, &exam};
    return resumeQuiz(history, 1, graded);
}
