// SPDX-License-Identifier: MIT
// One statement shown alone with its correct sign and its explanation, and the review of the
// statements not answered correctly.
#include "bank/bank.h"
#include "platform/console.h"
#include "quiz/browser.h"
#include "quiz/card.h"
#include "quiz/quiz_list.h"
#include "text/quiz_texts.h"
#include "ui/key_hint.h"
#include "ui/prompts.h"
#include "ui/screen.h"

int showAnswerCard(int hintCode, const Statement& statement) {
    int x = whereX();
    int y = whereY();
    g_quiz.resumeRow = y;
    showKeyHint(hintCode);
    clearWindow();

    Statement copy = statement;  // drawing must not touch the answer or the display row
    int below = drawStatement(1, copy, true);
    const char* explanation = statement.explanation;
    if (!explanation || explanation[0] == '\0')
        explanation = msg(statement.sign == '+' ? statementHolds : statementWrong);
    drawStatementText(below + 1, explanation, Cyan);

    int result = 0;
    while (result == 0) {
        gotoXY(80, 23);
        switch (readKey()) {
            case KeyEnter: result = KeyEnter; break;
            case KeyEsc: case ' ': case KeyCtrlC: result = screenCancelled; break;
            case '#': showReferenceNumber(copy); break;
            case '<': holdScreen(); break;
            default: beep(); break;
        }
    }
    showKeyHint(-1);
    gotoXY(x, y);
    return result;
}

void reviewWrongAnswers() {
    showKeyHint(HintNone);
    if (askYesNo(msg(reviewQuestion)) != 0) return;
    for (int i = 0; i < g_quiz.list.count; ++i) {
        const Statement& statement = g_bank.statements[g_quiz.list.entries[i]];
        if (statement.answer == statement.sign) continue;
        if (showAnswerCard(HintNextCancel, statement) == screenCancelled) return;
    }
}
