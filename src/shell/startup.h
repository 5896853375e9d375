// SPDX-License-Identifier: MIT
// Start-up: the command line, the data locations, the language question, the title screen, the
// first load, the main menu and the exit status.
#pragma once

#include <string>

// Runs the whole program on the installed console edge; ends it through endProgram.
int runProgram(int argc, char** argv);
// The same with the program's own directory given (tests).
int runProgramFrom(int argc, char** argv, const char* programDirectory);

// The command-line options (only the first two arguments count; argv[0] is not one).
void applyCommandLine(int argc, char** argv);

// The directory of a bank of one's own: "--data DIR" or "--data=DIR" as the first argument, or
// else the environment variable KMODULI_DATA. It takes the place of the program's own directory
// in the search for data files; the options SU, SV and BW follow the option.
struct DataOption {
    bool named = false;     // a directory was named (perhaps an empty one)
    std::string directory;  // ending in "/" when not empty
    int taken = 0;          // the arguments that the option used
};
DataOption dataOption(int argc, char** argv);
// False, with a message on standard error, when the named directory is missing or not one.
bool dataOptionUsable(int argc, char** argv);
void settleDataLocations(const char* programDirectory);
int chooseLanguage();
void showTitleScreen();
