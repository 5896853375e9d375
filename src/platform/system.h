// SPDX-License-Identifier: MIT
// Clock, calendar, the 0-32767 random generator and memory blocks, each replaceable in tests.
#pragma once

#include <cstddef>
#include <vector>

struct CalendarDate {
    int day, month, year;  // year in full, e.g. 2026
};

// Tests fix the clock and the calendar here.
struct ClockState {
    bool fixed = false;
    long seconds = 0;
    CalendarDate date{1, 1, 2000};
};
extern ClockState g_clockState;

long currentTimeSeconds();
CalendarDate today();

// One generator of 0-32767. A test may give a fixed sequence, which then repeats from its start.
struct RandomState {
    unsigned long seed = 1;
    std::vector<int> sequence;  // when not empty, numbers come from here
    std::size_t next = 0;
};
extern RandomState g_randomState;

void seedRandom(unsigned seed);
int nextRandom();
// A random index below n: floor(r * n / 32767), drawn again when it comes out as n. n must be > 0.
int randomIndexBelow(int n);

// Memory blocks of the statement bank. A test may set a limit so that allocation fails.
struct MemoryState {
    long limit = -1;  // bytes; -1 means no limit of ours
    long inUse = 0;
};
extern MemoryState g_memoryState;

void* allocateBlock(std::size_t bytes);  // nullptr on failure
// The same, the block filled with zero bytes (fresh pages from the system need no clearing).
void* allocateZeroedBlock(std::size_t bytes);
void releaseBlock(void* block, std::size_t bytes);
long freeMemory();  // what may still be allocated (a large number when unlimited)
