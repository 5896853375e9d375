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
bool markingPreamble(Language language) {
    printFormatted("%s\r\n", msg(markingInstruction, language));
    showKeyHint(language, HintContinueCancel);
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

int pageHint(const QuizState& quiz, int page) {
    const KeyHint* hints = quiz.mode == QuizEveryStatement || quiz.mode == QuizRandomBrowse ? browseHints
                           : quiz.mode == QuizMarking                                      ? markingHints
                                                                                           : examHints;
    const int pages = quiz.list.pageCount;
    const PageStanding standing = page == 1 ? (pages <= 1 ? OnlyPage : FirstOfPages)
                                  : page < pages ? MiddlePage
                                                 : LastOfPages;
    return hints[standing];
}

int browseAllPages(QuizState& quiz, ExamJournal& journal, Language language, StatementBank& bank, HistoryKeeping& history, int page) {
    PagePosition position = PageFirst;
    for (;;) {
        const PageExit exit = showPage(quiz, journal, language, bank, history, page, position, pageHint(quiz, page));
        bool lastPage = page >= quiz.list.pageCount;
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
                    page = exit == PageExit::LastPage ? quiz.list.pageCount : page + 1;
                    position = PageFirst;
                } else {
                    beep();
                    position = PageResume;
                }
                break;
            case PageExit::Cancelled: return screenCancelled;
            case PageExit::Checked: return KeyF10;
            case PageExit::ResumeEntry:
                page = quiz.list.pages[std::clamp(quiz.resumeEntry, 0, quiz.list.count - 1)];
                position = PageResume;
                break;
            case PageExit::Redraw: break;
        }
    }
}

}  // namespace

int runQuiz(QuizState& quiz, ExamJournal& journal, LanguageSettings& languages, LanguageBanks& banks, HistoryKeeping& history, QuizMode mode) {
    // From here on no key at the terminal's size notice ends the program with the answers.
    InputModeScope running(&InputMode::quizRunning, true);
    QuizUnderway underway;  // the web edition asks before a reload throws it away
    if (prepareQuiz(quiz, journal, languages, banks, mode) == screenCancelled) return screenCancelled;
    return resumeQuiz(quiz, journal, languages.currentLanguage, banks.of(languages.currentLanguage), history, 1);
}

int prepareQuiz(QuizState& quiz, ExamJournal& journal, LanguageSettings& languages, LanguageBanks& banks, QuizMode mode) {
    if (composeQuiz(quiz, journal, languages, banks, false, mode) == screenCancelled) return screenCancelled;
    const Language language = languages.currentLanguage;
    if (mode == QuizMarking && !markingPreamble(language)) return screenCancelled;
    if (mode == QuizFromFile && askExamParticulars(quiz, language) == screenCancelled) return screenCancelled;
    StatementBank& bank = banks.of(languages.currentLanguage);  // the file's, after a file
    for (int i = 0; i < bank.statementCount; ++i) {
        bank.statements[i].answer = '?';
        bank.statements[i].asked = bank.statements[i].refused = false;
    }
    return 0;
}

int resumeQuiz(QuizState& quiz, ExamJournal& journal, Language language, StatementBank& bank, HistoryKeeping& history, int page, GradedNotice graded) {
    InputModeScope running(&InputMode::quizRunning, true);
    QuizUnderway underway;  // the web edition asks before a reload throws it away
    const QuizMode mode = quiz.mode;
    int k = browseAllPages(quiz, journal, language, bank, history, page);
    if (k == screenCancelled) return screenCancelled;
    if (mode == QuizMarking) {
        clearFullScreen();
        return k;
    }
    // The drill's end is no check: it has its own end text, from its caller.
    if (!quiz.officialExam && mode != QuizRandomBrowse && !quiz.drill && k == KeyF10) {
        if (graded.tell) graded.tell(graded.context);
        int notCorrect = showResults(quiz, language, bank);
        if (notCorrect > 0 && (mode == QuizDrawnExam || mode == QuizFromFile)) reviewWrongAnswers(quiz, language, bank);
    }
    return k;  // an official exam's answer file is written by its caller (runExamFromFile)
}
