// SPDX-License-Identifier: MIT
// The in-memory test bank.
#include "support/fixture_bank.h"

#include <cstdio>
#include <cstring>

#include "bank/bank.h"
#include "platform/system.h"

namespace {

constexpr std::size_t fixtureStoreSize = 256 * 1024;
std::size_t storeUsed[partCount];

const char* store(StatementBank& bank, int part, const char* text) {
    if (!text) return nullptr;
    BankPart& p = bank.parts[part];
    std::size_t n = std::strlen(text);
    if (storeUsed[part] + n + 2 > p.textStoreSize) return nullptr;
    char* at = p.textStore + storeUsed[part] + 1;  // a NUL before every text
    std::memcpy(at, text, n + 1);
    storeUsed[part] += n + 1;
    return at;
}

int displayLines(const char* text) {
    if (!text) return 0;
    int lines = 1;
    for (const char* c = text; *c; ++c)
        if (*c == '\n') ++lines;
    return lines;
}

}  // namespace

void fixtureClearBank(StatementBank& bank) {
    for (int p = 0; p < partCount; ++p) {
        BankPart& part = bank.parts[p];
        if (part.textStore) releaseBlock(part.textStore, part.textStoreSize);
        part = BankPart{};
        storeUsed[p] = 0;
    }
    bank.statementCount = 0;
    bank.textLost = false;
    bank.examLayout = BankExamLayout{};
}

void fixtureAddPart(StatementBank& bank, int part, const char* identification, const char* version) {
    BankPart& p = bank.parts[part];
    p = BankPart{};
    p.fileLength = 1000;
    std::snprintf(p.identification, sizeof p.identification, "%s", identification);
    std::snprintf(p.version, sizeof p.version, "%s", version);
    p.textStore = static_cast<char*>(allocateBlock(fixtureStoreSize));
    p.textStoreSize = fixtureStoreSize;
    std::memset(p.textStore, 0, fixtureStoreSize);
    storeUsed[part] = 0;
}

int fixtureAddGroup(StatementBank& bank, int part, int number, const char* title) {
    BankPart& p = bank.parts[part];
    StatementGroup& g = p.groups[p.groupCount];
    g.number = static_cast<std::int16_t>(number);
    g.title = store(bank, part, title);
    g.statementCount = 0;
    return p.groupCount++;
}

int fixtureAddStatement(StatementBank& bank, int part, int number, char sign, const char* text, const char* explanation,
                        int lineCount) {
    BankPart& p = bank.parts[part];
    int index = bank.statementCount++;
    Statement& s = bank.statements[index];
    s = Statement{};
    s.part = static_cast<std::uint8_t>(part);
    s.groupIndex = static_cast<std::uint8_t>(p.groupCount - 1);
    s.number = static_cast<std::int16_t>(number);
    s.sign = sign;
    s.text = store(bank, part, text);
    s.explanation = store(bank, part, explanation);
    s.lineCount = static_cast<std::uint8_t>(
        lineCount >= 0 ? lineCount : displayLines(text) + displayLines(explanation));
    s.answer = '?';
    ++p.groups[p.groupCount - 1].statementCount;
    return index;
}

namespace {

void fillPart(StatementBank& bank, int part, const int* groupSizes, int groups) {
    char identification[31];
    std::snprintf(identification, sizeof identification, "TESTI OSA %d", part);
    fixtureAddPart(bank, part, identification, "1.0");
    for (int g = 0; g < groups; ++g) {
        int number = part * 10 + g + 1;
        char title[40];
        std::snprintf(title, sizeof title, "Ryhm\x84 %02d", number);
        fixtureAddGroup(bank, part, number, title);
        for (int n = 1; n <= groupSizes[g]; ++n) {
            char text[40];
            std::snprintf(text, sizeof text, "V\x84ite %02d%03d", number, n);
            fixtureAddStatement(bank, part, n, n % 2 ? '+' : '-', text);
        }
    }
}

}  // namespace

void fixtureStandardBank(StatementBank& bank, int perGroup) {
    fixtureClearBank(bank);
    int sizes[9];
    for (int& s : sizes) s = perGroup;
    fillPart(bank, 0, sizes, 2);
    fillPart(bank, 1, sizes, 9);
    fillPart(bank, 2, sizes, 9);
}

void fixtureQuotaBank(StatementBank& bank) {
    fixtureClearBank(bank);
    const int part0[] = {7, 3};
    const int part1[] = {2, 3, 2, 3, 8, 2, 6, 2, 2};
    const int part2[] = {4, 1, 2, 3, 2, 4, 2, 1, 1};
    fillPart(bank, 0, part0, 2);
    fillPart(bank, 1, part1, 9);
    fillPart(bank, 2, part2, 9);
}
