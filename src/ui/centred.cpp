// SPDX-License-Identifier: MIT
// printCentred: a text centred in a width on the cursor's row.
#include <cstring>

#include "platform/console.h"
#include "ui/screen.h"

void printCentred(int width, const char* text) {
    int length = static_cast<int>(std::strlen(text));
    int column = length > width ? 1 : (width - length) / 2 + 1;
    gotoXY(column, whereY());
    putText(text);
}
