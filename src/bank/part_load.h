// SPDX-License-Identifier: MIT
// What the loader keeps while it reads one part (shared by the loader and the memory choice).
#pragma once

#include <cstddef>

struct StatementBank;

struct PartLoad {
    int part = 0;
    int top = 5;                // first row of the load screen's part columns
    std::size_t position = 0;   // where the next separator goes in the text store
    char sign = ' ';            // the current item's sign; ' ' while its text is not stored
    int groupInProgress = -1;   // group number, -1 while no group is open
    bool labelWaiting = false;  // a group title waits for its group's first statement
    int itemLine = 0;           // the source line of the current item's head
    bool limitReached = false;  // the 3000 statements were reached in this part
    bool groupsFull = false;    // a 10th group began: the rest of the file is dropped
    bool storeFull = false;     // the text store is full: the rest of the file is dropped
    bool stopped() const { return limitReached || groupsFull || storeFull; }
};

// Allocates the part's text store (its file length + 4096 bytes, zero-filled); false on failure.
bool allocateTextStore(StatementBank& bank, int part);

// After part 1 or 2 found no memory for its texts: when releasing part 0 would make room, asks
// which of the two to keep (M/L). Returns true when the part now has a text store and goes on.
bool offerMemoryChoice(StatementBank& bank, PartLoad& load, Language language);
