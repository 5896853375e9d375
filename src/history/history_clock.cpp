// SPDX-License-Identifier: MIT
#include "history/history_clock.h"

#include <chrono>

#include "platform/system.h"

// Gives milliseconds since the Unix epoch; the fixed clock counts seconds, widened to 64 bits
// before the multiplication.
std::int64_t historyNowMs() {
    if (g_clockState.fixed) return static_cast<std::int64_t>(g_clockState.seconds) * 1000;
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}
