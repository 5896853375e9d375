// SPDX-License-Identifier: MIT
// Start-up: command line, data locations, seeding, language, title, first load, menu, exit status.
#include "shell/startup.h"

#include <sys/stat.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

bool startsWithIgnoringCase(const char* argument, const char* prefix) {
    for (; *prefix; ++argument, ++prefix)
        if (std::toupper(static_cast<unsigned char>(*argument)) != *prefix) return false;
    return true;
}

bool equalsIgnoringCase(const char* argument, const char* word) {
    return std::strlen(argument) == std::strlen(word) && startsWithIgnoringCase(argument, word);
}

void setLanguage(Language language) {
    program.currentLanguage = language;
    program.outputLanguage = language;
}

}  // namespace

void applyCommandLine(int argc, char** argv) {
    const int examined = argc - 1 < 2 ? argc - 1 : 2;  // only the first two arguments count
    Language language = LanguageUnsettled;
    for (int i = 1; i <= examined && language < 0; ++i)
        if (startsWithIgnoringCase(argv[i], "SU")) language = LanguageFinnish;
    for (int i = 1; i <= examined && language < 0; ++i)
        if (startsWithIgnoringCase(argv[i], "SV")) language = LanguageSwedish;
    if (language >= 0) setLanguage(language);
    for (int i = 1; i <= examined; ++i)
        if (equalsIgnoringCase(argv[i], "BW")) program.bwMode = true;
}

// "--data DIR" (or "--data=DIR") as the first argument, or else KMODULI_DATA, names the
// directory of the bank, which takes the place of the program's own directory.
DataOption dataOption(int argc, char** argv) {
    DataOption option;
    constexpr std::string_view flag = "--data";
    if (argc >= 2 && argv[1] == flag) {
        option.taken = argc >= 3 ? 2 : 1;
        option.named = true;
        if (argc >= 3) option.directory = argv[2];
    } else if (argc >= 2 && std::string_view(argv[1]).substr(0, flag.size() + 1) == "--data=") {
        option.taken = 1;
        option.named = true;
        option.directory = argv[1] + flag.size() + 1;
    } else if (const char* value = std::getenv("KMODULI_DATA"); value && *value) {
        option.named = true;
        option.directory = value;
    }
    if (!option.directory.empty() && option.directory.back() != '/') option.directory += '/';
    return option;
}

bool dataOptionUsable(int argc, char** argv) {
    const DataOption option = dataOption(argc, argv);
    if (!option.named) return true;
    const char* origin = option.taken ? "--data" : "KMODULI_DATA";
    if (option.directory.empty()) {
        std::fprintf(stderr, "kmoduli: %s needs a directory\n", origin);
        return false;
    }
    struct stat st {};
    if (::stat(option.directory.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        std::fprintf(stderr, "kmoduli: %s: %s is not a directory\n", origin, option.directory.c_str());
        return false;
    }
    return true;
}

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
    // The options SU, SV and BW are the (first two) arguments behind "--data DIR".
    applyCommandLine(argc - data.taken, argv + data.taken);
    settleDataLocations(data.named ? data.directory.c_str() : programDirectory);
    seedRandom(static_cast<unsigned>(currentTimeSeconds() & 0xFFFF));
    program.guideLanguage = LanguageUnsettled;

    if (program.currentLanguage < 0) {
        clearWindow();
        setLanguage(chooseLanguage());
    }
    showTitleScreen();

    const LoadResult firstLoad = loadBank(program.currentLanguage, program.statementLineWidth);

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
