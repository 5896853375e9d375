// SPDX-License-Identifier: MIT
// The quiz driver: composition, the mode's preamble, the page loop, and what follows F10.
#include "quiz/quiz.h"

#include <algorithm>

#include "bank/bank.h"
#include "platform/console.h"
#include "platform/quiz_underway.h"
#include "quiz/browser.h"
#include "quiz/compose.h"
#include "quiz/grading.h"
#include "quiz/quiz_list.h"
#include "text/quiz_texts.h"
#include "ui/key_hint.h"
#include "ui/screen.h"

namespace {

// The marking view first says what to do; Escape leaves it.
bool markingPreamble() {
    printFormatted("%s\r\n", msg(markingInstruction));
    showKeyHint(HintContinueCancel);
    for (;;) {
        int key = readKey();
        if (key == '<') {
            holdScreen();
            continue;
        }
        return key != KeyEsc;
    }
}

// Where a page stands among the pages of the quiz; its hint names the page keys that move on.
enum PageStanding { OnlyPage, FirstOfPages, MiddlePage, LastOfPages, pageStandingCount };

// The hints of a page by how the quiz ends (the menu, a check, or marking done) and where the
// page stands.
constexpr KeyHint browseHints[pageStandingCount] = {
    HintNextCancel, HintNextPageDownCancel, HintNextPageDownPageUpCancel, HintNextPageUpCancel};
constexpr KeyHint examHints[pageStandingCount] = {
    HintNextCheckCancel, HintNextPageDownCheckCancel, HintNextPageDownPageUpCheckCancel,
    HintNextPageUpCheckCancel};
constexpr KeyHint markingHints[pageStandingCount] = {
    HintNextDoneCancel, HintNextPageDownDoneCancel, HintNextPageDownPageUpDoneCancel,
    HintNextPageUpDoneCancel};

int pageHint(int page) {
    const KeyHint* hints = g_quiz.mode == QuizEveryStatement || g_quiz.mode == QuizRandomBrowse ? browseHints
                           : g_quiz.mode == QuizMarking                                      ? markingHints
                                                                                           : examHints;
    const int pages = g_quiz.list.pageCount;
    const PageStanding standing = page == 1 ? (pages <= 1 ? OnlyPage : FirstOfPages)
                                  : page < pages ? MiddlePage
                                                 : LastOfPages;
    return hints[standing];
}

int browseAllPages(HistoryKeeping& history, int page) {
    PagePosition position = PageFirst;
    for (;;) {
        const PageExit exit = showPage(history, page, position, pageHint(page));
        bool lastPage = page >= g_quiz.list.pageCount;
        switch (exit) {
            case PageExit::FirstPage:
                page = 1;
                position = PageFirst;
                break;
            case PageExit::PreviousPage:
            case PageExit::PreviousPageAtLast:
                if (page > 1) {
                    --page;
                    position = exit == PageExit::PreviousPageAtLast ? PageLast : PageFirst;
                } else {
                    beep();
                    position = PageFirst;
                }
                break;
            case PageExit::LastPage:
            case PageExit::NextPage:
                if (!lastPage) {
                    page = exit == PageExit::LastPage ? g_quiz.list.pageCount : page + 1;
                    position = PageFirst;
                } else {
                    beep();
                    position = PageResume;
                }
                break;
            case PageExit::Cancelled: return screenCancelled;
            case PageExit::Checked: return KeyF10;
            case PageExit::ResumeEntry:
                page = g_quiz.list.pages[std::clamp(g_quiz.resumeEntry, 0, g_quiz.list.count - 1)];
                position = PageResume;
                break;
            case PageExit::Redraw: break;
        }
    }
}

}  // namespace

int runQuiz(HistoryKeeping& history, QuizMode mode) {
    // From here on no key at the terminal's size notice ends the program with the answers.
    InputModeScope running(&InputMode::quizRunning, true);
    QuizUnderway underway;  // the web edition asks before a reload throws it away
    if (prepareQuiz(mode) == screenCancelled) return screenCancelled;
    return resumeQuiz(history, 1);
}

int prepareQuiz(QuizMode mode) {
    if (composeQuiz(false, mode) == screenCancelled) return screenCancelled;
    if (mode == QuizMarking && !markingPreamble()) return screenCancelled;
    if (mode == QuizFromFile && askExamParticulars() == screenCancelled) return screenCancelled;
    for (int i = 0; i < g_bank.statementCount; ++i) {
        g_bank.statements[i].answer = '?';
        g_bank.statements[i].asked = g_bank.statements[i].refused = false;
    }
    return 0;
}

int resumeQuiz(HistoryKeeping& history, int page, GradedNotice graded) {
    InputModeScope running(&InputMode::quizRunning, true);
    QuizUnderway underway;  // the web edition asks before a reload throws it away
    const QuizMode mode = g_quiz.mode;
    int k = browseAllPages(history, page);
    if (k == screenCancelled) return screenCancelled;
    if (mode == QuizMarking) {
        clearFullScreen();
        return k;
    }
    // The drill's end is no check: it has its own end text, from its caller.
    if (!g_quiz.officialExam && mode != QuizRandomBrowse && !g_quiz.drill && k == KeyF10) {
        if (graded.tell) graded.tell(graded.context);
        int notCorrect = showResults();
        if (notCorrect > 0 && (mode == QuizDrawnExam || mode == QuizFromFile)) reviewWrongAnswers();
    }
    return k;  // an official exam's answer file is written by its caller (runExamFromFile)
}
