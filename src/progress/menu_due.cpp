// SPDX-License-Identifier: MIT
#include "progress/menu_due.h"

#include <cstdio>

#include "history/history_clock.h"
#include "history/history_keeping.h"
#include "history/kept_history.h"
#include "history/statement_progress.h"
#include "text/plan_texts.h"

int dueStatementCount(const StatementBank& bank, KeptLanguage& kept, std::int64_t nowMs) {
    // Whether a statement is due depends on its FSRS memory alone, not on the knowledge model's
    // fit: the kept replay serves whatever fit stands.
    static ProgressTable table;  // large: kept off the stack
    bringUpToDate(kept);
    progressOfBank(bank, kept, nowMs, table);
    int due = 0;
    for (int i = 0; i < table.count; ++i) due += table.statements[i].state == StatementDue;
    return due;
}

std::string progressEntrySuffix(const StatementBank& bank, HistoryKeeping& history, Language language) {
    if (!history.kept || history.path.empty()) return {};
    // The history kept in memory: the menu reads only what was appended since its last look.
    KeptHistory& kept = keptHistory(history);
    if (kept.status != HistoryRead) return {};
    const int due = dueStatementCount(bank, keptLanguage(kept, language), historyNowMs());
    if (due <= 0) return {};
    char text[64];
    std::snprintf(text, sizeof text, msgIn(language, menuDueSuffix), due);
    return text;
}
