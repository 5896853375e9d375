// SPDX-License-Identifier: MIT
// The key choices: a prompt answered by one key of a set, and the wait for Enter under its key
// hint. Above both the screen and the key-hint bar, which draws with the screen.
#include "ui/key_choice.h"

#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/screen_record.h"
#include "ui/key_hint.h"
#include "ui/screen.h"

// waitForEnter: shows "Enter  Jatka" and waits for Enter or Ctrl-Enter.
int waitForEnter(Language language) {
    discardWaitingKeys();
    tellWrittenLines(ScreenNotice);
    showKeyHint(language, HintContinue);
    for (;;) {
        int code = readKey();
        if (code == '\r' || code == '\n') return code;
        if (code == '<') holdScreen();
    }
}

// chooseKey: a prompt that accepts one key out of a set and echoes it.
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

// The question asked (a question of its own once the screen it stands on has been told) and, when
// the screen names no entries, the keys that answer it.
void tellQuestion(const char* prompt, const char* keySet) {
    if (!tellWrittenLines(ScreenYesNo) && screenTold()) beginScreen(ScreenYesNo);
    ScreenRecord& record = screenRecord();
    if (record.kind == ScreenNone) record.kind = ScreenYesNo;
    record.question = flowedText(prompt);  // a question on a row of its own reads as one line
    if (record.choiceCount > 0) return;
    for (int i = 0; keySet[i] != '\0'; ++i) {
        const int key = static_cast<unsigned char>(keySet[i]);
        if (key == KeyEsc)
            addScreenChoice(record, key, "Esc");
        else if (key >= ' ')
            addScreenChoice(record, key, std::string_view(&keySet[i], 1));
    }
}

}  // namespace

namespace {

enum class ExtendedKeys { asTheirCode, refused };

int chooseFrom(const char* prompt, const char* keySet, ExtendedKeys extended) {
    tellQuestion(prompt, keySet);
    putText(prompt);
    putChar(' ');
    clearToEndOfLine();
    for (;;) {
        int code = readKey() & 0xFF;
        if (code == KeyExtended && extended == ExtendedKeys::refused) {
            readKey();  // its code (Left is 0 and 75, a 'K') is no letter
            beep();
            continue;
        }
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

}  // namespace

int chooseKey(const char* prompt, const char* keySet) {
    return chooseFrom(prompt, keySet, ExtendedKeys::asTheirCode);
}

int chooseLetterKey(const char* prompt, const char* keySet) {
    discardKeysTypedBefore(questionSettleMs);
    return chooseFrom(prompt, keySet, ExtendedKeys::refused);
}
