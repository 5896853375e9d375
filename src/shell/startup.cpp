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
#include "platform/constant_init.h"
#include "platform/exit_status.h"
#include "platform/files.h"
#include "platform/screen_record.h"
#include "platform/system.h"
#include "shell/menu.h"
#include "shell/program.h"
#include "text/reading_texts.h"
#include "text/startup_texts.h"
#include "text/cp437.h"
#include "ui/key_choice.h"
#include "ui/key_hint.h"
#include "ui/screen.h"

namespace {

bool partPresent(const StatementBank& bank, int part) { return bank.parts[part].fileLength > 0; }

// The places the data files were looked for in, in their order, for a message on standard error.
std::string placesLookedIn(Language language, const BankSettings& settings) {
    std::string places;
    for (int entry = settings.firstDataLocation; entry <= 1; ++entry) {
        const DataLocation& location = settings.dataLocations[entry];
        if (!places.empty()) places += " or ";
        if (entry == 1 || (location.drive.empty() && location.directory.empty()))
            places += "the current directory (" + currentDirectory() + ")";
        else
            places += location.drive + location.directory;
    }
    std::string names;
    for (int part = 0; part < partCount; ++part)
        names += std::string(part ? ", " : "") + partFileName(part, language);
    return places + "; looked for " + cp437ToUtf8(names);
}

}  // namespace

// Entry 0 is the program's own directory, entry 1 the current directory. Paths keep their case:
// Linux file names are case-sensitive.
void settleDataLocations(BankSettings& settings, const char* programDirectory) {
    DataLocation own, current;
    std::string dir = programDirectory ? programDirectory : "";
    if (!dir.empty() && !splitDrive(dir, own.drive, own.directory)) own.directory = dir;
    std::string rest;
    splitDrive(currentDirectory(), current.drive, rest);
    settings.dataLocations = {own, current};
    settings.firstDataLocation =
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

void showTitleScreen(Language language) {
    ScreenRecord& record = beginScreen(ScreenTitle);
    record.heading = msg(titleText, language);
    clearWindow();
    gotoXY(1, 2);
    setColours(White, -1);
    printCentred(80, msg(titleText, language));
    putText("\r\n");
    setColours(LightGrey, -1);
    std::string version = std::string(msg(versionWord, language)) + programVersion;
    printCentred(80, version.c_str());
    putText("\r\n");
    setColours(LightCyan, -1);
    printCentred(80, msg(authorsLine, language));
    putText("\r\n\n");
    printCentred(80, msg(cooperationLine, language));
    putText("\r\n\n");
    setColours(LightGrey, -1);
    addScreenLine(record, version);
    addScreenLine(record, msg(authorsLine, language));
    addScreenLine(record, msg(cooperationLine, language));
    pauseUnlessKey(3000);  // a key goes straight on, and means nothing more
}

// The terminal run's record is of static storage that the compiler fills in: making it costs
// nothing at start, where zeroing and filling both banks' tables (some 240 KB) cost more than the
// whole first screen, and its pages are touched only as they are used. It is never destroyed:
// the run ends through endProgram, which does not return.
int runProgram(const CommandLine& commandLine) {
    KMODULI_CONSTINIT static NeverDestroyed<Program> storage;  // runProgram runs once, from main
    return runProgramFrom(storage.record, commandLine, ownProgramDirectory().c_str());
}

int runProgramFrom(const CommandLine& commandLine, const char* programDirectory,
                   void (*started)(Program& program)) {
    // The record of the run, made once; off the stack, which is small in the web edition.
    const auto program = std::make_unique<Program>();
    program->commandLine = commandLine;
    return runProgramIn(*program, programDirectory, started);
}

int runProgramFrom(Program& program, const CommandLine& commandLine, const char* programDirectory) {
    program.commandLine = commandLine;
    return runProgramIn(program, programDirectory);
}

int runProgramIn(Program& program, const char* programDirectory, void (*started)(Program& program)) {
    const CommandLine& commandLine = program.commandLine;
    LanguageSettings& languages = program.languages;
    const DataOption& data = commandLine.data;
    applyCommandWords(languages, commandLine.words);
    settleHistoryKeeping(program.history, commandLine.state);
    settleDataLocations(program.banks.settings, data.named ? data.directory.c_str() : programDirectory);
    seedRandom(static_cast<unsigned>(currentTimeSeconds() & 0xFFFF));
    if (started) started(program);

    if (!isSettled(languages.currentLanguage)) {
        clearWindow();
        const Language chosen = chooseLanguage();
        if (!isSettled(chosen)) {  // Esc or Ctrl-C: the end, as Esc on the first load screen
            setWindow(1, 1, screenColumns, screenRows);
            clearWindow();
            endProgram(exitLoadScreenEscaped);
        }
        settleLanguage(languages, chosen);
    }
    const Language language = languages.currentLanguage;
    tellScreenLanguage(language);
    showTitleScreen(language);

    const LoadResult firstLoad = loadLanguageBank(program.banks, program.languages.currentLanguage);
    const StatementBank& firstBank = program.banks.of(language);

    if (firstBank.textLost) {
        addScreenLines(beginScreen(ScreenNotice), msg(textLostNotice, language));
        setColours(LightMagenta, -1);
        putText(msg(textLostNotice, language));
        clearToEndOfLine();  // the load screen's row may be longer than the notice
        putText("\r\n");
        setColours(LightGrey, -1);
        pauseMs(2500);
    }
    if (firstLoad.abandoned() && !partPresent(firstBank, 0) && !partPresent(firstBank, 1))
        g_endState.report = noStatementFilesReport + placesLookedIn(language, program.banks.settings) + "\n";
    if (firstLoad.end != LoadEnd::ScreenEscaped && !firstLoad.abandoned()) {
        runMainMenu(program);
        clearWindow();
    }
    // The end does not return: every bank gives its blocks back here.
    for (StatementBank& bank : program.banks.byLanguage) releaseBank(bank);
    setWindow(1, 1, screenColumns, screenRows);
    clearWindow();
    endProgram(exitStatusOf(firstLoad));
}
