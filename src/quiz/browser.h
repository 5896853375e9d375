// SPDX-License-Identifier: MIT
// The quiz browser's pieces: a page shown and browsed, the answer card, the review of wrong
// answers, and the clearing of the whole screen that ends a quiz.
#pragma once

#include "quiz/exam_journal.h"
#include "quiz/quiz_list.h"

#include "text/language.h"

struct HistoryKeeping;
struct Statement;
struct StatementBank;

// Where the cursor starts on a page.
enum PagePosition { PageFirst, PageLast, PageResume };

// How the reader left a page.
enum class PageExit {
    Cancelled,           // Esc or F3, confirmed; also a page without statements
    Checked,             // F10, confirmed; also the drill's last asking answered right
    FirstPage,           // Home
    PreviousPage,        // PgUp or F7
    PreviousPageAtLast,  // back from the first statement: the previous page at its last one
    LastPage,            // End
    NextPage,            // PgDn, F8, or on from the last statement
    Redraw,              // the page is to be drawn again (browsePage only)
    ResumeEntry          // the list was laid out afresh: on at the page of the quiz's resumeEntry
};

// An answer given goes into the history.
PageExit showPage(QuizState& quiz, ExamJournal& journal, Language language, StatementBank& bank, HistoryKeeping& history, int page, PagePosition position, int hintCode);
// Like showPage without drawing.
PageExit browsePage(QuizState& quiz, ExamJournal& journal, Language language, StatementBank& bank, HistoryKeeping& history, int page, PagePosition position, int hintCode);

// 13 for Enter, screenCancelled for Escape, Space or Ctrl-C.
int showAnswerCard(QuizState& quiz, Language language, StatementBank& bank, int hintCode, const Statement& statement);
void reviewWrongAnswers(QuizState& quiz, Language language, StatementBank& bank);

// Blanks all 80x25 cells, key-hint bar included; the window stays the whole screen.
void clearFullScreen();
