// SPDX-License-Identifier: MIT
// The one list of global records: the reset starts every record afresh and gives the bank's
// memory back; keeping and putting back brings every record back as it was, the bank's texts
// included, whatever ran in between.
#include <cstring>

#include "bank_fixture.h"
#include "platform/global_records.h"
#include "support/fixture_bank.h"
#include "ui/key_hint.h"

namespace {

class GlobalRecordsTest : public ConsoleTest {};

TEST_F(GlobalRecordsTest, ResetStartsEveryRecordAfreshAndReleasesTheBank) {
    fixtureStandardBank(2);
    ASSERT_GT(memoryState.inUse, 0);
    program.bwMode = true;
    program.currentLanguage = 1;
    showKeyHint(HintContinue);
    setColours(Yellow, -1);
    assembly.lastHead.group = 12;
    randomState.seed = 99;
    clockState.fixed = true;
    putText("x");

    resetGlobalRecords();
    EXPECT_EQ(memoryState.inUse, 0) << "the bank's text blocks were not given back";
    EXPECT_EQ(bank.statementCount, 0);
    EXPECT_EQ(bank.parts[0].textStore, nullptr);
    EXPECT_EQ(bank.wrapWidth, 62);
    EXPECT_FALSE(program.bwMode);
    EXPECT_EQ(program.currentLanguage, -1);
    EXPECT_EQ(keyHintStack.count, 0);
    EXPECT_EQ(colourState.lastForeground, -1);
    EXPECT_EQ(assembly.lastHead.group, 0);
    EXPECT_EQ(randomState.seed, 1u);
    EXPECT_FALSE(clockState.fixed);
    EXPECT_EQ(cellAt(1, 1).ch, ' ');
    EXPECT_THROW(readKey(), ScriptExhausted) << "the default edge has no keys";
    fixtureClearBank();
}

TEST_F(GlobalRecordsTest, KeptRecordsComeBackWithTheirBankAfterAnotherRun) {
    fixtureStandardBank(2);
    const long inUse = memoryState.inUse;
    const int statements = bank.statementCount;
    const std::string text = bank.statements[3].text;
    program.currentLanguage = 1;
    scriptKeys("x");
    putText("ruutu");

    keepGlobalRecords();
    resetGlobalRecords();
    useScriptedEdge();
    fixtureStandardBank(1);  // another bank in between, given up at the putting back
    program.currentLanguage = 0;
    putBackGlobalRecords();

    EXPECT_EQ(memoryState.inUse, inUse);
    EXPECT_EQ(bank.statementCount, statements);
    EXPECT_EQ(std::string(bank.statements[3].text), text);
    EXPECT_EQ(program.currentLanguage, 1);
    EXPECT_EQ(screenRowTrimmed(1), "ruutu");
    EXPECT_EQ(readKey(), 'x');
    fixtureClearBank();
    EXPECT_EQ(memoryState.inUse, 0);
}

}  // namespace
