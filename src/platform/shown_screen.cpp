// SPDX-License-Identifier: MIT
#include "platform/shown_screen.h"

#include <cstring>
#include <type_traits>

RowDamage rowDamage(const ShownScreen& shown, const ScreenCells& screen) {
    // A cell is its bytes: a row is compared as one run of memory, not cell by cell.
    static_assert(std::has_unique_object_representations_v<Cell>);
    RowDamage damage;
    for (int row = 0; row < screenRows; ++row)
        damage[row] =
            !shown.valid || std::memcmp(shown.cells[row].data(), screen[row].data(), sizeof screen[row]) != 0;
    return damage;
}

void markShown(ShownScreen& shown, const ScreenCells& screen) {
    shown.cells = screen;
    shown.valid = true;
}
