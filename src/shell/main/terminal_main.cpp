// SPDX-License-Identifier: MIT
// kmoduli: practice and examination program for the regulations module of the radio amateur exam.
#include <cstdio>

#include "platform/exit_status.h"
#include "platform/files.h"
#include "platform/terminal/terminal_edge.h"
#include "shell/history_commands.h"
#include "shell/information.h"
#include "shell/progress_command.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
    // The command line, read once: everything below takes what it needs from it.
    const CommandLine commandLine = readCommandLine(argc, argv);
    const CommandLineOptions& options = commandLine.options;
    switch (options.request) {
    case RequestHelp: return printInformation(informationText("--help"));
    case RequestVersion: return printInformation(informationText("--version"));
    case RequestUsageError: std::fprintf(stderr, "%s\n", options.problem.c_str()); return exitUsageError;
    case RequestExportHistory:
        return exportHistoryCommand(commandLine.state, options.historyFile);
    case RequestImportHistory:
        return importHistoryCommand(commandLine.state, options.historyFile);
    case RequestProgress: {
        if (!dataOptionUsable(commandLine.data)) return exitDataDirectoryUnusable;
        ChosenParts chosen;
        if (!options.progressParts.empty()) parseProgressParts(options.progressParts.c_str(), chosen);
        BankSettings settings;
        settleDataLocations(settings, commandLine.data.named ? commandLine.data.directory.c_str()
                                                             : ownProgramDirectory().c_str());
        return progressCommand(settings, commandLine.state, commandLine.words.language, chosen, options.json);
    }
    case RequestRun: break;
    }
    if (!dataOptionUsable(commandLine.data)) return exitDataDirectoryUnusable;
    if (!useTerminalEdge()) return exitCannotUseTerminal;
    return runProgram(commandLine);
}
