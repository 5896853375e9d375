// SPDX-License-Identifier: MIT
// One statement shown alone with its correct sign and its explanation, and the review of the
// statements not answered correctly.
#include "bank/bank.h"
#include "platform/console.h"
#include "platform/screen_record.h"
#include "quiz/browser.h"
#include "quiz/card.h"
#include "quiz/quiz_list.h"
#include "text/quiz_texts.h"
#include "text/reading_texts.h"
#include "ui/key_hint.h"
#include "ui/prompts.h"
#include "ui/screen.h"

int showAnswerCard(int hintCode, const Statement& statement) {
    int x = whereX();
    int y = whereY();
    quiz.resumeRow = y;
    showKeyHint(hintCode);
    clearWindow();

    Statement copy = statement;  // drawing must not touch the answer or the display row
    int below = drawStatement(1, copy, true);
    const char* explanation = statement.explanation;
    if (!explanation || explanation[0] == '\0')
        explanation = msg(statement.sign == '+' ? statementHolds : statementWrong);
    drawStatementText(below + 1, explanation, Cyan);

    ScreenRecord& record = beginScreen(ScreenAnswerCard);
    FocusStatement& focus = record.statement;
    focus.present = true;
    focus.text = flowedText(statement.text ? statement.text : "");
    focus.answer = statement.answer;
    focus.sign = statement.sign;
    addScreenLine(record, msg(statement.sign == '+' ? answerTrueWord : answerFalseWord));
    addScreenLine(record, flowedText(explanation));

    int result = 0;
    while (result == 0) {
        gotoXY(80, 23);
        switch (readKey()) {
            case KeyEnter: result = KeyEnter; break;
            case KeyEsc: case ' ': case KeyCtrlC: result = KeyEsc; break;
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
    for (int i = 0; i < quiz.list.count; ++i) {
        const Statement& statement = bank.statements[quiz.list.entries[i]];
        if (statement.answer == statement.sign) continue;
        if (showAnswerCard(HintNextCancel, statement) == 27) return;
    }
}
