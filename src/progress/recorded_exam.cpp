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
double predictAccepted(const StatementBank& bank) {
    static ProgressTable table;  // large: kept outside the stack
    computeProgress(bank, g_program.currentLanguage, keptHistory(), historyNowMs(), table);
    return readinessOf(bank, table, g_quiz.selected.parts.data(), g_quiz.selected.count,
                       historyNowMs())
        .passed;
}

// What the graded exam's summary is made of besides the quiz.
struct GradedExam {
    const StatementBank* bank = nullptr;
    double predicted = -1;
};

// The summary goes into the history the moment the exam is graded, before its results and
// review wait for keys.
void recordGradedExam(const void* context) {
    const auto& exam = *static_cast<const GradedExam*>(context);
    recordExamSummary(summariseExam(g_quiz, *exam.bank, g_program.currentLanguage, exam.predicted,
                                    historyNowMs()));
}

}  // namespace

int runRecordedExam(LanguageBanks& banks) {
    InputModeScope running(&InputMode::quizRunning, true);
    QuizUnderway underway;  // the web edition asks before a reload throws it away
    if (prepareQuiz(banks, QuizDrawnExam) == screenCancelled) return screenCancelled;
    StatementBank& bank = banks.of(g_program.currentLanguage);
    const bool recorded = g_historyKeeping.kept;
    const GradedExam exam{&bank, recorded ? predictAccepted(bank) : -1};
    GradedNotice graded;
    if (recorded) graded = GradedNotice{recordGradedExam, &exam};
    return resumeQuiz(bank, 1, graded);
}
