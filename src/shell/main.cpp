// SPDX-License-Identifier: MIT
// kmoduli: practice and examination program for the regulations module of the radio amateur exam.
#include "platform/terminal_edge.h"
#include "shell/information.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
    const char* information = argc > 1 ? informationText(argv[1]) : nullptr;
    if (information) return printInformation(information);
    if (!dataOptionUsable(argc, argv)) return 6;  // the data directory named cannot be used
    if (!useTerminalEdge()) return 4;  // cannot use the terminal
    return runProgram(argc, argv);
}
