// SPDX-License-Identifier: MIT
// kmoduli in the browser: the same program on the web edge. The page (web/pre.js) has set up the
// files before main: the bank as the program's own directory, the kept files as the current one,
// the history in its state folder. The page's import button runs the program's own import.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "history/history_clock.h"
#include "history/history_file.h"
#include "history/history_keeping.h"
#include "platform/browser_storage.h"
#include "platform/screen_record.h"
#include "platform/web/web_edge.h"
#include "shell/program.h"
#include "shell/startup.h"
#include "text/history_texts.h"
#include "text/message.h"

namespace {

const MessagePair& importFailure(ImportResult result) {
    switch (result) {
        case Imported: break;
        case ImportCannotRead: return importCannotRead;
        case ImportNotHistory: return importNotHistory;
        case ImportNewerFormat: return importNewerFormat;
        case ImportHistoryNotOurs: return importHistoryNotOurs;
        case ImportWriteFailed: return importWriteFailed;
    }
    return importWriteFailed;
}

// The same import as --import-history: the whole file checked first, the records merged without
// duplicates, the history rewritten atomically. A quiz under way goes on appending to the
// merged history.
void importFromPage(void* context) {
    // The page's button has no screen of its own: its answer speaks the screen's language.
    const Language language = screenLanguage();
    const HistoryKeeping& history = *static_cast<const HistoryKeeping*>(context);
    // With the browser's storage refused the history lives for this visit only: nothing to merge
    // into that would be kept.
    const bool refused = g_browserStorageEdge.state &&
                         g_browserStorageEdge.state() == BrowserStorageRefused;
    if (history.path.empty() || !history.kept || refused) {
        tellPageImported(false, msg(importNotKept, language));
        (void)::unlink(webImportPath);
        return;
    }
    const ImportReport report = importHistory(history.path, webImportPath, historyNowMs());
    (void)::unlink(webImportPath);
    if (report.result != Imported) {
        tellPageImported(false, msg(importFailure(report.result), language));
        return;
    }
    char line[200];
    std::snprintf(line, sizeof line, msg(importedReport, language), report.taken, report.alreadyPresent,
                  report.refused);
    tellPageImported(true, line);
}

}  // namespace

int main(int argc, char** argv) {
    const char* bank = std::getenv("KMODULI_WEB_BANK");
    const char* files = std::getenv("KMODULI_WEB_FILES");
    if (files) (void)::chdir(files);
    // The usual mask of a login: emscripten's own starts at 0777, which would give documents that
    // are written under a temporary name no permissions at all.
    ::umask(022);
    useWebEdge();
    return runProgramFrom(readCommandLine(argc, argv), bank ? bank : "/bank/", [](Program& program) {
        setWebImporter(importFromPage, &program.history);
    });
}
