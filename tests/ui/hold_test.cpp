// SPDX-License-Identifier: MIT
// The screen hold, the cursor walk and the wait for Enter.
#include <string>
#include <vector>

#include "platform/console.h"
#include "support/test_support.h"
#include "support/ui_support.h"
#include "ui/key_choice.h"
#include "ui/key_hint.h"
#include "ui/screen.h"

namespace {

class HoldScreenTest : public ConsoleTest {};

TEST_F(HoldScreenTest, OnlyGreaterThanResumesAndWindowAndCursorComeBack) {
    setWindow(10, 5, 50, 20);
    gotoXY(3, 4);
    recordCursorAtKeys();
    scriptKeys("\r\x1b" "a<>z");
    holdScreen();
    EXPECT_EQ(g_script.tones, 4);  // Enter, Esc, a and < beep
    // While held the cursor waits in the bottom left corner of the screen.
    ASSERT_EQ(cursorAtKeys().size(), 5u);
    for (const CursorAt& at : cursorAtKeys()) EXPECT_TRUE(at == (CursorAt{1, 25}));
    EXPECT_EQ(keysLeft(), 1u);  // z is left for the caller
    EXPECT_EQ(readKey(), 'z');
    const TextWindow w = currentWindow();
    EXPECT_EQ(w.left, 10);
    EXPECT_EQ(w.top, 5);
    EXPECT_EQ(w.right, 50);
    EXPECT_EQ(w.bottom, 20);
    EXPECT_EQ(whereX(), 3);
    EXPECT_EQ(whereY(), 4);
}

struct ExtendedHoldCase {
    const char* name;
    std::vector<int> codes;
    int beeps;
};

TEST_F(HoldScreenTest, ExtendedKeysBeepForBothCodesUnlessTheSecondIsGreaterThan) {
    const std::vector<ExtendedHoldCase> cases = {
        {"F4 (0, 62) ends the hold after one beep", {0, 62}, 1},
        {"Up (0, 72) beeps twice", {0, 72, '>'}, 2},
        {"PgDn then F4", {0, 81, 0, 62}, 3},
    };
    for (const ExtendedHoldCase& c : cases) {
        SCOPED_TRACE(c.name);
        resetCommonState();
        for (int code : c.codes) scriptKey(code);
        holdScreen();
        EXPECT_EQ(g_script.tones, c.beeps);
        EXPECT_EQ(keysLeft(), 0u);
    }
}

TEST_F(HoldScreenTest, DeferredWrapPositionSurvives) {
    gotoXY(1, 3);
    putText(std::string(80, 'x').c_str());  // cursor just past the last column
    scriptKeys(">");
    holdScreen();
    putChar('y');
    EXPECT_EQ(cellAt(1, 4).ch, 'y');
    EXPECT_EQ(cellAt(80, 3).ch, 'x');
}

struct WalkCase {
    const char* name;
    int topRow, column, count;
    std::vector<int> codes;
    std::vector<int> rowsAtKeys;  // screen row of the cursor at each read
};

class WalkCursorTest : public ConsoleTest {};

TEST_F(WalkCursorTest, StepsUntilTheTopOrTheCount) {
    const std::vector<WalkCase> cases = {
        {"count 2: Down ends", 1, 1, 2, {0, 80}, {2, 2}},
        {"count 2: Up ends", 1, 1, 2, {0, 72}, {2, 2}},
        {"ordinary keys and other extended keys are ignored", 3, 5, 4,
         {'x', '\r', 0, 81, 0, 80, 0, 80, 0, 72, 0, 80, 0, 80},
         {4, 4, 4, 4, 4, 4, 5, 5, 6, 6, 5, 5, 6, 6}},
        {"walking back up to the top row ends", 2, 1, 5, {0, 80, 0, 72, 0, 72}, {3, 3, 4, 4, 3, 3}},
    };
    for (const WalkCase& c : cases) {
        SCOPED_TRACE(c.name);
        resetCommonState();
        gotoXY(9, 1);
        for (int code : c.codes) scriptKey(code);
        recordCursorAtKeys();
        walkCursor(c.topRow, c.column, c.count);
        ASSERT_EQ(cursorAtKeys().size(), c.rowsAtKeys.size());
        for (std::size_t i = 0; i < c.rowsAtKeys.size(); ++i) {
            EXPECT_EQ(cursorAtKeys()[i].row, c.rowsAtKeys[i]) << "read " << i;
            EXPECT_EQ(cursorAtKeys()[i].column, c.column) << "read " << i;
        }
        EXPECT_EQ(g_script.tones, 1);
        EXPECT_EQ(keysLeft(), 0u);
        EXPECT_EQ(whereX(), 9);  // the column the cursor had, on the top row
        EXPECT_EQ(whereY(), c.topRow);
    }
}

TEST_F(WalkCursorTest, CountOfOneOrLessBeepsAtOnce) {
    for (int count : {1, 0, -3}) {
        SCOPED_TRACE(count);
        resetCommonState();
        gotoXY(4, 2);
        walkCursor(6, 3, count);
        EXPECT_EQ(g_script.tones, 1);
        EXPECT_EQ(whereX(), 4);
        EXPECT_EQ(whereY(), 6);
    }
}

class WaitForEnterTest : public ConsoleTest {
protected:
    void SetUp() override {
        ConsoleTest::SetUp();
        languages.currentLanguage = LanguageFinnish;
    }
};

TEST_F(WaitForEnterTest, DiscardsTypedAheadKeysAndIgnoresOthersSilently) {
    scriptKeys("\r\rab", true);  // typed before the wait: thrown away
    scriptKeys("x\x1b");
    scriptExtended(KeyF10);
    scriptKeys("\r");
    EXPECT_EQ(waitForEnter(language), '\r');
    EXPECT_EQ(keysLeft(), 0u);
    EXPECT_EQ(g_script.tones, 0);
}

TEST_F(WaitForEnterTest, CtrlEnterEndsItToo) {
    scriptKeys("\n");
    EXPECT_EQ(waitForEnter(language), '\n');
}

TEST_F(WaitForEnterTest, LessThanHoldsTheScreen) {
    scriptKeys("<\r>\n");
    EXPECT_EQ(waitForEnter(language), '\n');
    EXPECT_EQ(g_script.tones, 1);  // the Enter during the hold
}

TEST_F(WaitForEnterTest, ShowsContinueHintAndLeavesIt) {
    for (Language language : allLanguages) {
        resetCommonState();
        languages.currentLanguage = language;
        showKeyHint(language, HintCancel);
        scriptKeys("\r");
        waitForEnter(language);
        EXPECT_EQ(screenRow(25), centredRow(language == LanguageFinnish ? "Enter  Jatka" : "Enter  Fortsätt"));
        EXPECT_EQ(g_keyHintStack.count, 2);
        EXPECT_EQ(g_keyHintStack.codes[1], HintContinue);
    }
}

}  // namespace
