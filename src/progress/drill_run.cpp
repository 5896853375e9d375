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
    explicit DrillScope(const DrillPick& pick) { composeDrillList(pick); }
    ~DrillScope() { endDrillList(); }
    DrillScope(const DrillScope&) = delete;
    DrillScope& operator=(const DrillScope&) = delete;
};

}  // namespace

DrillOutcome runDrill(HistoryKeeping& history, const DrillPick& pick) {
    DrillOutcome outcome;
    outcome.picked = pick.count;
    if (pick.count == 0) {
        clearWindow();
        printFormatted("%s\r\n", msg(drillNothing));
        waitForEnter();
        return outcome;
    }
    {
        DrillScope scope(pick);
        outcome.cancelled = resumeQuiz(history, 1) == screenCancelled;
        outcome.rightAtFirst = drillRightAtFirstTry();
    }
    if (outcome.cancelled) return outcome;
    clearWindow();
    printFormatted(msg(drillDone), outcome.rightAtFirst, outcome.picked);
    putText("\r\n");
    waitForEnter();
    return outcome;
}
