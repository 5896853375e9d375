// SPDX-License-Identifier: MIT
// Start-up: the command line, the data locations, the language question, the title screen, the
// first load, the main menu and the exit status.
#pragma once

#include "bank/bank.h"
#include "shell/command_line.h"
#include "text/language.h"

struct Program;

// Runs the whole program on the installed console edge, as the command line read by main says;
// ends it through endProgram.
int runProgram(const CommandLine& commandLine);
// The same with the program's own directory given (the web edition, tests); started, when given,
// is told the record of the run once it is settled, before the first screen.
int runProgramFrom(const CommandLine& commandLine, const char* programDirectory,
                   void (*started)(Program& program) = nullptr);
// The same in a record of the run made by the caller, its command line filled in (tests read
// what the run settled in it).
int runProgramIn(Program& program, const char* programDirectory,
                 void (*started)(Program& program) = nullptr);
// The same in a record of the run made by the caller, which may look at it afterwards (tests).
int runProgramFrom(Program& program, const CommandLine& commandLine, const char* programDirectory);

void settleDataLocations(BankSettings& settings, const char* programDirectory);
// 0 Finnish or 1 Swedish; LanguageUnsettled when the question was left with Esc or Ctrl-C.
Language chooseLanguage();
void showTitleScreen(Language language);
