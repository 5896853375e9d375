// kmoduli: practice and examination program for the regulations module of the radio amateur exam.
#include "platform/terminal_edge.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
    if (!useTerminalEdge()) return 4;  // cannot use the terminal
    return runProgram(argc, argv);
}
