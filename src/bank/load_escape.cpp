// SPDX-License-Identifier: MIT
// The check, between display lines while the bank loads, whether the user pressed Esc.
#include "bank/data_file.h"
#include "platform/console.h"
#include "text/bank_texts.h"
#include "ui/screen.h"

int checkLoadEscape() {
    if (!keyWaiting()) return 0;
    if (readKey() == KeyEsc) {
        beep();
        printFormatted("\r\n%s\r\n", msg(loadCancelledText));
        pauseMs(2000);
        return 1;
    }
    discardWaitingKeys();
    return 0;
}
