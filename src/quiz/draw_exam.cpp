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
    for (int i = 0; i < g_bank.statementCount; ++i)
        if (g_bank.statements[i].part == part) return i;
    return g_bank.statementCount;
}

bool drawnSince(int listStart, int index) {
    for (int i = listStart; i < g_quiz.list.count; ++i)
        if (g_quiz.list.entries[i] == index) return true;
    return false;
}

void drawPart(int part) {
    const BankPart& p = g_bank.parts[part];
    g_quiz.selected.listedCounts[part].fill(0);
    int groupStart = firstStatementOf(part);
    for (int g = 0; g < p.groupCount && g < maxGroups; ++g) {
        int size = p.groups[g].statementCount;
        int share = std::min(examGroupQuotas[part][g], size);
        g_quiz.selected.listedCounts[part][g] = share;
        int listStart = g_quiz.list.count;
        while (g_quiz.list.count - listStart < share && g_quiz.list.count < maxStatements) {
            int index = groupStart + randomIndexBelow(size);
            if (drawnSince(listStart, index)) continue;
            g_quiz.list.entries[g_quiz.list.count++] = static_cast<std::int16_t>(index);
        }
        groupStart += size;
    }
}

}  // namespace

bool drawExam(bool allParts) {
    if (chooseParts(allParts) == 0) return false;
    g_quiz.list.count = 0;
    for (int k = 0; k < g_quiz.selected.count; ++k) drawPart(g_quiz.selected.parts[k]);
    return true;
}
