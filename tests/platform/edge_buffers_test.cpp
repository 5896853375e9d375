// SPDX-License-Identifier: MIT
// What both edges keep between flushes: the shown cells with their row damage, and the key
// decoded and not yet read.
#include <gtest/gtest.h>

#include "platform/keys.h"
#include "platform/pending_keys.h"
#include "platform/shown_screen.h"

namespace {

// Checks the two small states kept between flushes. ShownScreen remembers the cells last passed to
// markShown, and rowDamage compares a new screen with them to mark the rows to redraw. PendingKeys
// holds one decoded key, which takePendingCode hands out one code at a time.
TEST(ShownScreen, NothingShownYetDamagesEveryRow) {
    ShownScreen shown;
    ScreenCells screen{};
    EXPECT_TRUE(rowDamage(shown, screen).all());
    EXPECT_FALSE(cellShown(shown, 0, 0, screen[0][0]));
}

TEST(ShownScreen, OnlyChangedRowsAreDamaged) {
    ShownScreen shown;
    ScreenCells screen{};
    markShown(shown, screen);
    EXPECT_TRUE(rowDamage(shown, screen).none());

    // Indices count from 0 here, row first. One change is to a character in the last column and
    // one to an attribute in the last row, so both parts of a cell and both edges are compared.
    screen[3][79].ch = 'x';
    screen[24][0].attr = 0x1F;
    const RowDamage damage = rowDamage(shown, screen);
    EXPECT_EQ(damage.count(), 2u);
    EXPECT_TRUE(damage[3]);
    EXPECT_TRUE(damage[24]);
    EXPECT_FALSE(cellShown(shown, 3, 79, screen[3][79]));
    EXPECT_TRUE(cellShown(shown, 3, 78, screen[3][78]));

    markShown(shown, screen);
    EXPECT_TRUE(rowDamage(shown, screen).none());
    shown.valid = false;  // a redraw: everything again
    EXPECT_TRUE(rowDamage(shown, screen).all());
}

TEST(PendingKeys, OrdinaryKeyIsOneCode) {
    PendingKeys pending;
    EXPECT_FALSE(keyPending(pending));
    holdKey(pending, 'a');
    ASSERT_TRUE(keyPending(pending));
    EXPECT_EQ(takePendingCode(pending), 'a');
    EXPECT_FALSE(keyPending(pending));
}

TEST(PendingKeys, ExtendedKeyIsItsPrefixThenItsCode) {
    PendingKeys pending;
    holdExtendedKey(pending, KeyF1);
    // The first take must leave the key pending, because the prefix alone does not tell the reader
    // which key it was.
    EXPECT_EQ(takePendingCode(pending), KeyExtended);
    ASSERT_TRUE(keyPending(pending));
    EXPECT_EQ(takePendingCode(pending), KeyF1);
    EXPECT_FALSE(keyPending(pending));
}

TEST(PendingKeys, DroppingKeepsAnExtendedKeyHalfRead) {
    PendingKeys pending;
    holdExtendedKey(pending, KeyF1);
    // With neither code read yet, the whole key can go. Once the prefix is out, dropping the rest
    // would make the reader take the next key's code as its second half.
    dropUnreadKey(pending);
    EXPECT_FALSE(keyPending(pending));

    holdExtendedKey(pending, KeyF1);
    takePendingCode(pending);
    dropUnreadKey(pending);  // its 0 was read: the code must follow
    ASSERT_TRUE(keyPending(pending));
    EXPECT_EQ(takePendingCode(pending), KeyF1);
}

}  // namespace
