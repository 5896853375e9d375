// SPDX-License-Identifier: MIT
// The command line: options anywhere, the first two words for the language and the display.
#include "shell/command_line.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "shell/progress_command.h"
#include "text/language.h"
#include "ui/screen.h"

namespace {

constexpr std::string_view dataFlag = "--data";
constexpr std::string_view dataFlagJoined = "--data=";
// Options that take a value, in the next argument or after "=".
struct ValueOption {
    std::string_view flag;
    const char* missing;  // the usage error without a value
};
constexpr std::array<ValueOption, 4> valueOptions{{
    {"--data", "kmoduli: --data needs a directory (--data DIR)"},
    {"--state", "kmoduli: --state needs a directory (--state DIR)"},
    {"--export-history", "kmoduli: --export-history needs a file name (--export-history FILE)"},
    {"--import-history", "kmoduli: --import-history needs a file name (--import-history FILE)"},
}};
constexpr int countedWords = 2;  // only the first two words are looked at

bool startsWithIgnoringCase(const char* argument, const char* prefix) {
    for (; *prefix; ++argument, ++prefix)
        if (std::toupper(static_cast<unsigned char>(*argument)) != *prefix) return false;
    return true;
}

bool equalsIgnoringCase(const char* argument, const char* word) {
    return std::strlen(argument) == std::strlen(word) && startsWithIgnoringCase(argument, word);
}

// One argument as the command line reads it.
enum ArgumentKind {
    ArgumentWord = 0,
    ArgumentData,        // --data, with the directory in the next argument
    ArgumentDataJoined,  // --data=DIR
    ArgumentHelp,
    ArgumentVersion,
    ArgumentEndOfOptions,  // "--": every later argument is a word
    ArgumentUnknown,
    ArgumentNoHistory,
    ArgumentState,          // --state DIR or --state=DIR
    ArgumentExportHistory,  // --export-history FILE or =FILE
    ArgumentImportHistory,  // --import-history FILE or =FILE
    ArgumentProgress,       // --progress
    ArgumentJson,           // --json
};

// The kind of each value option, by its place in valueOptions.
constexpr std::array<ArgumentKind, 4> valueKinds{ArgumentData, ArgumentState,
                                                 ArgumentExportHistory, ArgumentImportHistory};

// The value option an argument names, joined ("--state=DIR") or not; -1 for none.
int valueOptionOf(std::string_view argument, bool& joined) {
    for (int k = 1; k < static_cast<int>(valueOptions.size()); ++k) {
        const std::string_view flag = valueOptions[k].flag;
        if (argument == flag) {
            joined = false;
            return k;
        }
        if (argument.size() > flag.size() && argument.substr(0, flag.size()) == flag &&
            argument[flag.size()] == '=') {
            joined = true;
            return k;
        }
    }
    return -1;
}

ArgumentKind kindOf(std::string_view argument) {
    if (argument.size() < 2 || argument[0] != '-') return ArgumentWord;  // "-" names nothing
    if (argument == "--") return ArgumentEndOfOptions;
    if (argument == dataFlag) return ArgumentData;
    if (argument.substr(0, dataFlagJoined.size()) == dataFlagJoined) return ArgumentDataJoined;
    if (argument == "--help" || argument == "-h") return ArgumentHelp;
    if (argument == "--version" || argument == "-V") return ArgumentVersion;
    if (argument == "--no-history") return ArgumentNoHistory;
    if (argument == "--progress") return ArgumentProgress;
    if (argument == "--json") return ArgumentJson;
    bool joined = false;
    if (const int k = valueOptionOf(argument, joined); k >= 0) return valueKinds[k];
    return ArgumentUnknown;
}

// The walk over the arguments that every reader of the command line shares: calls `seen` with
// each argument's kind, its index and the value of a --data.
template <typename Seen>
void walkArguments(int argc, char** argv, Seen seen) {
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const ArgumentKind kind = optionsEnded ? ArgumentWord : kindOf(argv[i]);
        if (kind == ArgumentEndOfOptions) {
            optionsEnded = true;
            continue;
        }
        if (kind == ArgumentData) {
            const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
            if (!seen(kind, i, value)) return;
            ++i;
            continue;
        }
        bool joined = false;
        if (valueOptionOf(argv[i], joined) >= 0) {
            const char* value = joined ? std::strchr(argv[i], '=') + 1
                                : i + 1 < argc ? argv[i + 1] : nullptr;
            if (!seen(kind, i, value)) return;
            if (!joined) ++i;
            continue;
        }
        const char* value = kind == ArgumentDataJoined ? argv[i] + dataFlagJoined.size() : nullptr;
        if (!seen(kind, i, value)) return;
    }
}

