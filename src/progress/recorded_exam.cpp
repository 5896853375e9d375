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

namespace {

// The probability of no knock-out for the exam just composed, from the history as it stands.
double predictAccepted(const QuizState& quiz, Language language, const StatementBank& bank, HistoryKeeping& history) {
    static ProgressTable table;  // large: kept outside the stack
    computeProgress(bank, language, keptHistory(history), historyNowMs(), table);
    return readinessOf(bank, table, quiz.selected.parts.data(), quiz.selected.count,
                       historyNowMs())
        .passed;
}

// What the graded exam's summary is made of.
struct GradedExam {
    const QuizState& quiz;
    const StatementBank& bank;
    HistoryKeeping& history;
    Language language;
    double predicted;
};

void recordGradedExam(const void* context) {
    const GradedExam& exam = *static_cast<const GradedExam*>(context);
    recordExamSummary(exam.history,
                      summariseExam(exam.quiz, exam.bank, exam.language, exam.predicted, historyNowMs()));
}

}  // namespace

// The summary goes into the history the moment the exam is graded, before its results and
// review wait for keys.
int runRecordedExam(QuizState& quiz, ExamJournal& journal, LanguageSettings& languages, LanguageBanks& banks, HistoryKeeping& history) {
    InputModeScope running(&InputMode::quizRunning, true);
    QuizUnderway underway;  // the web edition asks before a reload throws it away
    if (prepareQuiz(quiz, journal, languages, banks, QuizDrawnExam) == screenCancelled) return screenCancelled;
    const Language language = languages.currentLanguage;
    StatementBank& bank = banks.of(language);
    const bool recorded = history.kept;
    const GradedExam exam{quiz, bank, history, language,
                          recorded ? predictAccepted(quiz, language, bank, history) : -1};
    GradedNotice graded;
    if (recorded) graded = GradedNotice{recordGradedExam, &exam};
    return resumeQuiz(quiz, journal, language, bank, history, 1, graded);
}
