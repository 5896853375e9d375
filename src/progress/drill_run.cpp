// SPDX-License-Identifier: MIT
#include "progress/drill_run.h"

#include "platform/console.h"
#include "quiz/drill_list.h"
#include "quiz/quiz.h"
#include "text/progress_texts.h"
#include "ui/key_choice.h"
#include "ui/screen.h"

namespace {

// The drill leaves the quiz record as a practice run would, whatever way it ends.
struct DrillScope {
    DrillScope(QuizState& quiz, Language language, StatementBank& drilled, const DrillPick& pick) : bank(drilled), quiz(quiz) { composeDrillList(quiz, language, bank, pick); }
    ~DrillScope() { endDrillList(quiz, bank); }
    DrillScope(const DrillScope&) = delete;
    DrillScope& operator=(const DrillScope&) = delete;

    StatementBank& bank;
    QuizState& quiz;
};

}  // namespace

DrillOutcome runDrill(QuizState& quiz, ExamJournal& journal, Language language, StatementBank& bank, HistoryKeeping& history, const DrillPick& pick) {
    DrillOutcome outcome;
    outcome.picked = pick.count;
    if (pick.count == 0) {
        clearWindow();
        printFormatted("%s\r\n", msg(drillNothing, language));
        waitForEnter(language);
        return outcome;
    }
    {
        DrillScope scope(quiz, language, bank, pick);
        outcome.cancelled = resumeQuiz(quiz, journal, language, bank, history, 1) == screenCancelled;
        outcome.rightAtFirst = drillRightAtFirstTry(quiz);
    }
    if (outcome.cancelled) return outcome;
    clearWindow();
    printFormatted(msg(drillDone, language), outcome.rightAtFirst, outcome.picked);
    putText("\r\n");
    waitForEnter(language);
    return outcome;
}
