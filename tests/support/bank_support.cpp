// SPDX-License-Identifier: MIT
// Sealed data files and a fixture bank for the tests that load one.
#include "support/bank_support.h"

#include <gtest/gtest.h>

#include "bank/bank.h"
#include "bank/data_file.h"
#include "support/test_support.h"
#include "text/cp437.h"

// Builds sealed data files on disk for tests that load a statement bank, and checks the structure
// of a bank once loaded. Text written as UTF-8 is converted to CP437, then sealed, then saved. The
// fixture writer does this for every part in one language and afterwards points the settings at
// the same directory. The invariant check stands apart and only reads the bank it is given.
void writeSealedFile(const std::string& path, std::string_view utf8Content) {
    writeFileBytes(path, sealDataContent(toCp437(utf8Content)));
}

// The temporary directory is looked in first; the empty second entry names the current directory.
void useDataDirectory(BankSettings& settings, const TempDir& dir) {
    settings.dataLocations[0] = DataLocation{"", dir.path + "/"};
    settings.dataLocations[1] = DataLocation{"", ""};
    settings.firstDataLocation = 0;
}

// The identification row carries the part as one digit, so part 2 in Finnish begins "TESTI OSA 2".
// Any part other than 0 and 1 gets the last text.
std::string fixturePartContent(int part, Language language) {
    const bool fi = language == LanguageFinnish;
    const std::string id = std::string(fi ? "TESTI OSA " : "TEST DEL ") + char('0' + part) + "\"1.0\r\n";
    switch (part) {
        case 0:
            return id + (fi ? "01000 * Hätäliikenne\r\n"
                              "01001 + Hätäkutsu on MAYDAY.\r\n"
                              "01001 ! Se toistetaan kolme kertaa.\r\n"
                              "01002 - Hätäkutsua ei saa toistaa.\r\n"
                            : "01000 * Nödtrafik\r\n"
                              "01001 + Nödanropet är MAYDAY.\r\n"
                              "01001 ! Det upprepas tre gånger.\r\n"
                              "01002 - Nödanropet får inte upprepas.\r\n");
        case 1:
            // 11001 has no 11000 heading before it, so this part also covers a statement that
            // precedes the first heading.
            return id + (fi ? "11001 + Lupa tarvitaan.\r\n"
                              "12000 * Taajuudet\r\n"
                              "12001 - Kaikki taajuudet ovat vapaita.\r\n"
                              "12002 + Kaistat on jaettu.\r\n"
                            : "11001 + Tillstånd behövs.\r\n"
                              "12000 * Frekvenser\r\n"
                              "12001 - Alla frekvenser är fria.\r\n"
                              "12002 + Banden är fördelade.\r\n");
        default:
            return id + (fi ? "21000 * Liikenne\r\n21001 - Tunnusta ei tarvitse antaa.\r\n"
                            : "21000 * Trafik\r\n21001 - Anropssignalen behöver inte ges.\r\n");
    }
}

void writeFixtureBank(BankSettings& settings, const TempDir& dir, Language language) {
    for (int part = 0; part < partCount; ++part)
        writeSealedFile(dir.file(partFileName(part, language)), fixturePartContent(part, language));
    useDataDirectory(settings, dir);
}

// A failed ASSERT returns from this function only; the calling test goes on.
void expectBankInvariants(const StatementBank& bank) {
    int total = 0;
    for (int p = 0; p < partCount; ++p) {
        const BankPart& part = bank.parts[p];
        ASSERT_GE(part.groupCount, 0);
        ASSERT_LE(part.groupCount, maxGroups);
        for (int g = 0; g < part.groupCount; ++g) total += part.groups[g].statementCount;
    }
    // Catches a group that claims statements but never occurs in the list, which the run checks
    // below cannot see.
    EXPECT_EQ(total, bank.statementCount) << "group counts do not add up to the statement count";
    int previousPart = -1, previousGroup = -1;
    int runLength = 0;
    for (int i = 0; i < bank.statementCount; ++i) {
        const Statement& s = bank.statements[i];
        // Must hold before s.part is used as an index.
        ASSERT_LT(s.part, partCount) << "statement " << i;
        const BankPart& part = bank.parts[s.part];
        ASSERT_LT(s.groupIndex, part.groupCount) << "statement " << i;
        ASSERT_NE(part.textStore, nullptr) << "statement " << i;
        // Strictly greater, because the next check reads the byte before the text, which must lie
        // in the store too.
        EXPECT_TRUE(s.text > part.textStore && s.text < part.textStore + part.textStoreSize)
            << "statement " << i << " text outside its store";
        EXPECT_EQ(s.text[-1], 0) << "statement " << i;
        if (s.explanation) {
            EXPECT_TRUE(s.explanation > part.textStore && s.explanation < part.textStore + part.textStoreSize);
        }
        // Statements of a group lie together, parts and groups in order.
        if (s.part != previousPart || s.groupIndex != previousGroup) {
            if (previousPart >= 0) {
                EXPECT_EQ(runLength, bank.parts[previousPart].groups[previousGroup].statementCount);
            }
            // A group split in two fails here when it comes back: groups 0, 1, 0 of one part are
            // out of order.
            EXPECT_TRUE(s.part > previousPart || (s.part == previousPart && s.groupIndex > previousGroup))
                << "statement " << i << " out of order";
            previousPart = s.part;
            previousGroup = s.groupIndex;
            runLength = 0;
        }
        ++runLength;
    }
    // No change of group follows the last run, so it is compared here; an empty bank skips this.
    if (previousPart >= 0) {
        EXPECT_EQ(runLength, bank.parts[previousPart].groups[previousGroup].statementCount);
    }
}
