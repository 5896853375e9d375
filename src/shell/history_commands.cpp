// SPDX-License-Identifier: MIT
#include "shell/history_commands.h"

#include <cstdio>

#include "history/history_clock.h"
#include "history/history_file.h"

namespace {

// The history file of the settings, or a reason why there is none.
bool historyPathOf(const StateSettings& settings, std::string& path) {
    const StateLocation location = chooseStateLocation(settings);
    switch (location.kind) {
        case StateInFolder: path = historyPathIn(location.folder); return true;
        case StateTurnedOff:
            std::fprintf(stderr, "kmoduli: the history is turned off (--no-history or an empty KMODULI_STATE)\n");
            return false;
        case StateNoHome:
            std::fprintf(stderr, "kmoduli: no state folder: HOME is not set (--state DIR names one)\n");
            return false;
    }
    return false;
}

}  // namespace

int exportHistoryCommand(const StateSettings& settings, const std::string& target) {
    std::string path;
    if (!historyPathOf(settings, path)) return historyCommandFailed;
    switch (exportHistory(path, target)) {
        case Exported:
            std::fprintf(stderr, "kmoduli: history exported to %s\n", target.c_str());
            return 0;
        case ExportHistoryNotOurs:
            std::fprintf(stderr, "kmoduli: %s is not a history this version can read\n", path.c_str());
            return historyCommandFailed;
        case ExportWriteFailed:
            std::fprintf(stderr, "kmoduli: %s cannot be written\n", target.c_str());
            return historyCommandFailed;
    }
    return historyCommandFailed;
}

int importHistoryCommand(const StateSettings& settings, const std::string& source) {
    std::string path;
    if (!historyPathOf(settings, path)) return historyCommandFailed;
    const StateLocation location = chooseStateLocation(settings);
    if (prepareStateFolder(location.folder) != StateFolderReady) {
        std::fprintf(stderr, "kmoduli: the state folder %s cannot be created or written\n",
                     location.folder.c_str());
        return historyCommandFailed;
    }
    const ImportReport report = importHistory(path, source, historyNowMs());
    const char* name = source.c_str();
    switch (report.result) {
        case Imported:
            std::fprintf(stderr, "kmoduli: imported %d records from %s (%d already present, %d lines refused)\n",
                         report.taken, name, report.alreadyPresent, report.refused);
            return 0;
        case ImportCannotRead: std::fprintf(stderr, "kmoduli: %s cannot be read\n", name); break;
        case ImportNotHistory: std::fprintf(stderr, "kmoduli: %s is not a kmoduli history\n", name); break;
        case ImportNewerFormat:
            std::fprintf(stderr, "kmoduli: %s is from a newer version of the program\n", name);
            break;
        case ImportHistoryNotOurs:
            std::fprintf(stderr, "kmoduli: %s is not a history this version can read; nothing imported\n",
                         path.c_str());
            break;
        case ImportWriteFailed:
            std::fprintf(stderr, "kmoduli: %s cannot be written; nothing imported\n", path.c_str());
            break;
    }
    return historyCommandFailed;
}
