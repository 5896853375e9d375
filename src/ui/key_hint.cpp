// SPDX-License-Identifier: MIT
// showKeyHint: the key-hint bar on row 25 (and its tab line on row 24) with a five-entry history.
#include "ui/key_hint.h"

#include "platform/console.h"
#include "platform/global_records.h"
#include "text/hint_texts.h"
#include "text/message.h"
#include "text/program_state.h"
#include "ui/screen.h"

KeyHintStack g_keyHintStack;
[[maybe_unused]] static const bool hintsEntered =
    enterRecord(RecordKeyHintStack, PlainRecord<g_keyHintStack>::handling);

namespace {

constexpr int tabLineRow = screenRows - 1;

// Updates the history; returns the code to show.
int updateStack(int code) {
    KeyHintStack& stack = g_keyHintStack;
    const int capacity = static_cast<int>(stack.codes.size());
    if (code >= 0) {
        if (stack.count == capacity) {
            for (int i = 1; i < capacity; ++i) stack.codes[i - 1] = stack.codes[i];
            --stack.count;
        }
        stack.codes[stack.count++] = code;
        return code;
    }
    if (stack.count > 0) --stack.count;
    return stack.count > 0 ? stack.codes[stack.count - 1] : HintNone;
}

void setBarColours() {
    if (g_colourState.bwMode)
        setColours(Black, LightGrey);
    else
        setColours(White, Brown);
}

// Whether row 24 still shows the tab line painted there (every cell in the bar's colours): a
// screen that painted over it since then keeps what it drew.
bool tabLineStillStanding(int barAttr) {
    for (int column = 1; column <= screenColumns; ++column)
        if (cellAt(column, tabLineRow).attr != barAttr) return false;
    return true;
}

}  // namespace

void showKeyHint(int code) { showKeyHintIn(g_program.currentLanguage, code); }

void showKeyHintIn(Language language, int code) {
    code = updateStack(code);
    const int column = whereX();
    const int row = whereY();
    const int index = code & 0xFF;
    const TabHint tabLine = tabLineOf(code);
    const char* hint = index < static_cast<int>(keyHintTexts.size()) ? msgIn(language, keyHintTexts[index].text) : "";

    setWindow(1, tabLine != TabHintNone ? tabLineRow : screenRows, screenColumns, screenRows);
    setBarColours();
    const int barAttr = textAttr();
    if (tabLine == TabHintNone && g_keyHintStack.tabLineShown != TabHintNone && tabLineStillStanding(barAttr)) {
        setWindow(1, tabLineRow, screenColumns, tabLineRow);
        setColours(LightGrey, Black);
        clearWindow();
        setWindow(1, screenRows, screenColumns, screenRows);
        setBarColours();
    }
    g_keyHintStack.tabLineShown = tabLine;
    clearWindow();
    if (tabLine != TabHintNone) {
        printCentred(screenColumns, msgIn(language, tabLineTexts[tabLine]));
        gotoXY(1, 2);
    }
    printCentred(screenColumns, hint);

    setWindow(1, 1, screenColumns, tabLine != TabHintNone ? tabLineRow - 1 : tabLineRow);
    setColours(LightGrey, Black);
    gotoXY(column, row);
}

void showBarText(const char* text) {
    const WindowAndCursor saved = saveWindowAndCursor();
    const int attr = textAttr();
    setWindow(1, screenRows, screenColumns, screenRows);
    if (text)
        setBarColours();
    else
        setColours(LightGrey, Black);
    clearWindow();
    if (text) printCentred(screenColumns, text);
    restoreWindowAndCursor(saved);
    setTextAttr(attr);
}
