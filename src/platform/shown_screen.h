// SPDX-License-Identifier: MIT
// What an edge shows of the console's cells: a copy of the cells last drawn, so that a flush
// draws only the rows (and in them the cells) that changed since. Both the terminal and the web
// edge keep one.
#pragma once

#include <array>
#include <bitset>

#include "platform/console.h"

using ScreenCells = std::array<std::array<Cell, screenColumns>, screenRows>;
using RowDamage = std::bitset<screenRows>;

struct ShownScreen {
    ScreenCells cells{};
    bool valid = false;  // false: nothing is known to be shown, every row is drawn again
};

// The rows of the screen that differ from what is shown (all of them while nothing is).
RowDamage rowDamage(const ShownScreen& shown, const ScreenCells& screen);

// Whether this cell is shown as it is on the screen.
inline bool cellShown(const ShownScreen& shown, int row, int column, Cell cell) {
    return shown.valid && shown.cells[row][column] == cell;
}

// The screen has been drawn: it is what is shown now.
void markShown(ShownScreen& shown, const ScreenCells& screen);
