// SPDX-License-Identifier: MIT
// Keeping the drill's list in step with its queue: the entries not yet asked, in list order, are
// the queue's waiting positions, so a re-asking goes in where the queue puts it.
#include "quiz/drill_list.h"

#include <algorithm>

#include "bank/bank.h"
#include "quiz/compose.h"
#include "quiz/quiz_list.h"

namespace {

int spareSlotsLeft(StatementBank& bank) {
    return static_cast<int>(bank.statements.size()) - bank.statementCount -
           g_quiz.drillList.copies;
}

bool roomForAnEntry(StatementBank& bank) {
    return g_quiz.list.count < static_cast<int>(g_quiz.list.entries.size()) && spareSlotsLeft(bank) > 0;
}

// The index among the waiting positions of an entry not yet asked.
int waitingIndexOf(int entry) {
    const DrillList& drill = g_quiz.drillList;
    return static_cast<int>(std::count(drill.asked.begin(), drill.asked.begin() + entry, false));
}

// Where the re-asking of an entry goes: after the third entry not yet asked that follows it, or
// at the end of the list when fewer follow.
int reaskingPlace(int entry) {
    const DrillList& drill = g_quiz.drillList;
    int others = 0;
    for (int i = entry + 1; i < g_quiz.list.count; ++i)
        if (!drill.asked[i] && ++others == drillReturnDistance) return i + 1;
    return g_quiz.list.count;
}

void insertEntry(StatementBank& bank, int at, std::int16_t statement, std::int8_t position) {
    QuizList& list = g_quiz.list;
    DrillList& drill = g_quiz.drillList;
    for (int i = list.count; i > at; --i) {
        list.entries[i] = list.entries[i - 1];
        drill.positions[i] = drill.positions[i - 1];
        drill.asked[i] = drill.asked[i - 1];
    }
    list.entries[at] = statement;
    drill.positions[at] = position;
    drill.asked[at] = false;
    ++list.count;
    const Statement& s = bank.statements[statement];
    ++g_quiz.selected.listedCounts[s.part][s.groupIndex];
}

// A fresh copy of a picked statement in the next spare slot.
std::int16_t copyOf(StatementBank& bank, std::int8_t position) {
    DrillList& drill = g_quiz.drillList;
    const int slot = bank.statementCount + drill.copies++;
    bank.statements[slot] = bank.statements[drill.picked[position]];
    bank.statements[slot].answer = '?';
    bank.statements[slot].asked = bank.statements[slot].refused = false;
    return static_cast<std::int16_t>(slot);
}

void clearCopies(StatementBank& bank) {
    DrillList& drill = g_quiz.drillList;
    for (int k = 0; k < drill.copies; ++k) bank.statements[bank.statementCount + k] = Statement{};
    drill.copies = 0;
}

// Keeps only the entry answered now and the entries not yet asked, each statement's first one
// in the bank's own slot, as they stood (marks included); the entry's new index is returned.
int compact(StatementBank& bank, int entry) {
    QuizList& list = g_quiz.list;
    DrillList& drill = g_quiz.drillList;
    struct Kept {
        Statement statement;
        std::int8_t position;
        bool asked;
    };
    std::array<Kept, drillCapacity + 1> kept{};  // the waiting ones are distinct picks
    int keptCount = 0, entryAt = 0;
    for (int i = 0; i < list.count && keptCount < static_cast<int>(kept.size()); ++i) {
        if (drill.asked[i] && i != entry) continue;
        if (i == entry) entryAt = keptCount;
        kept[keptCount++] = {bank.statements[list.entries[i]], drill.positions[i], drill.asked[i]};
    }
    clearCopies(bank);
    for (auto& counts : g_quiz.selected.listedCounts) counts.fill(0);
    std::array<bool, drillCapacity> placed{};
    list.count = 0;
    for (int k = 0; k < keptCount; ++k) {
        const std::int8_t position = kept[k].position;
        std::int16_t slot = drill.picked[position];
        if (placed[position]) slot = copyOf(bank, position);
        placed[position] = true;
        bank.statements[slot] = kept[k].statement;
        insertEntry(bank, list.count, slot, position);
        drill.asked[list.count - 1] = kept[k].asked;
    }
    return entryAt;
}

}  // namespace

void composeDrillList(StatementBank& bank, const DrillPick& pick) {
    clearCopies(bank);
    g_quiz.mode = QuizEveryStatement;
    g_quiz.drill = true;
    g_quiz.examMode = false;
    g_quiz.officialExam = false;
    g_quiz.list.count = 0;
    for (auto& counts : g_quiz.selected.listedCounts) counts.fill(0);
    DrillList& drill = g_quiz.drillList;
    const int count = std::clamp(pick.count, 0, drillCapacity);
    for (int p = 0; p < count; ++p) {
        drill.picked[p] = pick.statements[p];
        bank.statements[pick.statements[p]].answer = '?';
        bank.statements[pick.statements[p]].asked = false;
        bank.statements[pick.statements[p]].refused = false;
        insertEntry(bank, p, pick.statements[p], static_cast<std::int8_t>(p));
    }
    drill.queue = startDrillQueue(count);
    paginateQuiz(bank);
}

DrillAnswerResult answerDrillEntry(StatementBank& bank, int entry, bool right) {
    DrillList& drill = g_quiz.drillList;
    if (!g_quiz.drill || entry < 0 || entry >= g_quiz.list.count || drill.asked[entry])
        return DrillGoesOn;
    answerDrillAt(drill.queue, waitingIndexOf(entry), right);
    drill.asked[entry] = true;
    if (nextDrillPosition(drill.queue) < 0) return DrillFinished;
    if (right) return DrillGoesOn;
    DrillAnswerResult result = DrillListGrew;
    if (!roomForAnEntry(bank)) {
        entry = compact(bank, entry);
        g_quiz.resumeEntry = entry;
        result = DrillListCompacted;
    }
    const std::int8_t position = drill.positions[entry];
    insertEntry(bank, reaskingPlace(entry), copyOf(bank, position), position);
    paginateQuiz(bank);
    return result;
}

int drillRightAtFirstTry() { return rightAtFirstTry(g_quiz.drillList.queue); }

void endDrillList(StatementBank& bank) {
    DrillList& drill = g_quiz.drillList;
    for (int i = 0; i < g_quiz.list.count; ++i)
        g_quiz.list.entries[i] = drill.picked[drill.positions[i]];
    clearCopies(bank);
    g_quiz.drill = false;
}
