// SPDX-License-Identifier: MIT
// The quiz browser's pieces: a page shown and browsed, the answer card, the review of wrong
// answers, and the clearing of the whole screen that ends a quiz.
#pragma once

struct Statement;

// Where the cursor starts on a page.
enum PagePosition { PageFirst, PageLast, PageResume };

// The key code that left the page: 27, 68, 71, 73, 79, 81, or 201 (the previous page at its
// last statement).
int showPage(int page, PagePosition position, int hintCode);
// Like showPage without drawing; also 33 when the page is to be drawn again.
int browsePage(int page, PagePosition position, int hintCode);

// 13 for Enter, 27 for Escape, Space or Ctrl-C.
int showAnswerCard(int hintCode, const Statement& statement);
void reviewWrongAnswers();

// Blanks all 80x25 cells, key-hint bar included; the window stays the whole screen.
void clearFullScreen();
