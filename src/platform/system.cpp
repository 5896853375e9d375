// SPDX-License-Identifier: MIT
// Clock, calendar, random numbers and memory on Linux.
#include "platform/global_records.h"
#include "platform/system.h"

#include <cstdlib>
#include <ctime>

ClockState clockState;
RandomState randomState;
MemoryState memoryState;

[[maybe_unused]] static const bool clockEntered =
    enterRecord(RecordClock, PlainRecord<clockState>::handling);
[[maybe_unused]] static const bool randomEntered =
    enterRecord(RecordRandom, PlainRecord<randomState>::handling);
[[maybe_unused]] static const bool memoryEntered =
    enterRecord(RecordMemory, PlainRecord<memoryState>::handling);

long currentTimeSeconds() {
    if (clockState.fixed) return clockState.seconds;
    return static_cast<long>(std::time(nullptr));
}

CalendarDate today() {
    if (clockState.fixed) return clockState.date;
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return CalendarDate{local.tm_mday, local.tm_mon + 1, local.tm_year + 1900};
}

void seedRandom(unsigned seed) { randomState.seed = seed; }

// A linear congruential generator; the same seed gives the same sequence.
int nextRandom() {
    if (!randomState.sequence.empty()) {
        if (randomState.next >= randomState.sequence.size()) randomState.next = 0;
        return randomState.sequence[randomState.next++] & 0x7FFF;
    }
    randomState.seed = randomState.seed * 214013UL + 2531011UL;
    return static_cast<int>((randomState.seed >> 16) & 0x7FFF);
}

int randomIndexBelow(int n) {
    if (n <= 0) return 0;  // nothing to draw from: never loop
    for (;;) {
        long r = nextRandom();
        int index = static_cast<int>(r * n / 32767);
        if (index < n) return index;
    }
}

void* allocateBlock(std::size_t bytes) {
    if (memoryState.limit >= 0 && memoryState.inUse + static_cast<long>(bytes) > memoryState.limit)
        return nullptr;
    void* block = std::malloc(bytes == 0 ? 1 : bytes);
    if (block) memoryState.inUse += static_cast<long>(bytes);
    return block;
}

void* allocateZeroedBlock(std::size_t bytes) {
    if (memoryState.limit >= 0 && memoryState.inUse + static_cast<long>(bytes) > memoryState.limit)
        return nullptr;
    void* block = std::calloc(bytes == 0 ? 1 : bytes, 1);
    if (block) memoryState.inUse += static_cast<long>(bytes);
    return block;
}

void releaseBlock(void* block, std::size_t bytes) {
    if (!block) return;
    std::free(block);
    memoryState.inUse -= static_cast<long>(bytes);
}

long freeMemory() {
    if (memoryState.limit >= 0) return memoryState.limit - memoryState.inUse;
    return 1L << 30;
}
