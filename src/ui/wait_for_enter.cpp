// SPDX-License-Identifier: MIT
// waitForEnter: shows "Enter  Jatka" and waits for Enter or Ctrl-Enter.
#include "platform/console.h"
#include "ui/key_hint.h"
#include "ui/screen.h"

int waitForEnter() {
    discardWaitingKeys();
    showKeyHint(HintContinue);
    for (;;) {
        int code = readKey();
        if (code == '\r' || code == '\n') return code;
        if (code == '<') holdScreen();
    }
}
