// SPDX-License-Identifier: MIT
// Start-up: command line, data locations, seeding, language, title, first load, menu, exit status.
#include "guide/guide.h"
#include "shell/startup.h"

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "bank/bank.h"
#include "history/history_keeping.h"
#include "platform/console.h"
#include "platform/exit_status.h"
#include "platform/files.h"
#include "platform/screen_record.h"
#include "platform/system.h"
#include "shell/menu.h"
#include "shell/program.h"
#include "text/program_state.h"
#include "text/reading_texts.h"
#include "text/startup_texts.h"
#include "text/cp437.h"
#include "ui/key_choice.h"
#include "ui/key_hint.h"
#include "ui/screen.h"

namespace {

void setLanguage(Language language) {
    g_program.currentLanguage = language;
    g_program.outputLanguage = language;
}

bool partPresent(int part) { return g_bank.parts[part].fileLength > 0; }

// The places the data files were looked for in, in their order, for a message on standard error.
std::string placesLookedIn() {
    std::string places;
    for (int entry = g_bankSettings.firstDataLocation; entry <= 1; ++entry) {
        const DataLocation& location = g_bankSettings.dataLocations[entry];
        if (!places.empty()) places += " or ";
        if (entry == 1 || (location.drive.empty() && location.directory.empty()))
            places += "the current directory (" + currentDirectory() + ")";
        else
            places += location.drive + location.directory;
    }
    std::string names;
    for (int part = 0; part < partCount; ++part)
        names += std::string(part ? ", " : "") + partFileName(part, g_program.currentLanguage);
    return places + "; looked for " + cp437ToUtf8(names);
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
    g_bankSettings.dataLocations = {own, current};
    g_bankSettings.firstDataLocation =
        (own.drive == current.drive && own.directory.empty()) ? 1 : 0;
}

Language chooseLanguage() {
    ScreenRecord& record = beginScreen(ScreenLanguageQuestion);
    record.heading = languageQuestion;
    addScreenChoice(record, '1', finnishName);
    addScreenChoice(record, '2', swedishName);
    addScreenChoice(record, KeyEsc, languageQuitWords);
    putText(languageQuestion);
    putText("\r\n\n");
    putText(languageChoices);
    showBarText(languageHint);
    static_assert(languageCount == 2, "the question offers a key and a name per language");
    constexpr char keys[] = {'1', '2', KeyEsc, KeyCtrlC, 0};
    const int chosen = chooseKey(languagePrompt, keys);
    showBarText(nullptr);
    return languageOfNumber(chosen);  // the keys after the languages' leave it unsettled
}

void showTitleScreen() {
    ScreenRecord& record = beginScreen(ScreenTitle);
    record.heading = msg(titleText);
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
    addScreenLine(record, version);
    addScreenLine(record, msg(authorsLine));
    addScreenLine(record, msg(cooperationLine));
    pauseUnlessKey(3000);  // a key goes straight on, and means nothing more
}

int runProgram(const CommandLine& commandLine) {
    return runProgramFrom(commandLine, ownProgramDirectory().c_str());
}

int runProgramFrom(const CommandLine& commandLine, const char* programDirectory,
                   void (*started)(Program& program)) {
    // The record of the run, made once; off the stack, which is small in the web edition.
    const auto program = std::make_unique<Program>();
    program->commandLine = commandLine;
    const DataOption& data = commandLine.data;
    applyCommandWords(commandLine.words);
    settleHistoryKeeping(program->history, commandLine.state);
    settleDataLocations(data.named ? data.directory.c_str() : programDirectory);
    seedRandom(static_cast<unsigned>(currentTimeSeconds() & 0xFFFF));
    if (started) started(*program);

    if (!isSettled(g_program.currentLanguage)) {
        clearWindow();
        const Language chosen = chooseLanguage();
        if (!isSettled(chosen)) {  // Esc or Ctrl-C: the end, as Esc on the first load screen
            setWindow(1, 1, screenColumns, screenRows);
            clearWindow();
            endProgram(exitLoadScreenEscaped);
        }
        setLanguage(chosen);
    }
    showTitleScreen();

    const LoadResult firstLoad = loadBank(g_program.currentLanguage, g_bankSettings.lineWidth);

    if (g_bank.textLost) {
        addScreenLines(beginScreen(ScreenNotice), msg(textLostNotice));
        setColours(LightMagenta, -1);
        putText(msg(textLostNotice));
        clearToEndOfLine();  // the load screen's row may be longer than the notice
        putText("\r\n");
        setColours(LightGrey, -1);
        pauseMs(2500);
    }
    if (firstLoad.abandoned() && !partPresent(0) && !partPresent(1))
        g_endState.report = noStatementFilesReport + placesLookedIn() + "\n";
    if (firstLoad.end != LoadEnd::ScreenEscaped && !firstLoad.abandoned()) {
        runMainMenu(*program);
        clearWindow();
    }
    releaseBank();
    setWindow(1, 1, screenColumns, screenRows);
    clearWindow();
    endProgram(exitStatusOf(firstLoad));
}
