// SPDX-License-Identifier: MIT
#include "progress/drill_run.h"

#include "bank/bank.h"
#include "platform/console.h"
#include "quiz/compose.h"
#include "quiz/quiz.h"
#include "quiz/quiz_list.h"
#include "text/progress_texts.h"
#include "ui/screen.h"

int nextDrillRound(const std::int16_t* round, int count, const DrillFirstTry* firstTry,
                   std::int16_t* next) {
    int n = 0;
    for (int i = 0; i < count; ++i)
        if (firstTry[i] != DrillFirstRight) next[n++] = round[i];
    return n;
}

namespace {

// The drill leaves the quiz record as a practice run would, whatever way it ends.
struct DrillScope {
    DrillScope() {
        g_quiz.drill = true;
        g_quiz.examMode = false;
        g_quiz.officialExam = false;
    }
    ~DrillScope() { g_quiz.drill = false; }
};

// A round composed as a reference file's list is: the statements in the order given, paged.
void composeRound(const std::int16_t* statements, int count) {
    g_quiz.mode = QuizEveryStatement;
    g_quiz.list.count = 0;
    for (auto& counts : g_quiz.selected.listedCounts) counts.fill(0);
    for (int i = 0; i < count; ++i) {
        g_quiz.list.entries[g_quiz.list.count++] = statements[i];
        const Statement& s = g_bank.statements[statements[i]];
        ++g_quiz.selected.listedCounts[s.part][s.groupIndex];
        g_bank.statements[statements[i]].answer = '?';
    }
    g_quiz.drillFirstTry.fill(DrillNotAsked);
    paginateQuiz();
}

}  // namespace

DrillOutcome runDrill(const DrillPick& pick) {
    DrillOutcome outcome;
    outcome.picked = pick.count;
    if (pick.count == 0) {
        clearWindow();
        printFormatted("%s\r\n", msg(drillNothing));
        waitForEnter();
        return outcome;
    }
    DrillScope scope;
    std::array<std::int16_t, drillCapacity> round{};
    int count = pick.count;
    for (int i = 0; i < count; ++i) round[i] = pick.statements[i];
    bool first = true;
    while (count > 0) {
        composeRound(round.data(), count);
        if (resumeQuiz(1) == screenCancelled) {
            outcome.cancelled = true;
            return outcome;
        }
        if (first)
            for (int i = 0; i < count; ++i)
                if (g_quiz.drillFirstTry[i] == DrillFirstRight) ++outcome.rightAtFirst;
        first = false;
        std::array<std::int16_t, drillCapacity> next{};
        count = nextDrillRound(round.data(), count, g_quiz.drillFirstTry.data(), next.data());
        round = next;
    }
    clearWindow();
    printFormatted(msg(drillDone), outcome.rightAtFirst, outcome.picked);
    putText("\r\n");
    waitForEnter();
    return outcome;
}
