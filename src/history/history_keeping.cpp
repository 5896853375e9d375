// SPDX-License-Identifier: MIT
#include "history/history_keeping.h"

#include "history/history_clock.h"
#include "history/history_file.h"
#include "platform/global_records.h"
#include "text/history_texts.h"

HistoryKeeping g_historyKeeping;
[[maybe_unused]] static const bool historyKeepingEntered =
    enterRecord(RecordHistoryKeeping, PlainRecord<g_historyKeeping>::handling);

void settleHistoryKeeping(const StateSettings& settings) {
    g_historyKeeping = HistoryKeeping{};
    const StateLocation location = chooseStateLocation(settings);
    if (location.kind != StateInFolder) {
        g_historyKeeping.problem = stateLocationProblem(location.kind);
        return;
    }
    g_historyKeeping.path = historyPathIn(location.folder);
    g_historyKeeping.problem = stateFolderProblem(prepareStateFolder(location.folder));
    // A history that is not ours, of a later version or not writable is named now, at start,
    // not after the first answer.
    if (!g_historyKeeping.problem) {
        bool writable = false;
        const HistoryFileStatus status = historyFileStatusAt(g_historyKeeping.path, writable);
        g_historyKeeping.problem = historyFileProblem(status);
        if (!g_historyKeeping.problem && !writable) g_historyKeeping.problem = &historyWriteFailed;
    }
    g_historyKeeping.kept = g_historyKeeping.problem == nullptr;
}

namespace {

void noteWrite(HistoryWriteResult result) {
    if (result == HistoryWritten) return;
    g_historyKeeping.kept = false;
    g_historyKeeping.problem = historyWriteProblem(result);
    g_historyKeeping.failureToTell = true;
}

}  // namespace

void recordAnswer(const Statement& statement, HistoryMode mode, Language language, char answer,
                  AskingKind asking) {
    if (!g_historyKeeping.kept) return;
    noteWrite(appendAnswer(g_historyKeeping.path, answerRecordOf(statement, mode, language, answer,
                                                                 historyNowMs(), asking)));
}

void recordExamSummary(const ExamSummaryRecord& summary) {
    if (!g_historyKeeping.kept) return;
    noteWrite(appendExamSummary(g_historyKeeping.path, summary));
}

KeptHistory& keptHistory() {
    if (g_historyKeeping.path.empty())
        g_historyKeeping.read = KeptHistory{};
    else
        refreshKeptHistory(g_historyKeeping.read, g_historyKeeping.path);
    return g_historyKeeping.read;
}
