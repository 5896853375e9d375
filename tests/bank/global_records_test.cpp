// SPDX-License-Identifier: MIT
// The one list of global records: the reset starts every record afresh and gives the bank's
// memory back.
#include <cstring>

#include "bank_fixture.h"
#include "bank/data_file.h"
#include "platform/global_records.h"
#include "support/fixture_bank.h"
#include "ui/key_hint.h"
#include "ui/screen.h"

namespace {

class GlobalRecordsTest : public ConsoleTest {};

TEST_F(GlobalRecordsTest, ResetStartsEveryRecordAfreshAndReleasesTheBank) {
    fixtureStandardBank(2);
    ASSERT_GT(memoryState.inUse, 0);
    colourState.bwMode = true;
    program.currentLanguage = 1;
    showKeyHint(HintContinue);
    setColours(Yellow, -1);
    assembly.lastHead.group = 12;
    randomState.seed = 99;
    clockState.fixed = true;
    bankSettings.lineWidth = 40;
    bankSettings.dataLocations[1].directory = "elsewhere/";
    endState.report = "kmoduli: gone\n";
    putText("x");
    dataFile.openHook = DataFileOpenHook{[](void*, const std::string&, std::string_view&) { return false; }, nullptr};

    resetGlobalRecords();
    EXPECT_EQ(dataFile.openHook.open, nullptr) << "a reset program reads files by name again";
    EXPECT_EQ(memoryState.inUse, 0) << "the bank's text blocks were not given back";
    EXPECT_EQ(bank.statementCount, 0);
    EXPECT_EQ(bank.parts[0].textStore, nullptr);
    EXPECT_EQ(bank.wrapWidth, 62);
    EXPECT_FALSE(colourState.bwMode);
    EXPECT_EQ(program.currentLanguage, -1);
    EXPECT_EQ(keyHintStack.count, 0);
    EXPECT_EQ(colourState.lastForeground, -1);
    EXPECT_EQ(assembly.lastHead.group, 0);
    EXPECT_EQ(randomState.seed, 1u);
    EXPECT_FALSE(clockState.fixed);
    EXPECT_EQ(bankSettings.lineWidth, 62);
    EXPECT_EQ(bankSettings.dataLocations[1].directory, "");
    EXPECT_EQ(endState.report, "") << "a fatal report of one run is not the next one's";
    EXPECT_EQ(cellAt(1, 1).ch, ' ');
    EXPECT_THROW(readKey(), ScriptExhausted) << "the default edge has no keys";
    fixtureClearBank();
}

}  // namespace
