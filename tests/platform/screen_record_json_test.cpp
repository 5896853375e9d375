// SPDX-License-Identifier: MIT
// The screen record as the web page gets it: UTF-8 texts, escapes, the page's key codes, and the
// telling of a record only when it changed.
#include <gtest/gtest.h>

#include <string>

#include "platform/console.h"
#include "platform/keys.h"
#include "platform/screen_record.h"
#include "platform/screen_record_json.h"
#include "support/test_support.h"

namespace {

// Fills screen records, turns them into JSON with screenRecordJson and searches the result for
// fragments, so fields outside a fragment may change freely. beginScreen starts the shared current
// record and returns a reference to it, which the tests then fill in. The later tests leave the
// JSON aside and check when a record is told to the edge, how long hint keys last and how text is
// flowed.
class ScreenRecordJsonTest : public ConsoleTest {};

TEST_F(ScreenRecordJsonTest, TextsComeAsEscapedUtf8) {
    ScreenRecord& r = beginScreen(ScreenNotice);
    // Record texts are held in code page 437, where ä is the single byte 0x84; the JSON has it as
    // UTF-8 again.
    r.heading = toCp437("Väite \"on\" \\ väärä");
    addScreenLine(r, toCp437("╔═╗ ok   "));
    const std::string json = screenRecordJson(r);
    EXPECT_NE(json.find("\"kind\":\"notice\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"heading\":\"Väite \\\"on\\\" \\\\ väärä\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"lines\":[\"╔═╗ ok\"]"), std::string::npos) << json;  // trailing blanks cut
}

struct KeyCase {
    int key;
    const char* json;
};

class ScreenRecordKeyTest : public ConsoleTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(ScreenRecordKeyTest, KeysAreThePagesCodes) {
    ScreenRecord& r = beginScreen(ScreenMenu);
    addScreenChoice(r, GetParam().key, "x");
    const std::string json = screenRecordJson(r);
    // The comma after the number keeps "27" from also matching a longer code such as 278.
    EXPECT_NE(json.find(std::string("\"choices\":[{\"key\":") + GetParam().json + ","), std::string::npos)
        << json;
}

// Characters become Unicode code points, so 0x84 gives 228. Extended keys are negative and cannot
// collide with characters: Shift-Tab is -16, not 16.
INSTANTIATE_TEST_SUITE_P(Keys, ScreenRecordKeyTest,
                         ::testing::Values(KeyCase{'J', "74"}, KeyCase{0x84, "228"},  // ä
                                           KeyCase{KeyEsc, "27"}, KeyCase{KeyEnter, "13"},
                                           KeyCase{extendedKey(KeyF10), "-69"},
                                           KeyCase{extendedKey(KeyShiftTab), "-16"}));

TEST_F(ScreenRecordJsonTest, AStatementComesWithItsMarksOnlyWhenPresent) {
    ScreenRecord& r = beginScreen(ScreenStatementPage);
    EXPECT_EQ(screenRecordJson(r).find("\"statement\""), std::string::npos);
    r.statement.present = true;
    r.statement.position = 3;
    r.statement.count = 60;
    r.statement.text = "Teksti";
    r.statement.answer = '+';
    const std::string json = screenRecordJson(r);
    // Fields left unset show their defaults, number -1 and an empty sign. The fragment runs to the
    // closing brace, so a new or moved field breaks this test.
    EXPECT_NE(json.find("\"statement\":{\"position\":3,\"count\":60,\"number\":-1,\"text\":\"Teksti\","
                        "\"answer\":\"+\",\"sign\":\"\"}"),
              std::string::npos)
        << json;
}

TEST_F(ScreenRecordJsonTest, TheEdgeIsToldAtAWaitOnlyWhenTheRecordChanged) {
    beginScreen(ScreenNotice);
    scriptKeys("abc");
    readKey();
    readKey();  // nothing changed in between
    addScreenLine(screenRecord(), "uusi");
    readKey();
    // Three waits tell two records: the empty notice at the first, nothing at the second, the
    // added line at the third. The stored screens are copies, so the first still has no lines.
    ASSERT_EQ(g_script.screens.size(), 2u);
    EXPECT_EQ(g_script.screens[0].lineCount, 0);
    EXPECT_EQ(g_script.screens[1].lineCount, 1);
    EXPECT_TRUE(screenTold());
}

TEST_F(ScreenRecordJsonTest, TheHintKeysStandUntilAScreenCoversTheBar) {
    std::array<ScreenChoice, maxHintKeys> keys{};
    keys[0] = ScreenChoice{KeyEnter, "Jatka"};
    setHintKeys(keys, 1);
    EXPECT_EQ(beginScreen(ScreenYesNo).hintKeyCount, 1);
    // The menu comes last because it clears the hint keys that the yes/no question left standing.
    EXPECT_EQ(beginScreen(ScreenMenu).hintKeyCount, 0);
}

TEST_F(ScreenRecordJsonTest, FlowedTextJoinsLinesByOneBlank) {
    // Blanks at the ends of lines are cut and empty lines vanish, so no double blank appears at a
    // join.
    EXPECT_EQ(flowedText("  Yksi  \r\nkaksi\r\n\r\n kolme "), "Yksi kaksi kolme");
    EXPECT_EQ(flowedText(""), "");
}

}  // namespace
