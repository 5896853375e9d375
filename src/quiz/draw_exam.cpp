// SPDX-License-Identifier: MIT
// The exam drawn at random: from each group of each chosen part its quota of statements.
#include <algorithm>
#include <array>

#include "bank/bank.h"
#include "platform/system.h"
#include "quiz/compose.h"
#include "quiz/exam_quotas.h"
#include "quiz/quiz_list.h"

namespace {

int firstStatementOf(int part) {
    for (int i = 0; i < bank.statementCount; ++i)
        if (bank.statements[i].part == part) return i;
    return bank.statementCount;
}

bool drawnSince(int listStart, int index) {
    for (int i = listStart; i < quiz.list.count; ++i)
        if (quiz.list.entries[i] == index) return true;
    return false;
}

void drawPart(int part) {
    const BankPart& p = bank.parts[part];
    quiz.selected.listedCounts[part].fill(0);
    int groupStart = firstStatementOf(part);
    for (int g = 0; g < p.groupCount && g < maxGroups; ++g) {
        int size = p.groups[g].statementCount;
        int share = std::min(examGroupQuotas[part][g], size);
        quiz.selected.listedCounts[part][g] = share;
        int listStart = quiz.list.count;
        while (quiz.list.count - listStart < share && quiz.list.count < maxStatements) {
            int index = groupStart + randomIndexBelow(size);
            if (drawnSince(listStart, index)) continue;
            quiz.list.entries[quiz.list.count++] = static_cast<std::int16_t>(index);
        }
        groupStart += size;
    }
}

}  // namespace

bool drawExam(bool allParts) {
    if (chooseParts(allParts) == 0) return false;
    quiz.list.count = 0;
    for (int k = 0; k < quiz.selected.count; ++k) drawPart(quiz.selected.parts[k]);
    return true;
}
