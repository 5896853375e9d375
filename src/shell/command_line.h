// SPDX-License-Identifier: MIT
// The command line: the words SU, SV and BW, and the options (--data, --help, --version) wherever
// they stand among them.
#pragma once

#include <string>

#include "history/state_location.h"
#include "text/language.h"
#include "text/language_settings.h"

// What the words (the arguments that are not options; only the first two of them count) say:
// SU or SV settle the language, BW the black-and-white display.
struct CommandWords {
    Language language = LanguageUnsettled;
    bool blackAndWhite = false;
};

// What the command line asks for, apart from its words.
enum CommandLineRequest {
    RequestRun = 0,      // run the program
    RequestHelp,         // -h, --help
    RequestVersion,      // -V, --version
    RequestUsageError,   // an unknown option, or --data without a directory
    RequestExportHistory,  // --export-history FILE
    RequestImportHistory,  // --import-history FILE
    RequestProgress,       // --progress [PARTS] [--json]: the progress figures printed
};

struct CommandLineOptions {
    CommandLineRequest request = RequestRun;
    std::string problem;  // the one line that names a usage error
    std::string historyFile;  // the file to export to or import from
    std::string progressParts;  // --progress: the word that names the parts ("" for all)
    bool json = false;          // --json
};
CommandLineOptions readOptions(int argc, char** argv);

// The directory of a bank of one's own: "--data DIR" or "--data=DIR" anywhere on the command
// line (the last one wins), or else the environment variable KMODULI_DATA. It takes the place of
// the program's own directory in the search for data files.
struct DataOption {
    bool named = false;     // a directory was named (perhaps an empty one)
    bool fromOption = false;  // by --data, not by KMODULI_DATA
    std::string typed;      // as the user wrote it
    std::string directory;  // the same, ending in "/" when not empty
};
DataOption dataOption(int argc, char** argv);

// What a named data directory is like.
enum DataDirectoryState {
    DataDirectoryUsable = 0,
    DataDirectoryUnnamed,      // an empty name
    DataDirectoryMissing,
    DataDirectoryNotDirectory,
    DataDirectoryUnreadable,   // its files cannot be listed or opened (permissions)
};
DataDirectoryState dataDirectoryState(const std::string& directory);

// False, with a message on standard error, when the named directory is missing, not one, or
// cannot be read.
bool dataOptionUsable(int argc, char** argv);

// Where the answer history is kept: --no-history, "--state DIR" or "--state=DIR" (the last one
// wins), and the environment (KMODULI_STATE, XDG_STATE_HOME, HOME). The texts point into argv
// and the environment.
StateSettings stateSettings(int argc, char** argv);

// Everything the command line and the environment it stands in say, read once by main and
// passed down from there.
struct CommandLine {
    CommandLineOptions options;
    CommandWords words;
    DataOption data;
    StateSettings state;
};
CommandLine readCommandLine(int argc, char** argv);

// The words' settings made the program's: the language of the screen and the documents, and the
// black-and-white display.
void applyCommandWords(LanguageSettings& languages, const CommandWords& words);
// The same read straight from a command line (tests of the words).
void applyCommandLine(LanguageSettings& languages, int argc, char** argv);

// False, with a message on standard error, when the named directory is missing, not one, or
// cannot be read.
bool dataOptionUsable(const DataOption& option);
