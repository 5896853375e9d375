// SPDX-License-Identifier: MIT
// The choice offered when part 1 or 2 finds no memory for its texts but part 0 holds memory:
// M (regulations, part 1) or L (traffic, part 2) names the part that is to have its texts. Room
// for it is made by releasing part 0 with its statements. When part 1 is being read and L is
// chosen, part 1 stays without texts and part 2 gets the room; when part 2 is being read and M is
// chosen, nothing is released and part 2 stays without texts.
#include <cstring>

#include "bank/bank.h"
#include "bank/part_load.h"
#include "platform/console.h"
#include "platform/system.h"
#include "text/bank_texts.h"
#include "ui/key_choice.h"
#include "ui/screen.h"

namespace {

// Part 0 is weighed against part 1 whichever of parts 1 and 2 found no memory. A part 0 without
// a text store has nothing to give.
bool releasingPartZeroMakesRoom(const StatementBank& bank) {
    const BankPart& zero = bank.parts[0];
    const BankPart& one = bank.parts[1];
    if (zero.fileLength <= 0 || !zero.textStore) return false;
    return zero.fileLength > one.fileLength || freeMemory() > one.fileLength - zero.fileLength;
}

// Asks in the current column; the prompt's rows are put back as they were afterwards.
int askWhichToKeep(Language language) {
    const WindowAndCursor place = saveWindowAndCursor();
    const TextWindow& window = place.window;
    SavedRect saved;
    saveRect(window.left, window.top, window.right, window.bottom, saved);
    const int answer = chooseKey(msg(memoryChoiceText, language), msg(memoryChoiceKeys, language));
    restoreRect(saved);
    restoreWindowAndCursor(place);
    return answer;
}

// Part 0 goes: its statements (the first ones of the table) are removed, its memory released and
// its column cleared.
void dropPartZero(StatementBank& bank, const PartLoad& load) {
    int first = 0;
    while (first < bank.statementCount && bank.statements[first].part == 0) ++first;
    for (int i = first; i < bank.statementCount; ++i) bank.statements[i - first] = bank.statements[i];
    bank.statementCount = static_cast<std::int16_t>(bank.statementCount - first);
    releasePart(bank, 0);

    const WindowAndCursor place = saveWindowAndCursor();
    setWindow(1, load.top, 27, 24);
    clearWindow();
    restoreWindowAndCursor(place);
}

}  // namespace

bool allocateTextStore(StatementBank& bank, int part) {
    BankPart& p = bank.parts[part];
    const std::size_t size = static_cast<std::size_t>(p.fileLength > 0 ? p.fileLength : 0) + 4096;
    char* block = static_cast<char*>(allocateBlock(size));
    if (!block) return false;
    p.textStore = block;
    p.textStoreSize = size;
    return true;
}

bool offerMemoryChoice(StatementBank& bank, PartLoad& load, Language language) {
    // The user is asked in the language the screen speaks (given), whichever language's bank is read.
    if (load.part == 0 || !releasingPartZeroMakesRoom(bank)) return false;
    const int kept = 1 + askWhichToKeep(language);
    if (kept < load.part) return false;  // regulations, already read, keep their place
    dropPartZero(bank, load);
    if (kept != load.part) return false;
    if (allocateTextStore(bank, load.part)) return true;
    printFormatted("%s\r\n", msg(noMemoryText, language));
    return false;
}
