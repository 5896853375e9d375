// SPDX-License-Identifier: MIT
// chooseKey: a prompt that accepts one key out of a set and echoes it.
#include "platform/console.h"
#include "ui/screen.h"

namespace {

constexpr int codeSmallEAcute = 130;  // é
constexpr int codeCapitalEAcute = 144;  // É

int convertKey(int code) {
    if (code >= 128) return code == codeSmallEAcute ? codeCapitalEAcute : code;
    if (code >= 'a' && code <= 'z') return code - 'a' + 'A';
    return code;
}

int indexInSet(const char* keySet, int code) {
    for (int i = 0; keySet[i] != '\0'; ++i)
        if (static_cast<unsigned char>(keySet[i]) == code) return i;
    return -1;
}

void echoKey(int code) {
    if (code == KeyEsc) {
        echoEscape();
    } else if (code < 32) {
        putChar('^');
        putChar(static_cast<char>(code + 64));
    } else {
        putChar(static_cast<char>(code));
    }
    putText("\r\n");
    clearToEndOfLine();
}

}  // namespace

void echoEscape() {
    setTextColour(LightMagenta);
    putText("ESC");
    setTextColour(LightGrey);
}

int chooseKey(const char* prompt, const char* keySet) {
    putText(prompt);
    putChar(' ');
    clearToEndOfLine();
    for (;;) {
        int code = readKey() & 0xFF;
        if (code == '<') {
            holdScreen();
            continue;
        }
        code = convertKey(code);
        int index = indexInSet(keySet, code);
        if (index < 0) {
            beep();  // also the 0 of an extended key, whose second code is judged next
            continue;
        }
        echoKey(code);
        return index;
    }
}
