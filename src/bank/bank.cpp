// SPDX-License-Identifier: MIT
// The statement bank record, releasing its parts, and the names and titles of the parts.
#include <cstdio>

#include "bank/bank.h"
#include "platform/system.h"
#include "text/bank_texts.h"

StatementBank::~StatementBank() { releaseBank(*this); }

ReferenceNumber referenceNumber(int group, int number) {
    ReferenceNumber reference;
    // Pads with zeros, so group 3 and number 7 give "03007".
    std::snprintf(reference.text, sizeof reference.text, "%02d%03d", group, number);
    return reference;
}

const char* partFileName(int part, Language language) {
    if (part < 0 || part >= partCount) return "";
    return msgIn(language, partFileNames[part]);
}

const char* partTitle(int part, Language language) {
    if (part < 0 || part >= partCount) return "";
    return msgIn(language, partTitles[part]);
}

void releasePart(StatementBank& bank, int part) {
    if (part < 0 || part >= partCount) return;
    BankPart& p = bank.parts[part];
    p.groupCount = 0;
    // Only the first group's count is reset here; switchGroups resets each later one as it opens.
    p.groups[0].statementCount = 0;
    p.identification[0] = 0;
    p.version[0] = 0;
    // Titles point into the text store freed next, and beginItem reads a null title as an untitled
    // group.
    for (StatementGroup& group : p.groups) group.title = nullptr;
    releaseBlock(p.textStore, p.textStoreSize);
    // loadPart won't read a part whose store pointer is still set.
    p.textStore = nullptr;
    p.textStoreSize = 0;
    p.fileLength = -1;
}

void releaseBank(StatementBank& bank) {
    // The statement slots keep stale text pointers; only this count puts them out of use.
    bank.statementCount = 0;
    bank.examLayout = BankExamLayout{};
    for (int part = 0; part < partCount; ++part) releasePart(bank, part);
}

namespace {

LoadResult loadHeldBank(LanguageBanks& banks, Language language, Language screenLanguage) {
    const std::size_t slot = languageIndex(language);
    // loadBank empties the bank before reading, so the old contents stop counting as held.
    banks.held[slot] = false;
    const LoadResult result =
        loadBank(banks.byLanguage[slot], banks.settings, language, banks.settings.lineWidth, screenLanguage);
    // Leaving the finished load screen with Esc still counts as held; finding only the third part
    // does not.
    banks.held[slot] = !result.abandoned();
    return result;
}

}  // namespace

LoadResult loadLanguageBank(LanguageBanks& banks, Language language) {
    return loadHeldBank(banks, language, language);
}

bool holdLanguageBank(LanguageBanks& banks, Language language, Language screenLanguage) {
    // A held bank keeps its old wrap width even if the settings changed; loadLanguageBank reloads
    // regardless.
    if (banks.held[languageIndex(language)]) return true;
    return !loadHeldBank(banks, language, screenLanguage).abandoned();
}
