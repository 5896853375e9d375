// SPDX-License-Identifier: MIT
// holdScreen: freezes all input until ">" comes, then puts the window and the cursor back.
#include "platform/console.h"
#include "ui/screen.h"

void holdScreen() {
    const WindowAndCursor saved = saveWindowAndCursor();
    setWindow(1, 1, screenColumns, screenRows);
    gotoXY(1, screenRows);
    while (readKey() != '>') beep();
    restoreWindowAndCursor(saved);
}
