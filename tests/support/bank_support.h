// SPDX-License-Identifier: MIT
// Data files for tests that load a bank (sealed by sealDataContent of bank/data_file.h): writing
// sealed files, a fixture bank of three files, and the check of the bank's invariants.
#pragma once

#include <string>
#include <string_view>

#include "bank/bank.h"
#include "support/test_support.h"

// Writes the UTF-8 content, turned into code page 437 and sealed, as the file.
void writeSealedFile(const std::string& path, std::string_view utf8Content);

// Both data locations name the directory: entry 0 the directory, entry 1 the current one.
void useDataDirectory(BankSettings& settings, const TempDir& dir);

// The three statement files of a language in the directory, with data locations pointing there.
// Part p: identification "TESTI OSA p" (Swedish "TEST DEL p"), version "1.0"; part 0 has group 1
// titled "Hätäliikenne" with statements 01001 (+, with an explanation) and 01002 (-); part 1 has
// untitled group 11 with 11001 (+) and titled group 12 with 12001 (-), 12002 (+); part 2 has
// titled group 21 with 21001 (-).
void writeFixtureBank(BankSettings& settings, const TempDir& dir, Language language = LanguageFinnish);
// One content of a part of that fixture (UTF-8), for tests that change a single file.
std::string fixturePartContent(int part, Language language = LanguageFinnish);

// A test on the scripted console that drives the banks of both languages and the settings they
// are loaded with, as the running program holds them; bank is the Finnish one.
class BankRecordTest : public ConsoleTest {
protected:
    LanguageBanks banks;
    BankSettings& settings = banks.settings;
    StatementBank& bank = banks.of(LanguageFinnish);
};

// A test on the scripted console with Finnish texts whose data files lie in a fresh working
// directory, which is the data location.
class DataDirectoryTest : public BankRecordTest {
protected:
    TempDir dir;
    void SetUp() override {
        BankRecordTest::SetUp();
        useLanguage(LanguageFinnish);
        useDataDirectory(settings, dir);
    }
};

// Checks the invariants of a completed load: parts, group indexes, texts inside their stores,
// contiguous groups, and counts that add up.
void expectBankInvariants(const StatementBank& bank);
