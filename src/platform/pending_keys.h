// SPDX-License-Identifier: MIT
// A key an edge has decoded and the program has not read yet. An ordinary key is one code, an
// extended key two (0, then its code), read one code at a time.
#pragma once

#include <array>

struct PendingKeys {
    std::array<int, 2> codes{};
    int count = 0;
    int next = 0;  // codes already read
};

inline bool keyPending(const PendingKeys& pending) { return pending.count > 0; }

// Holds one key: one code, or (extended) 0 and the code. A key held before is replaced.
void holdKey(PendingKeys& pending, int code);
void holdExtendedKey(PendingKeys& pending, int code);

// The next code of the held key; the key is gone once its last code is read.
int takePendingCode(PendingKeys& pending);

// Drops the held key unless its first code has been read already (the second code of an extended
// key always follows its 0).
void dropUnreadKey(PendingKeys& pending);
