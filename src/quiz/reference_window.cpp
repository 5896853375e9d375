// SPDX-License-Identifier: MIT
// The framed window that shows a statement's reference number over the page, and leaves the
// page exactly as it found it.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "bank/bank.h"
#include "platform/console.h"
#include "platform/screen_record.h"
#include "quiz/card.h"
#include "text/quiz_texts.h"
#include "ui/key_hint.h"
#include "ui/screen.h"

namespace {

constexpr int windowLeft = 41, windowTop = 13, windowRight = 73, windowBottom = 19;
constexpr int usualWidth = windowRight - windowLeft + 1;  // 33

// One frame row: the corner or side characters at columns 1 and the width, the filler between.
void drawFrameRow(int row, int width, char left, char fill, char right) {
    gotoXY(1, row);
    putChar(left);
    for (int column = 2; column < width; ++column) putChar(fill);
    putChar(right);  // the last column: the write defers its wrap, so nothing scrolls
}

void drawFrame(int width) {
    const char* top = "╔═╗"_cp;
    const char* side = "║"_cp;
    const char* bottom = "╚═╝"_cp;
    drawFrameRow(1, width, top[0], top[1], top[2]);
    for (int row = 2; row <= 6; ++row) {
        gotoXY(1, row);
        putChar(side[0]);
        gotoXY(width, row);
        putChar(side[0]);
    }
    drawFrameRow(7, width, bottom[0], bottom[1], bottom[2]);
}

// The window's width: the usual 33 columns, widened towards the left for identifications and
// versions as long as a data file allows, so that each text keeps a blank before the right side
// of the frame.
int windowWidthFor(int longestTextEnd) {
    return std::min(std::max(usualWidth, longestTextEnd + 2), windowRight);
}

}  // namespace

void showReferenceNumber(Language language, StatementBank& bank, const Statement& statement) {
    showKeyHint(language, HintRemoveReference);
    int x = whereX();
    int y = whereY();
    TextWindow working = currentWindow();
    int markerColumn = working.left + 3 - 1;
    int markerRow = working.top + (x == 3 ? y : 2) - 1;
    Cell marker = cellAt(markerColumn, markerRow);
    putCell(markerColumn, markerRow, Cell{'#', LightCyan});

    const BankPart& part = bank.parts[statement.part];
    const char* fileName = partFileName(statement.part, settledLanguage(language));
    char fileLine[64];
    int fileColumn = part.version[0] != '\0' ? 3 : 8;
    if (part.version[0] != '\0')
        std::snprintf(fileLine, sizeof fileLine, versionFormat, fileName, part.version);
    else
        std::snprintf(fileLine, sizeof fileLine, "%s", fileName);
    char referenceLine[64];
    std::snprintf(referenceLine, sizeof referenceLine, "%s %s", part.identification,
                  referenceNumberOf(bank, statement).text);
    int longestEnd = std::max({2 + static_cast<int>(std::strlen(msg(referenceNumberIs, language))),
                               fileColumn - 1 + static_cast<int>(std::strlen(fileLine)),
                               7 + static_cast<int>(std::strlen(referenceLine))});
    int width = windowWidthFor(longestEnd);
    int right = windowRight;
    int left = right - width + 1;

    SavedRect saved;
    saveRect(left, windowTop, right, windowBottom, saved);
    setWindow(left, windowTop, right, windowBottom);
    setTextAttr(LightCyan);
    clearWindow();
    drawFrame(width);

    gotoXY(3, 3);
    putText(msg(referenceNumberIs, language));
    gotoXY(fileColumn, 4);
    putText(fileLine);
    gotoXY(8, 5);
    putText(referenceLine);

    ScreenRecord& record = beginScreen(ScreenReferenceWindow);
    record.heading = msg(referenceNumberIs, language);
    record.statement.present = true;
    record.statement.number = groupOf(bank, statement).number * 1000 + statement.number;
    record.statement.text = flowedText(statement.text ? statement.text : "");
    record.statement.answer = statement.answer;
    addScreenLine(record, fileLine);
    addScreenLine(record, referenceLine);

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
    showKeyHint(language, -1);
}
