// SPDX-License-Identifier: MIT
// Keeping the drill's list in step with its queue: the entries not yet asked, in list order, are
// the queue's waiting positions, so a re-asking goes in where the queue puts it.
#include "quiz/drill_list.h"

#include <algorithm>

#include "bank/bank.h"
#include "quiz/compose.h"
#include "quiz/quiz_list.h"

namespace {

int spareSlotsLeft(const QuizState& quiz, StatementBank& bank) {
    return static_cast<int>(bank.statements.size()) - bank.statementCount -
           quiz.drillList.copies;
}

bool roomForAnEntry(const QuizState& quiz, StatementBank& bank) {
    return quiz.list.count < static_cast<int>(quiz.list.entries.size()) && spareSlotsLeft(quiz, bank) > 0;
}

// The index among the waiting positions of an entry not yet asked.
int waitingIndexOf(const QuizState& quiz, int entry) {
    const DrillList& drill = quiz.drillList;
    return static_cast<int>(std::count(drill.asked.begin(), drill.asked.begin() + entry, false));
}

// Where the re-asking of an entry goes: after the third entry not yet asked that follows it, or
// at the end of the list when fewer follow.
int reaskingPlace(const QuizState& quiz, int entry) {
    const DrillList& drill = quiz.drillList;
    int others = 0;
    for (int i = entry + 1; i < quiz.list.count; ++i)
        if (!drill.asked[i] && ++others == drillReturnDistance) return i + 1;
    return quiz.list.count;
}

void insertEntry(QuizState& quiz, StatementBank& bank, int at, std::int16_t statement, std::int8_t position) {
    QuizList& list = quiz.list;
    DrillList& drill = quiz.drillList;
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
    ++quiz.selected.listedCounts[s.part][s.groupIndex];
}

// A fresh copy of a picked statement in the next spare slot.
std::int16_t copyOf(QuizState& quiz, StatementBank& bank, std::int8_t position) {
    DrillList& drill = quiz.drillList;
    const int slot = bank.statementCount + drill.copies++;
    bank.statements[slot] = bank.statements[drill.picked[position]];
    bank.statements[slot].answer = '?';
    bank.statements[slot].asked = bank.statements[slot].refused = false;
    return static_cast<std::int16_t>(slot);
}

void clearCopies(QuizState& quiz, StatementBank& bank) {
    DrillList& drill = quiz.drillList;
    for (int k = 0; k < drill.copies; ++k) bank.statements[bank.statementCount + k] = Statement{};
    drill.copies = 0;
}

// Keeps only the entry answered now and the entries not yet asked, each statement's first one
// in the bank's own slot, as they stood (marks included); the entry's new index is returned.
int compact(QuizState& quiz, StatementBank& bank, int entry) {
    QuizList& list = quiz.list;
    DrillList& drill = quiz.drillList;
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
    clearCopies(quiz, bank);
    for (auto& counts : quiz.selected.listedCounts) counts.fill(0);
    std::array<bool, drillCapacity> placed{};
    list.count = 0;
    for (int k = 0; k < keptCount; ++k) {
        const std::int8_t position = kept[k].position;
        std::int16_t slot = drill.picked[position];
        if (placed[position]) slot = copyOf(quiz, bank, position);
        placed[position] = true;
        bank.statements[slot] = kept[k].statement;
        insertEntry(quiz, bank, list.count, slot, position);
        drill.asked[list.count - 1] = kept[k].asked;
    }
    return entryAt;
}

}  // namespace

void composeDrillList(QuizState& quiz, Language language, StatementBank& bank, const DrillPick& pick) {
    clearCopies(quiz, bank);
    quiz.mode = QuizEveryStatement;
    quiz.drill = true;
    quiz.examMode = false;
    quiz.officialExam = false;
    quiz.list.count = 0;
    for (auto& counts : quiz.selected.listedCounts) counts.fill(0);
    DrillList& drill = quiz.drillList;
    const int count = std::clamp(pick.count, 0, drillCapacity);
    for (int p = 0; p < count; ++p) {
        drill.picked[p] = pick.statements[p];
        bank.statements[pick.statements[p]].answer = '?';
        bank.statements[pick.statements[p]].asked = false;
        bank.statements[pick.statements[p]].refused = false;
        insertEntry(quiz, bank, p, pick.statements[p], static_cast<std::int8_t>(p));
    }
    drill.queue = startDrillQueue(count);
    paginateQuiz(quiz, language, bank);
}

DrillAnswerResult answerDrillEntry(QuizState& quiz, Language language, StatementBank& bank, int entry, bool right) {
    DrillList& drill = quiz.drillList;
    if (!quiz.drill || entry < 0 || entry >= quiz.list.count || drill.asked[entry])
        return DrillGoesOn;
    answerDrillAt(drill.queue, waitingIndexOf(quiz, entry), right);
    drill.asked[entry] = true;
    if (nextDrillPosition(drill.queue) < 0) return DrillFinished;
    if (right) return DrillGoesOn;
    DrillAnswerResult result = DrillListGrew;
    if (!roomForAnEntry(quiz, bank)) {
        entry = compact(quiz, bank, entry);
        quiz.resumeEntry = entry;
        result = DrillListCompacted;
    }
    const std::int8_t position = drill.positions[entry];
    insertEntry(quiz, bank, reaskingPlace(quiz, entry), copyOf(quiz, bank, position), position);
    paginateQuiz(quiz, language, bank);
    return result;
}

int drillRightAtFirstTry(const QuizState& quiz) { return rightAtFirstTry(quiz.drillList.queue); }

void endDrillList(QuizState& quiz, StatementBank& bank) {
    DrillList& drill = quiz.drillList;
    for (int i = 0; i < quiz.list.count; ++i)
        quiz.list.entries[i] = drill.picked[drill.positions[i]];
    clearCopies(quiz, bank);
    quiz.drill = false;
}
