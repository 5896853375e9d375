// SPDX-License-Identifier: MIT
// The particulars of an exam read from a file: place, supervisor and examinee, each confirmed.
#include <cstdio>

#include "platform/console.h"
#include "platform/keys.h"
#include "quiz/compose.h"
#include "quiz/quiz_list.h"
#include "text/quiz_texts.h"
#include "ui/prompts.h"

namespace {

constexpr int particularCapacity = 40;

// Asks one text at the cursor until confirmed; false when cancelled.
bool askParticular(const MessagePair& label, char (&into)[41]) {
    int x = whereX();
    int y = whereY();
    for (;;) {
        gotoXY(x, y);
        printFormatted("%s: ", msg(label));
        tellTextPrompt(msg(label));
        clearToEndOfLine();
        LineBuffer buffer;
        buffer.bytes[0] = particularCapacity;
        const char* text = editLine(buffer);
        if (isEscapeLine(text)) return false;
        int answer = askYesNo(particularOkQuestion);
        if (answer == 2) return false;
        if (answer == 0) {
            std::snprintf(into, sizeof into, "%s", text);
            return true;
        }
    }
}

}  // namespace

int askExamParticulars() {
    ExamParticulars& p = quiz.particulars;
    if (askParticular(placeLabel, p.place) && askParticular(supervisorLabel, p.supervisor) &&
        askParticular(examineeLabel, p.examinee))
        return 0;
    p.place[0] = p.supervisor[0] = p.examinee[0] = '\0';
    return 27;
}
