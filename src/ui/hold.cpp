// holdScreen: freezes all input until ">" comes, then puts the window and the cursor back.
#include "platform/console.h"
#include "ui/screen.h"

void holdScreen() {
    const TextWindow window = currentWindow();
    // The cursor is kept in screen coordinates: it may stand just past the window's right edge
    // (a deferred wrap), where gotoXY could not put it back.
    const int cursorColumn = console.cursorColumn;
    const int cursorRow = console.cursorRow;
    setWindow(1, 1, screenColumns, screenRows);
    gotoXY(1, screenRows);
    while (readKey() != '>') beep();
    setWindow(window.left, window.top, window.right, window.bottom);
    console.cursorColumn = cursorColumn;
    console.cursorRow = cursorRow;
}
