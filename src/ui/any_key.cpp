// SPDX-License-Identifier: MIT
// Waiting for one whole key.
#include "ui/any_key.h"

#include "platform/console.h"

int readAnyKey() {
    int code = readKey();
    if (code == 0) return 256 + readKey();
    return code;
}
