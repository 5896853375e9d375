// SPDX-License-Identifier: MIT
// The quiz driver: composition, the mode's preamble, the page loop, and what follows F10.
#include "quiz/quiz.h"

#include "bank/bank.h"
#include "platform/console.h"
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

// The hint of a page: a base per mode plus a step for where the page stands.
int pageHint(int page) {
    int base = quiz.mode == QuizEveryStatement || quiz.mode == QuizRandomBrowse ? 0
               : quiz.mode == QuizMarking                                      ? 15
                                                                               : 4;
    int pages = quiz.list.pageCount;
    int step = page == 1 ? (pages <= 1 ? 3 : 4) : page < pages ? 5 : 6;
    return base + step;
}

int browseAllPages(int page) {
    PagePosition position = PageFirst;
    for (;;) {
        int k = showPage(page, position, pageHint(page));
        bool lastPage = page >= quiz.list.pageCount;
        switch (k & ~128) {
            case KeyHome:
                page = 1;
                position = PageFirst;
                break;
            case KeyPgUp:
                if (page > 1) {
                    --page;
                    position = (k & 128) ? PageLast : PageFirst;
                } else {
                    beep();
                    position = PageFirst;
                }
                break;
            case KeyEnd:
                if (!lastPage) {
                    page = quiz.list.pageCount;
                    position = PageFirst;
                } else {
                    beep();
                    position = PageResume;
                }
                break;
            case KeyPgDn:
                if (!lastPage) {
                    ++page;
                    position = PageFirst;
                } else {
                    beep();
                    position = PageResume;
                }
                break;
            default:
                break;
        }
        if (k == KeyEsc || k == KeyF10) return k;
    }
}

}  // namespace

int runQuiz(QuizMode mode) {
    // From here on no key at the terminal's size notice ends the program with the answers.
    InputModeScope running(&InputMode::quizRunning, true);
    if (composeQuiz(false, mode) == 27) return 27;
    if (mode == QuizMarking && !markingPreamble()) return 27;
    if (mode == QuizFromFile && askExamParticulars() == 27) return 27;
    for (int i = 0; i < bank.statementCount; ++i) bank.statements[i].answer = '?';
    return resumeQuiz(1);
}

int resumeQuiz(int page) {
    InputModeScope running(&InputMode::quizRunning, true);
    const int mode = quiz.mode;
    int k = browseAllPages(page);
    if (k == KeyEsc) return KeyEsc;
    if (mode == QuizMarking) {
        clearFullScreen();
        return k;
    }
    if (!quiz.officialExam && mode != QuizRandomBrowse && k == KeyF10) {
        int notCorrect = showResults();
        if (notCorrect > 0 && (mode == QuizDrawnExam || mode == QuizFromFile)) reviewWrongAnswers();
    }
    return k;  // an official exam's answer file is written by its caller (runExamFromFile)
}
