// SPDX-License-Identifier: MIT
// Drawing statement cards in the current text window.
#include "quiz/card.h"

#include <algorithm>

#include "bank/bank.h"
#include "platform/console.h"
#include "text/quiz_texts.h"
#include "ui/screen.h"

namespace {

// Moves to (column, row) of the window; false when the row lies outside it, so that nothing is
// written at a wrong place (a card drawn above a tab line).
bool moveTo(int column, int row) {
    if (row < 1 || row > windowHeight()) return false;
    gotoXY(column, row);
    return true;
}

}  // namespace

void drawAnswerBox(int row, char symbol, int colour) {
    setColours(colour, -1);
    if (moveTo(1, row)) putText(answerBoxTop);
    if (moveTo(1, row + 1)) printFormatted(answerBoxMiddle, symbol);
    if (moveTo(1, row + 2)) putText(answerBoxBottom);
    setColours(LightGrey, -1);
}

int drawStatementText(int row, const char* text, int colour) {
    bool visible = moveTo(7, row);
    setColours(colour, -1);
    int next = row + 1;
    for (const char* c = text ? text : ""; *c; ++c) {
        if (*c == '\r') continue;
        if (*c == '\n') {
            if (next >= 25) break;
            visible = moveTo(7, next);
            ++next;
            continue;
        }
        if (visible) putChar(*c);
    }
    setColours(LightGrey, -1);
    return next;
}

int drawStatement(int row, Statement& statement, bool showSign) {
    if (row > 22) return 0;
    if (statement.answer == '!') statement.answer = '?';
    int colour = showSign ? LightCyan : LightGrey;
    drawAnswerBox(row, showSign ? statement.sign : statement.answer, colour);
    statement.displayRow = static_cast<std::int16_t>(row + 1);
    int below = drawStatementText(row + 1, statement.text, colour);
    return std::max(below, row + 3);
}
