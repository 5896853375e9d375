// SPDX-License-Identifier: MIT
#include "history/history_keeping.h"

#include "history/history_clock.h"
#include "history/history_file.h"
#include "text/history_texts.h"

void settleHistoryKeeping(HistoryKeeping& history, const StateSettings& settings) {
    history = HistoryKeeping{};
    const StateLocation location = chooseStateLocation(settings);
    if (location.kind != StateInFolder) {
        history.problem = stateLocationProblem(location.kind);
        return;
    }
    history.path = historyPathIn(location.folder);
    history.problem = stateFolderProblem(prepareStateFolder(location.folder));
    // A history that is not ours, of a later version or not writable is named now, at start,
    // not after the first answer.
    if (!history.problem) {
        bool writable = false;
        const HistoryFileStatus status = historyFileStatusAt(history.path, writable);
        history.problem = historyFileProblem(status);
        if (!history.problem && !writable) history.problem = &historyWriteFailed;
    }
    history.kept = history.problem == nullptr;
}

namespace {

void noteWrite(HistoryKeeping& history, HistoryWriteResult result) {
    if (result == HistoryWritten) return;
    history.kept = false;
    history.problem = historyWriteProblem(result);
    history.failureToTell = true;
}

}  // namespace

void recordAnswer(StatementBank& bank, HistoryKeeping& history, const Statement& statement, HistoryMode mode,
                  Language language, char answer, AskingKind asking) {
    if (!history.kept) return;
    noteWrite(history, appendAnswer(history.path, answerRecordOf(bank, statement, mode, language, answer,
                                                                 historyNowMs(), asking)));
}

void recordExamSummary(HistoryKeeping& history, const ExamSummaryRecord& summary) {
    if (!history.kept) return;
    noteWrite(history, appendExamSummary(history.path, summary));
}

KeptHistory& keptHistory(HistoryKeeping& history) {
    if (history.path.empty())
        history.read = KeptHistory{};
    else
        refreshKeptHistory(history.read, history.path);
    return history.read;
}
