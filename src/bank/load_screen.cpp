// SPDX-License-Identifier: MIT
// The load screen.
#include "bank/load_screen.h"

#include <cstring>
#include <string>

#include "platform/console.h"
#include "text/bank_texts.h"
#include "ui/any_key.h"
#include "ui/key_hint.h"
#include "ui/screen.h"

namespace {

struct ColumnGeometry {
    int first, last;
};
constexpr ColumnGeometry partColumns[3] = {{1, 27}, {28, 54}, {55, 80}};

}  // namespace

int beginLoadScreen() {
    setWindow(1, 1, screenColumns, screenRows);
    clearWindow();
    showKeyHint(HintCancel);
    printCentred(80, msg(loadIntro1));
    putText("\r\n");
    printCentred(80, msg(loadIntro2));
    putText("\r\n");
    const int remembered = whereY();
    putText("\r\n");
    setColours(LightCyan, -1);
    printCentred(80, msg(loadIntro3));
    putText(msg(loadIntro3Ending));
    putText("\r\n");
    return remembered;
}

int openPartColumn(int part, int top) {
    const ColumnGeometry& column = partColumns[part < 0 || part > 2 ? 0 : part];
    setWindow(column.first, top, column.last, 24);
    return partColumnWidth(part);
}

void showFileMissing(const char* fileName, int width) {
    std::string text = std::string(msg(fileWord)) + " '" + fileName + "' " + msg(fileMissingText);
    // Too long for the column: the line breaks at the last blank that leaves the first row whole.
    if (static_cast<int>(text.size()) > width) {
        const std::size_t blank = text.rfind(' ', static_cast<std::size_t>(width));
        if (blank != std::string::npos && blank > 0) text.replace(blank, 1, "\r\n");
    }
    printFormatted("%s\r\n", text.c_str());
}

int partColumnWidth(int part) {
    const ColumnGeometry& column = partColumns[part < 0 || part > 2 ? 0 : part];
    return column.last - column.first + 1;
}

void showPartHeading(const char* fileName, const char* identification, int h) {
    const int idLength = static_cast<int>(std::strlen(identification));
    const int e = h - 1 - idLength;
    std::string heading;
    if (e <= 0) {
        int keep = h - 1 < 0 ? 0 : h - 1;
        heading = idLength > keep ? identification + (idLength - keep) : identification;
    } else {
        const int nameLength = static_cast<int>(std::strlen(fileName));
        heading = nameLength > e ? fileName + (nameLength - e) : fileName;
        heading += ' ';
        heading += identification;
    }
    setTextColour(LightCyan);
    printCentred(h, heading.c_str());
    setTextColour(LightGrey);
    putText("\r\n\n");
}

void showColumnLabels(Language language, int h) {
    const char* left = msgIn(language, groupLabelHeading);
    const char* right = msgIn(language, countHeading);
    const int leftLength = static_cast<int>(std::strlen(left));
    if (h - static_cast<int>(std::strlen(right)) - 1 < leftLength) right = msgIn(language, shortCountHeading);
    const int rightLength = static_cast<int>(std::strlen(right));
    if (h - rightLength < leftLength) left = "";
    putText(left);
    gotoXY(h + 1 - rightLength, whereY());
    putText(right);
    putText("\r\n\n");
}

void showGroupLabel(int number) { printFormatted("%s%7d               ", "", number); }

void showGroupLabel(const char* title, int width) {
    for (int written = 0; title[written] && written < width - 5; ++written) putChar(title[written]);
    gotoXY(width - 3, whereY());
}

void showGroupCount(int count) { printFormatted("%*d\r\n", 3, count); }

void showPartFooter(int total, int width) {
    if (whereY() == windowHeight() - 1) {
        readAnyKey();
        const int column = whereX(), row = whereY();
        gotoXY(1, 2);
        deleteLine();
        gotoXY(column, row - 1);
    }
    for (int i = 0; i < width - 1; ++i) putChar('-');
    putText("\r\n");
    printFormatted("%-*s", width - 5, msg(totalText));
    gotoXY(width - 4, whereY());
    printFormatted("%*d\r\n", 4, total);
}

int waitAfterLoad() {
    setWindow(1, 1, screenColumns, screenRows);
    showKeyHint(HintContinue);
    int key;
    for (;;) {
        key = readKey();
        if (key == KeyEnter || key == KeyEsc) break;
        if (key == 0) {
            if (readKey() == KeyDown) walkCursor(1, 1, 2);
        } else if (key == '<') {
            holdScreen();
        }
    }
    showKeyHint(-1);
    return key;
}
