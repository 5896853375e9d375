// SPDX-License-Identifier: MIT
// The one list of global records: the reset starts every record afresh and gives the bank's
// memory back.
#include <cstring>
#include <memory>

#include "bank_fixture.h"
#include "bank/data_file.h"
#include "platform/global_records.h"
#include "support/fixture_bank.h"
#include "ui/key_hint.h"
#include "ui/screen.h"

namespace {

class GlobalRecordsTest : public BankRecordTest {};

TEST_F(GlobalRecordsTest, ResetStartsEveryRecordAfreshAndReleasesTheBank) {
    // The banks and their settings are records of a run: a fresh start makes them anew.
    auto run = std::make_unique<LanguageBanks>();
    fixtureStandardBank(run->of(LanguageFinnish), 2);
    ASSERT_GT(g_memoryState.inUse, 0);
    g_colourState.bwMode = true;
    tellScreenLanguage(LanguageSwedish);
    showKeyHint(LanguageSwedish, HintContinue);
    setColours(Yellow, -1);
    g_randomState.seed = 99;
    g_clockState.fixed = true;
    run->settings.lineWidth = 40;
    run->settings.dataLocations[1].directory = "elsewhere/";
    g_endState.report = "kmoduli: gone\n";
    putText("x");
    g_dataFileOpenEdge = DataFileOpenHook{[](void*, const std::string&, std::string_view&) { return false; }, nullptr};

    run = std::make_unique<LanguageBanks>();  // the old bank gives its blocks back as it goes
    resetGlobalRecords();
    const StatementBank& bank = run->of(LanguageFinnish);
    const BankSettings& settings = run->settings;
    EXPECT_EQ(g_dataFileOpenEdge.open, nullptr) << "a reset program reads files by name again";
    EXPECT_EQ(g_memoryState.inUse, 0) << "the bank's text blocks were not given back";
    EXPECT_EQ(bank.statementCount, 0);
    EXPECT_EQ(bank.parts[0].textStore, nullptr);
    EXPECT_EQ(bank.wrapWidth, 62);
    EXPECT_FALSE(g_colourState.bwMode);
    EXPECT_EQ(screenLanguage(), LanguageUnsettled);
    EXPECT_EQ(g_keyHintStack.count, 0);
    EXPECT_EQ(g_colourState.lastForeground, -1);
    EXPECT_EQ(g_randomState.seed, 1u);
    EXPECT_FALSE(g_clockState.fixed);
    EXPECT_EQ(settings.lineWidth, 62);
    EXPECT_EQ(settings.dataLocations[1].directory, "");
    EXPECT_EQ(g_endState.report, "") << "a fatal report of one run is not the next one's";
    EXPECT_EQ(cellAt(1, 1).ch, ' ');
    EXPECT_THROW(readKey(), ScriptExhausted) << "the default edge has no keys";
}

}  // namespace