// The first words, as they come.
struct SeenWords {
    std::array<const char*, countedWords> words{};
    int count = 0;
    bool take(const char* word) {
        if (count < countedWords) words[static_cast<std::size_t>(count++)] = word;
        return count < countedWords;
    }
};

CommandWords wordsSaying(const SeenWords& seen) {
    CommandWords said;
    for (int i = 0; i < seen.count && !isSettled(said.language); ++i)
        if (startsWithIgnoringCase(seen.words[static_cast<std::size_t>(i)], "SU")) said.language = LanguageFinnish;
    for (int i = 0; i < seen.count && !isSettled(said.language); ++i)
        if (startsWithIgnoringCase(seen.words[static_cast<std::size_t>(i)], "SV")) said.language = LanguageSwedish;
    for (int i = 0; i < seen.count; ++i)
        if (equalsIgnoringCase(seen.words[static_cast<std::size_t>(i)], "BW")) said.blackAndWhite = true;
    return said;
}

// The readers of the command line, each looking at the arguments the one walk gives it: the
// options until the first request or problem settles them (see gives false), the data directory
// and the history's place to the end.
struct OptionsReader {
    CommandLineOptions options;
    bool done = false;
    bool see(ArgumentKind kind, char** argv, int i, const char* value);
};

struct DataReader {
    DataOption option;
    void see(ArgumentKind kind, const char* value) {
        if (kind == ArgumentData || kind == ArgumentDataJoined) {
            option.named = option.fromOption = true;
            option.typed = value ? value : "";
        }
    }
    // After the walk: the environment's directory when no option named one.
    DataOption finish() {
        if (!option.fromOption) {
            if (const char* value = std::getenv("KMODULI_DATA"); value && *value) {
                option.named = true;
                option.typed = value;
            }
        }
        option.directory = option.typed;
        if (!option.directory.empty() && option.directory.back() != '/') option.directory += '/';
        return option;
    }
};

struct StateReader {
    StateSettings settings;
    void see(ArgumentKind kind, const char* value) {
        if (kind == ArgumentNoHistory) settings.noHistory = true;
        if (kind == ArgumentState) settings.stateOption = value ? value : "";
    }
    StateSettings finish() {
        settings.stateVariable = std::getenv("KMODULI_STATE");
        settings.xdgStateHome = std::getenv("XDG_STATE_HOME");
        settings.home = std::getenv("HOME");
        return settings;
    }
};

}  // namespace

CommandLine readCommandLine(int argc, char** argv) {
    OptionsReader options;
    SeenWords words;
    bool wordsDone = false;
    DataReader data;
    StateReader state;
    const char* partsWord = nullptr;  // the first word of digits: the parts of --progress
    walkArguments(argc, argv, [&](ArgumentKind kind, int i, const char* value) {
        if (!options.done) options.done = !options.see(kind, argv, i, value);
        if (kind == ArgumentWord && !partsWord && std::isdigit(static_cast<unsigned char>(argv[i][0])))
            partsWord = argv[i];
        if (!wordsDone && kind == ArgumentWord) wordsDone = !words.take(argv[i]);
        data.see(kind, value);
        state.see(kind, value);
        return true;
    });
    if (options.options.request == RequestProgress) {
        ChosenParts chosen;
        if (partsWord && !parseProgressParts(partsWord, chosen)) {
            options.options.request = RequestUsageError;
            options.options.problem = std::string("kmoduli: '") + partsWord +
                                      "' names no parts (--progress 123, 1,3 or 2)";
        } else if (partsWord) {
            options.options.progressParts = partsWord;
        }
    } else if (options.options.json && options.options.request != RequestUsageError &&
               options.options.request != RequestHelp && options.options.request != RequestVersion) {
        options.options.request = RequestUsageError;
        options.options.problem = "kmoduli: --json goes with --progress (kmoduli --progress --json)";
    }
    return CommandLine{options.options, wordsSaying(words), data.finish(), state.finish()};
}

