// SPDX-License-Identifier: MIT
// walkCursor: the cursor walks down and up the rows below a top row with the arrow keys.
#include "platform/console.h"
#include "ui/screen.h"

void walkCursor(int topRow, int column, int count) {
    const int rememberedColumn = whereX();
    int step = 1;
    while (step > 0 && step < count) {
        gotoXY(column, topRow + step);
        if (readKey() != KeyExtended) continue;  // ordinary keys mean nothing here
        int extended = readKey();
        if (extended == KeyDown)
            ++step;
        else if (extended == KeyUp)
            --step;
    }
    beep();
    gotoXY(rememberedColumn, topRow);
}
