// SPDX-License-Identifier: MIT
// Start-up: command line, data locations, seeding, language, title, first load, menu, exit status.
#include "shell/startup.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "bank/bank.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/system.h"
#include "shell/menu.h"
#include "text/program_state.h"
#include "text/startup_texts.h"
#include "ui/screen.h"

namespace {

void setLanguage(Language language) {
    program.currentLanguage = language;
    program.outputLanguage = language;
}

}  // namespace

// Entry 0 is the program's own directory, entry 1 the current directory. Paths keep their case:
// Linux file names are case-sensitive.
void settleDataLocations(const char* programDirectory) {
    DataLocation own, current;
    std::string dir = programDirectory ? programDirectory : "";
    if (!dir.empty() && !splitDrive(dir, own.drive, own.directory)) own.directory = dir;
    std::string rest;
    splitDrive(currentDirectory(), current.drive, rest);
    program.dataLocations = {own, current};
    program.firstDataLocation =
        (own.drive == current.drive && own.directory.empty()) ? 1 : 0;
}

int chooseLanguage() {
    putText(languageQuestion);
    putText("\r\n\n");
    putText(languageChoices);
    return chooseKey(languagePrompt, "12");
}

void showTitleScreen() {
    clearWindow();
    gotoXY(1, 2);
    setColours(White, -1);
    printCentred(80, msg(titleText));
    putText("\r\n");
    setColours(LightGrey, -1);
    std::string version = std::string(msg(versionWord)) + programVersion;
    printCentred(80, version.c_str());
    putText("\r\n");
    setColours(LightCyan, -1);
    printCentred(80, msg(authorsLine));
    putText("\r\n\n");
    printCentred(80, msg(cooperationLine));
    putText("\r\n\n");
    setColours(LightGrey, -1);
    pauseMs(3000);
}

int runProgram(int argc, char** argv) {
    return runProgramFrom(argc, argv, ownProgramDirectory().c_str());
}

int runProgramFrom(int argc, char** argv, const char* programDirectory) {
    const DataOption data = dataOption(argc, argv);
    applyCommandLine(argc, argv);
    settleDataLocations(data.named ? data.directory.c_str() : programDirectory);
    seedRandom(static_cast<unsigned>(currentTimeSeconds() & 0xFFFF));
    program.guideLanguage = LanguageUnsettled;

    if (program.currentLanguage < 0) {
        clearWindow();
        setLanguage(chooseLanguage());
    }
    showTitleScreen();

    bank.wrapWidth = static_cast<std::int16_t>(program.statementLineWidth);
    const LoadResult firstLoad = loadBank(program.currentLanguage);

    if (bank.textLost) {
        setColours(LightMagenta, -1);
        putText(msg(textLostNotice));
        clearToEndOfLine();  // the load screen's row may be longer than the notice
        putText("\r\n");
        setColours(LightGrey, -1);
        pauseMs(2500);
    }
    if (firstLoad > 0) {
        runMainMenu();
        clearWindow();
    }
    releaseBank();
    setWindow(1, 1, screenColumns, screenRows);
    clearWindow();
    endProgram(firstLoad & 0xFF);
}