void applyCommandWords(LanguageSettings& languages, const CommandWords& words) {
    if (isSettled(words.language)) settleLanguage(languages, words.language);
    if (words.blackAndWhite) g_colourState.bwMode = true;
}

void applyCommandLine(LanguageSettings& languages, int argc, char** argv) {
    applyCommandWords(languages, readCommandLine(argc, argv).words);
}

CommandLineOptions readOptions(int argc, char** argv) { return readCommandLine(argc, argv).options; }

namespace {

bool OptionsReader::see(ArgumentKind kind, char** argv, int i, const char* value) {
    switch (kind) {
    case ArgumentHelp: options.request = RequestHelp; return false;
    case ArgumentVersion: options.request = RequestVersion; return false;
    case ArgumentUnknown:
        options.request = RequestUsageError;
        options.problem = std::string("kmoduli: unknown option '") + argv[i] + "' (kmoduli --help lists the options)";
        return false;
    case ArgumentData:
    case ArgumentDataJoined:
        if (value && *value) return true;
        options.request = RequestUsageError;
        options.problem = valueOptions[0].missing;
        return false;
    case ArgumentState:
    case ArgumentExportHistory:
    case ArgumentImportHistory: {
        const int k = kind == ArgumentState ? 1 : kind == ArgumentExportHistory ? 2 : 3;
        // An empty --state turns the history off; the files need a name.
        if (value && (*value || kind == ArgumentState)) {
            if (kind != ArgumentState) {
                options.request = kind == ArgumentExportHistory ? RequestExportHistory
                                                                : RequestImportHistory;
                options.historyFile = value;
            }
            return true;
        }
        options.request = RequestUsageError;
        options.problem = valueOptions[k].missing;
        return false;
    }
    case ArgumentProgress:
        if (options.request == RequestRun) options.request = RequestProgress;
        return true;
    case ArgumentJson: options.json = true; return true;
    default: return true;
    }
}

}  // namespace

DataOption dataOption(int argc, char** argv) { return readCommandLine(argc, argv).data; }

DataDirectoryState dataDirectoryState(const std::string& directory) {
    if (directory.empty()) return DataDirectoryUnnamed;
    struct stat st {};
    if (::stat(directory.c_str(), &st) != 0)
        return errno == EACCES ? DataDirectoryUnreadable : DataDirectoryMissing;
    if (!S_ISDIR(st.st_mode)) return DataDirectoryNotDirectory;
    // Listing it needs read permission, opening its files search permission.
    if (::access(directory.c_str(), R_OK | X_OK) != 0) return DataDirectoryUnreadable;
    return DataDirectoryUsable;
}

bool dataOptionUsable(int argc, char** argv) { return dataOptionUsable(dataOption(argc, argv)); }

bool dataOptionUsable(const DataOption& option) {
    if (!option.named) return true;
    const char* origin = option.fromOption ? "--data" : "KMODULI_DATA";
    const char* typed = option.typed.c_str();
    switch (dataDirectoryState(option.typed)) {
    case DataDirectoryUsable: return true;
    case DataDirectoryUnnamed: std::fprintf(stderr, "kmoduli: %s needs a directory\n", origin); break;
    case DataDirectoryMissing:
        std::fprintf(stderr, "kmoduli: %s: %s does not exist\n", origin, typed);
        break;
    case DataDirectoryNotDirectory:
        std::fprintf(stderr, "kmoduli: %s: %s is not a directory\n", origin, typed);
        break;
    case DataDirectoryUnreadable:
        std::fprintf(stderr, "kmoduli: %s: %s cannot be read (permission denied)\n", origin, typed);
        break;
    }
    return false;
}

StateSettings stateSettings(int argc, char** argv) { return readCommandLine(argc, argv).state; }
