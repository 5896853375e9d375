// SPDX-License-Identifier: MIT
// showKeyHint: the key-hint bar on row 25 (and its tab line on row 24) with a five-entry history.
#include "ui/key_hint.h"

#include "platform/console.h"
#include "platform/global_records.h"
#include "platform/screen_record.h"
#include "text/hint_texts.h"
#include "text/message.h"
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

struct KeyName {
    const char* name;
    int key;
};
constexpr std::array<KeyName, 8> keyNames{{
    {"Enter", KeyEnter}, {"Esc", KeyEsc}, {"ESC", KeyEsc}, {"PgDn", extendedKey(KeyPgDn)},
    {"PgUp", extendedKey(KeyPgUp)}, {"F10", extendedKey(KeyF10)}, {"TAB", KeyTab},
    {"Shift-TAB", extendedKey(KeyShiftTab)}}};

// The keys a bar text names ("Enter  Seuraava │ Esc  Keskeytä"): each entry's key and meaning.
void addNamedKeys(std::string_view text, std::array<ScreenChoice, maxHintKeys>& keys, int& count) {
    constexpr char separator = '\xB3';  // │
    std::size_t start = 0;
    while (start < text.size() && count < maxHintKeys) {
        std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view entry = text.substr(start, end - start);
        while (!entry.empty() && entry.front() == ' ') entry.remove_prefix(1);
        const std::size_t blank = entry.find(' ');
        const std::string_view name = entry.substr(0, blank);
        std::string_view meaning = blank == std::string_view::npos ? std::string_view() : entry.substr(blank);
        while (!meaning.empty() && meaning.front() == ' ') meaning.remove_prefix(1);
        while (!meaning.empty() && meaning.back() == ' ') meaning.remove_suffix(1);
        for (const KeyName& known : keyNames)
            if (name == known.name) keys[count++] = ScreenChoice{known.key, std::string(meaning)};
        start = end + 1;
    }
}

void tellHintKeys(const char* tabLine, const char* hint) {
    std::array<ScreenChoice, maxHintKeys> keys{};
    int count = 0;
    if (tabLine) addNamedKeys(tabLine, keys, count);
    addNamedKeys(hint, keys, count);
    setHintKeys(keys, count);
}

}  // namespace

void showKeyHint(Language language, int code) {
    const HintBarWriting bar;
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
    tellHintKeys(tabLine != TabHintNone ? msgIn(language, tabLineTexts[tabLine]) : nullptr, hint);

    setWindow(1, 1, screenColumns, tabLine != TabHintNone ? tabLineRow - 1 : tabLineRow);
    setColours(LightGrey, Black);
    gotoXY(column, row);
}

void showBarText(const char* text) {
    const HintBarWriting bar;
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
