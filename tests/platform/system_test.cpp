// SPDX-License-Identifier: MIT
// Random numbers, memory limits and the clock.
#include <string>
#include <vector>

#include "platform/system.h"
#include "support/test_support.h"

namespace {

// Drives the random numbers, memory accounting and clock through their global state structs, which
// the tests set directly to get exact results. A fixed sequence replaces the generator, a limit
// makes allocation refuse, and a fixed clock returns the stored values.
class SystemTest : public ConsoleTest {};

struct IndexCase {
    std::vector<int> sequence;
    int n;
    // Can be shorter than the sequence, since a 32767 costs an extra draw.
    std::vector<int> indexes;
};

TEST_F(SystemTest, RandomIndexBelowFromAFixedSequence) {
    // The index is value * n / 32767 rounded down: with n 10, 16383 gives 4 and 16384 gives 5. In
    // the third case the second index wraps round to 32767, draws again and gets 0 from 100.
    const std::vector<IndexCase> cases = {
        {{0, 16383, 16384, 32766}, 10, {0, 4, 5, 9}},
        // 32767 * n / 32767 is n itself, which is drawn again.
        {{32767, 32767, 3276}, 10, {0}},
        {{32767, 100}, 3, {0, 0}},
        {{12345, 32767, 32766}, 1, {0, 0}},
        {{32766, 20000}, 3000, {2999, 1831}},
    };
    for (const IndexCase& c : cases) {
        SCOPED_TRACE("n " + std::to_string(c.n));
        // Resetting the whole state makes each case start at the first number of its sequence.
        g_randomState = RandomState{};
        g_randomState.sequence = c.sequence;
        for (int expected : c.indexes) EXPECT_EQ(randomIndexBelow(c.n), expected);
    }
}

TEST_F(SystemTest, FixedSequenceRepeatsFromItsStart) {
    g_randomState.sequence = {5, 6};
    EXPECT_EQ(nextRandom(), 5);
    EXPECT_EQ(nextRandom(), 6);
    EXPECT_EQ(nextRandom(), 5);
}

TEST_F(SystemTest, SameSeedSameNumbersInRange) {
    seedRandom(4711);
    std::vector<int> first;
    for (int i = 0; i < 200; ++i) first.push_back(nextRandom());
    seedRandom(4711);
    for (int i = 0; i < 200; ++i) EXPECT_EQ(nextRandom(), first[static_cast<std::size_t>(i)]);
    for (int value : first) {
        EXPECT_GE(value, 0);
        EXPECT_LE(value, 32767);
    }
    seedRandom(4712);
    std::vector<int> other;
    for (int i = 0; i < 200; ++i) other.push_back(nextRandom());
    // Whole runs are compared because single numbers from two seeds may coincide.
    EXPECT_NE(first, other);
}

TEST_F(SystemTest, MemoryLimitRefusesWhatDoesNotFit) {
    g_memoryState.limit = 100;
    void* a = allocateBlock(60);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(freeMemory(), 40);
    // 41 is one more than the 40 left; the refusal must leave inUse at 60.
    EXPECT_EQ(allocateBlock(41), nullptr);
    EXPECT_EQ(g_memoryState.inUse, 60);
    void* b = allocateBlock(40);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(freeMemory(), 0);
    // The caller passes the same size as at the allocation, since inUse falls by it.
    releaseBlock(a, 60);
    EXPECT_EQ(freeMemory(), 60);
    releaseBlock(b, 40);
    releaseBlock(nullptr, 10);  // nothing to free
    EXPECT_EQ(g_memoryState.inUse, 0);
}

TEST_F(SystemTest, WithoutALimitMemoryIsPlentiful) {
    void* block = allocateBlock(1 << 20);
    ASSERT_NE(block, nullptr);
    EXPECT_GT(freeMemory(), 1L << 20);
    releaseBlock(block, 1 << 20);
}

TEST_F(SystemTest, FixedClockAndCalendar) {
    g_clockState.fixed = true;
    // More than the 86400 seconds of a day, yet it comes back unchanged.
    g_clockState.seconds = 123456;
    g_clockState.date = CalendarDate{24, 12, 2025};
    EXPECT_EQ(currentTimeSeconds(), 123456);
    const CalendarDate d = today();
    EXPECT_EQ(d.day, 24);
    EXPECT_EQ(d.month, 12);
    EXPECT_EQ(d.year, 2025);
}

}  // namespace
