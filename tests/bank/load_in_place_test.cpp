// SPDX-License-Identifier: MIT
// The load's single pass: source lines taken where they lie in the file's blocks (line ends on
// every side of a block end), and display lines assembled in their place in a text store that
// may hold any bytes before.
#include <array>
#include <cstring>

#include "bank/bank.h"
#include "bank_fixture.h"

namespace {

// Appends filler lines, then one line whose end (CR, or LF with lf) falls on the file offset.
void endLineAt(std::string& content, std::vector<std::string>& lines, std::size_t offset, bool lf = false) {
    while (content.size() + 150 < offset) {
        lines.push_back(std::string(100, static_cast<char>('a' + lines.size() % 26)));
        content += lines.back() + "\r\n";
    }
    const std::size_t length = offset - content.size() - (lf ? 1 : 0);
    lines.push_back(std::string(length, 'k'));
    content += lines.back() + "\r\n";
}

TEST_F(BankTest, SourceLinesWithTheirEndsOnEverySideOfABlockEnd) {
    const std::size_t block = dataReadSize;
    std::string content;
    std::vector<std::string> lines;
    endLineAt(content, lines, block - 1);          // CR the block's last byte, LF the next one's first
    endLineAt(content, lines, 2 * block - 1, true);  // LF the block's last byte
    // A line that goes on over the third block end and holds a CR of its own there.
    while (content.size() + 150 < 3 * block) {
        lines.push_back(std::string(100, 'z'));
        content += lines.back() + "\n";
    }
    const std::size_t before = 3 * block - content.size() - 10;
    content += std::string(before, 'p') + "\r" + std::string(20, 'q') + "\r\n";
    lines.push_back(std::string(before, 'p') + std::string(20, 'q'));
    lines.push_back("loppu");
    content += "loppu\r\n";

    openBytes(sealDataContent(content));
    for (std::size_t n = 0; n < lines.size(); ++n) {
        ASSERT_EQ(readSourceLine(assembly, dataFile), lines[n].size() > sourceLineMax ? 1 : 0) << n;
        ASSERT_EQ(std::string(assembly.source.text, assembly.source.length), lines[n].substr(0, sourceLineMax)) << n;
        ASSERT_EQ(assembly.source.line, static_cast<int>(n) + 1) << n;
    }
    EXPECT_EQ(readSourceLine(assembly, dataFile), -1);
    EXPECT_FALSE(screenHas("virallinen")) << "every byte was summed once";
}

// The texts an item's display lines make, in the order the file gives them (sign of its head).
struct ItemText {
    char sign;
    std::string text;
};

std::vector<ItemText> itemTexts(const std::vector<Shown>& shown) {
    std::vector<ItemText> items;
    for (const Shown& line : shown) {
        if (line.sign != ' ' || items.empty())
            items.push_back({line.sign, line.text});
        else
            items.back().text += "\r\n" + line.text;
    }
    return items;
}

TEST_F(BankTest, TextsAssembledInTheirStoreWhateverItHeldBefore) {
    const std::string content =
        "TUNNISTE\"1.0\r\n"
        "01000 * Ryhmän otsikko, joka on pitkä ja rivittyy kahdelle näytön riville tässä\r\n"
        "01000 * Saman ryhmän toinen otsikko jätetään näyttämättä\r\n"
        "01001 + Ensimmäinen väite, jonka teksti on niin pitkä että se rivittyy useammalle riville\r\n"
        "ja jatkuu vielä jatkorivillä, jossa on tavu-\r\n"
        "viiva ja    useita   välejä   \r\n"
        "01001 ! Selitys ensimmäiselle väitteelle.\r\n"
        "01002 ! Toinen selitys ilman väitettä jätetään pois\r\n"
        "jatkoriveineen.\r\n"
        "01002 - Toinen väite.\r\n";
    // The reference: the same display lines assembled aside, the way the tests read them.
    openContent(content);
    bank.wrapWidth = static_cast<std::int16_t>(settings.lineWidth);
    const std::vector<ItemText> items = itemTexts(allDisplayLines(assembly, dataFile, bank));
    closeDataFile(dataFile);
    ASSERT_EQ(items.size(), 6u);

    // Memory that held other bytes, blocks of the store's size given back for the load to take:
    // the store is not cleared before the texts go in.
    const std::size_t storeSize = sealDataContent(toCp437(content)).size() + 4096;
    std::array<void*, 16> used{};
    for (void*& block : used) {
        block = allocateBlock(storeSize);
        ASSERT_NE(block, nullptr);
        std::memset(block, 0xA5, storeSize);
    }
    for (void* block : used) releaseBlock(block, storeSize);

    writeSealedFile(dir.file(partFileName(0, LanguageFinnish)), content);
    scriptKeys("\r");
    EXPECT_EQ(runUntilEnd([&] { loadBank(bank, settings, LanguageFinnish, settings.lineWidth, languages.currentLanguage); }), -1);
    expectBankInvariants(bank);
    ASSERT_EQ(bank.statementCount, 2);
    const StatementGroup& group = bank.parts[0].groups[0];
    ASSERT_NE(group.title, nullptr);
    EXPECT_EQ(group.title[-1], 0);
    EXPECT_EQ(cp437ToUtf8(group.title), items[0].text);
    const Statement& first = bank.statements[0];
    EXPECT_EQ(cp437ToUtf8(first.text), items[2].text);
    ASSERT_NE(first.explanation, nullptr);
    EXPECT_EQ(first.explanation[-1], 0);
    EXPECT_EQ(cp437ToUtf8(first.explanation), items[3].text);
    const Statement& second = bank.statements[1];
    EXPECT_EQ(cp437ToUtf8(second.text), items[5].text);
    EXPECT_EQ(second.explanation, nullptr);
    for (const char* text : {group.title, first.text, first.explanation, second.text})
        EXPECT_EQ(std::strchr(text, '\xA5'), nullptr) << text;
}

}  // namespace
