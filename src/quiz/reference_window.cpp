// The framed window that shows a statement's reference number over the page, and leaves the
// page exactly as it found it.
#include <cstring>

#include "bank/bank.h"
#include "platform/console.h"
#include "quiz/card.h"
#include "text/quiz_texts.h"
#include "ui/key_hint.h"
#include "ui/screen.h"

namespace {

constexpr int windowLeft = 41, windowTop = 13, windowRight = 73, windowBottom = 19;
constexpr int frameWidth = windowRight - windowLeft + 1;  // 33

// One frame row: the corner or side characters at columns 1 and 33, the filler between.
void drawFrameRow(int row, char left, char fill, char right) {
    gotoXY(1, row);
    putChar(left);
    for (int column = 2; column < frameWidth; ++column) putChar(fill);
    putChar(right);  // the last column: the write defers its wrap, so nothing scrolls
}

void drawFrame() {
    const char* top = "╔═╗"_cp;
    const char* side = "║"_cp;
    const char* bottom = "╚═╝"_cp;
    drawFrameRow(1, top[0], top[1], top[2]);
    for (int row = 2; row <= 6; ++row) {
        gotoXY(1, row);
        putChar(side[0]);
        gotoXY(frameWidth, row);
        putChar(side[0]);
    }
    drawFrameRow(7, bottom[0], bottom[1], bottom[2]);
}

}  // namespace

void showReferenceNumber(const Statement& statement) {
    showKeyHint(HintRemoveReference);
    int x = whereX();
    int y = whereY();
    TextWindow working = currentWindow();
    int markerColumn = working.left + 3 - 1;
    int markerRow = working.top + (x == 3 ? y : 2) - 1;
    Cell marker = cellAt(markerColumn, markerRow);
    putCell(markerColumn, markerRow, Cell{'#', LightCyan});

    SavedRect saved;
    saveRect(windowLeft, windowTop, windowRight, windowBottom, saved);
    setWindow(windowLeft, windowTop, windowRight, windowBottom);
    setTextAttr(LightCyan);
    clearWindow();
    drawFrame();

    const BankPart& part = bank.parts[statement.part];
    const char* fileName = partFileName(statement.part, program.currentLanguage == 1 ? 1 : 0);
    gotoXY(3, 3);
    putText(msg(referenceNumberIs));
    if (part.version[0] != '\0') {
        gotoXY(3, 4);
        printFormatted(versionFormat, fileName, part.version);
    } else {
        gotoXY(8, 4);
        putText(fileName);
    }
    gotoXY(8, 5);
    printFormatted("%s %s", part.identification, referenceNumberOf(statement).text);

    for (;;) {
        int key = readKey();
        if (key != '<') break;
        holdScreen();
    }
    discardWaitingKeys();

    setTextAttr(LightGrey);
    setWindow(1, 1, screenColumns, screenRows);
    restoreRect(saved);
    putCell(markerColumn, markerRow, marker);
    gotoXY(working.left + x - 1, working.top + y - 1);
    showKeyHint(-1);
}
