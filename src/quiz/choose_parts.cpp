// SPDX-License-Identifier: MIT
// Asking which parts of the module the quiz goes through.
#include <cstring>

#include "bank/bank.h"
#include "platform/console.h"
#include "quiz/compose.h"
#include "quiz/quiz_list.h"
#include "text/quiz_texts.h"
#include "ui/prompts.h"
#include "ui/screen.h"

namespace {

constexpr int partLineCapacity = 80;

void selectPart(int part) {
    SelectedParts& selected = quiz.selected;
    selected.parts[selected.count++] = part;
}

bool isSelected(int part) {
    for (int i = 0; i < quiz.selected.count; ++i)
        if (quiz.selected.parts[i] == part) return true;
    return false;
}

// Every run of digits is a number; a number that names no listed part, or one already chosen,
// only beeps.
void selectFromLine(const char* line, const int* listed, int listedCount) {
    for (const char* c = line; *c;) {
        if (*c < '0' || *c > '9') {
            ++c;
            continue;
        }
        long n = 0;
        for (; *c >= '0' && *c <= '9'; ++c)
            if (n < 1000) n = n * 10 + (*c - '0');  // a long run is out of range all the same
        if (n >= 1 && n <= listedCount && !isSelected(listed[n - 1]))
            selectPart(listed[n - 1]);
        else
            beep();
    }
}

}  // namespace

int chooseParts(bool allParts) {
    quiz.selected.count = 0;
    if (allParts) {
        for (int part = 0; part < partCount; ++part) selectPart(part);
        return partCount;
    }
    clearWindow();
    printFormatted("%s\r\n\n", msg(moduleConsistsOf));
    setColours(Yellow, -1);
    int listed[partCount];
    int listedCount = 0;
    for (int part = 0; part < partCount; ++part) {
        if (bank.parts[part].fileLength == -1) continue;
        listed[listedCount++] = part;
        printFormatted("   %2d. %s\r\n", listedCount,
                       partTitle(part, program.currentLanguage == 1 ? 1 : 0));
    }
    if (listedCount <= 1) {
        if (listedCount == 1) selectPart(listed[0]);
        setColours(LightGrey, -1);
        return listedCount;
    }
    setColours(LightGrey, -1);
    printFormatted("\n%s\r\n", msg(choosePartsRequest));
    setColours(LightRed, -1);
    printFormatted("%s\r\n", msg(choosePartsExaminerHint));
    setColours(LightGrey, -1);
    printFormatted("%s: ", msg(chosenPartsLabel));
    setColours(Yellow, -1);
    LineBuffer buffer;
    buffer.bytes[0] = partLineCapacity;
    const char* line = editLine(buffer);
    putText("\r\n");
    setColours(LightGrey, -1);
    if (isEscapeLine(line)) return 0;
    selectFromLine(line, listed, listedCount);
    return quiz.selected.count;
}
