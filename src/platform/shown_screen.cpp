// SPDX-License-Identifier: MIT
#include "platform/shown_screen.h"

// Compares the console's cells with a copy of those last drawn, and renews that copy after a
// drawing.
RowDamage rowDamage(const ShownScreen& shown, const ScreenCells& screen) {
    RowDamage damage;
    for (int row = 0; row < screenRows; ++row)
        damage[row] = !shown.valid || shown.cells[row] != screen[row];
    return damage;
}

void markShown(ShownScreen& shown, const ScreenCells& screen) {
    shown.cells = screen;
    shown.valid = true;
}
