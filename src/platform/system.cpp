// SPDX-License-Identifier: MIT
// Clock, calendar, random numbers and memory on Linux.
#include "platform/global_records.h"
#include "platform/system.h"

#include <cstdlib>
#include <ctime>

// Supplies time, random numbers and memory blocks, each steered by a global state that a test can
// set. A fixed clock replaces both the seconds and the date, a non-empty sequence replaces the
// generator, and a limit makes allocations fail once inUse would pass it.
ClockState g_clockState;
RandomState g_randomState;
MemoryState g_memoryState;

[[maybe_unused]] static const bool clockEntered =
    enterRecord(RecordClock, PlainRecord<g_clockState>::handling);
[[maybe_unused]] static const bool randomEntered =
    enterRecord(RecordRandom, PlainRecord<g_randomState>::handling);
[[maybe_unused]] static const bool memoryEntered =
    enterRecord(RecordMemory, PlainRecord<g_memoryState>::handling);

long currentTimeSeconds() {
    if (g_clockState.fixed) return g_clockState.seconds;
    return static_cast<long>(std::time(nullptr));
}

CalendarDate today() {
    if (g_clockState.fixed) return g_clockState.date;
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm counts months from 0 and years from 1900.
    return CalendarDate{local.tm_mday, local.tm_mon + 1, local.tm_year + 1900};
}

void seedRandom(unsigned seed) { g_randomState.seed = seed; }

// A linear congruential generator; the same seed gives the same sequence.
int nextRandom() {
    if (!g_randomState.sequence.empty()) {
        if (g_randomState.next >= g_randomState.sequence.size()) g_randomState.next = 0;
        return g_randomState.sequence[g_randomState.next++] & 0x7FFF;
    }
    // Only bits 16 to 30 are returned, so the width of unsigned long doesn't affect the numbers.
    // Seed 1 becomes 2745024, which gives 41.
    g_randomState.seed = g_randomState.seed * 214013UL + 2531011UL;
    return static_cast<int>((g_randomState.seed >> 16) & 0x7FFF);
}

int randomIndexBelow(int n) {
    if (n <= 0) return 0;  // nothing to draw from: never loop
    for (;;) {
        long r = nextRandom();
        // With n = 10, r = 32766 gives 9, while r = 32767 gives 10 and is drawn again.
        int index = static_cast<int>(r * n / 32767);
        if (index < n) return index;
    }
}

void* allocateBlock(std::size_t bytes) {
    if (g_memoryState.limit >= 0 && g_memoryState.inUse + static_cast<long>(bytes) > g_memoryState.limit)
        return nullptr;
    // Asks for at least one byte, so nullptr means failure even for an empty block.
    void* block = std::malloc(bytes == 0 ? 1 : bytes);
    if (block) g_memoryState.inUse += static_cast<long>(bytes);
    return block;
}

void* allocateZeroedBlock(std::size_t bytes) {
    if (g_memoryState.limit >= 0 && g_memoryState.inUse + static_cast<long>(bytes) > g_memoryState.limit)
        return nullptr;
    void* block = std::calloc(bytes == 0 ? 1 : bytes, 1);
    if (block) g_memoryState.inUse += static_cast<long>(bytes);
    return block;
}

// The size isn't stored with the block: the caller must pass the same number it allocated, or
// inUse drifts.
void releaseBlock(void* block, std::size_t bytes) {
    if (!block) return;
    std::free(block);
    g_memoryState.inUse -= static_cast<long>(bytes);
}

long freeMemory() {
    if (g_memoryState.limit >= 0) return g_memoryState.limit - g_memoryState.inUse;
    return 1L << 30;
}
