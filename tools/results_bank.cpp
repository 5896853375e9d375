// SPDX-License-Identifier: MIT
// Loading the bank of an exam off screen: the statement files are copied into a private
// directory (the loader marks what it has read as read-only, and the examiner's bank is not the
// tool's to change), then read with loadBank under a silent console.
#include "results_bank.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "bank/bank.h"
#include "file_io.h"
#include "platform/console.h"
#include "platform/global_records.h"
#include "text/program_state.h"

namespace {

// A statement file that is not official ends the program, which here ends the load.
struct LoadEnded {
    int status;
};

long keysRead = 0;
constexpr long keyLimit = 100000;  // a loader that asked for ever would otherwise hang

int enterKey() {
    if (++keysRead > keyLimit) throw LoadEnded{-1};
    return '\r';
}
bool noKeyWaiting() { return false; }
void noPause(int) {}
void noTone(int, int) {}
void endLoad(int status) { throw LoadEnded{status}; }

struct KeptState {
    KeptState() {
        keepGlobalRecords();
        resetGlobalRecords();
    }
    ~KeptState() { putBackGlobalRecords(); }
};

struct PrivateDirectory {
    std::string path;
    ~PrivateDirectory() {
        std::error_code ignored;
        if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
};

std::string upperCased(std::string name) {
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

// Copies the language's statement files of one place (every name that fits, whatever its case,
// so that two files fitting one name stay two, as the program would see them).
bool copyStatementFiles(const std::string& from, const std::string& to, Language language, std::string& error) {
    std::error_code failure;
    std::filesystem::create_directory(to, failure);
    if (failure) {
        error = "cannot make a private directory: " + failure.message();
        return false;
    }
    std::filesystem::directory_iterator entries(from.empty() ? "." : from, failure);
    if (failure) return true;  // a place that cannot be listed holds nothing the loader would find
    for (const auto& entry : entries) {
        const std::string name = entry.path().filename().string();
        bool wanted = false;
        for (int p = 0; p < partCount; ++p) wanted = wanted || upperCased(name) == partFileName(p, language);
        if (!wanted) continue;
        std::string bytes, readError;
        if (!readWholeFile(entry.path().string(), bytes, readError)) continue;  // not a regular file
        if (!replaceFile(to + "/" + name, bytes, error)) return false;
    }
    return true;
}

}  // namespace

std::string bankDirectoryOf(const std::string& option, bool optionGiven) {
    if (optionGiven) return option;
    const char* value = std::getenv("KMODULI_DATA");
    return value ? value : "";
}

bool loadBankSigns(const std::string& directory, Language language, BankSigns& signs, std::string& error) {
    struct stat status {};
    if (::stat(directory.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) {
        error = "the bank " + directory + " is not a directory";
        return false;
    }
    PrivateDirectory copies;
    std::string pattern = (std::filesystem::temp_directory_path() / "kmoduli-results-XXXXXX").string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!::mkdtemp(name.data())) {
        error = std::string("cannot make a private directory: ") + std::strerror(errno);
        return false;
    }
    copies.path = name.data();
    const std::string own = copies.path + "/bank", current = copies.path + "/current";
    if (!copyStatementFiles(directory, own, language, error) || !copyStatementFiles("", current, language, error))
        return false;

    KeptState kept;
    consoleEdge = ConsoleEdge{enterKey, noKeyWaiting, noPause, noTone, endLoad};
    keysRead = 0;
    program.currentLanguage = language;
    program.outputLanguage = language;
    program.dataLocations = {DataLocation{"", own + "/"}, DataLocation{"", current + "/"}};
    program.firstDataLocation = 0;
    bool loaded = true;
    try {
        loadBank(language);
    } catch (const LoadEnded& ended) {
        error = ended.status == 3 ? "a statement file of the bank " + directory + " is not official"
                                  : "the bank " + directory + " cannot be loaded";
        loaded = false;
    }
    bool any = false;
    for (int p = 0; loaded && p < partCount; ++p) {
        const BankPart& part = bank.parts[p];
        BankPartSigns& kept = signs.parts[p];
        kept = BankPartSigns{};
        if (part.fileLength < 0 || !part.textStore) continue;
        kept.present = any = true;
        kept.identification = part.identification;
    }
    for (int s = 0; loaded && s < bank.statementCount; ++s) {
        const Statement& statement = bank.statements[s];
        if (statement.part >= partCount || !signs.parts[statement.part].present) continue;
        signs.parts[statement.part].signs[groupOf(statement).number * 1000 + statement.number] = statement.sign;
    }
    releaseBank();
    if (loaded && !any) {
        error = "the bank " + directory + " holds no statement files of the answer files' language";
        return false;
    }
    return loaded;
}
