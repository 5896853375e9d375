// SPDX-License-Identifier: MIT
#include "platform/pending_keys.h"

#include "platform/keys.h"

// Keeps a single key as one or two codes, handed out in order until the last one empties it.
void holdKey(PendingKeys& pending, int code) { pending = PendingKeys{{code, 0}, 1, 0}; }

void holdExtendedKey(PendingKeys& pending, int code) {
    pending = PendingKeys{{KeyExtended, code}, 2, 0};
}

int takePendingCode(PendingKeys& pending) {
    const int code = pending.codes[pending.next++];
    if (pending.next >= pending.count) pending = PendingKeys{};
    return code;
}

void dropUnreadKey(PendingKeys& pending) {
    // A half-read extended key keeps its second code.
    if (pending.next == 0) pending = PendingKeys{};
}
