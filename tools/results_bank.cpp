// SPDX-License-Identifier: MIT
// Loading the bank of an exam off screen: the statement files are read into memory and the
// program's loader reads them from there, reporting to no screen.
#include "results_bank.h"

#include <sys/stat.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>

#include "bank/bank.h"
#include "file_io.h"
#include "bank/data_file.h"
#include "bank/load_report.h"
#include "platform/console.h"
#include "platform/scripted_edge.h"

namespace {

std::string upperCased(std::string name) {
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

// The statement files of one language, read into memory from the two places in the program's
// order; the loader takes them from here through the reader's open hook, so the examiner's files
// are only read, never marked or changed.
struct BankInMemory {
    std::map<std::string, std::string> files;  // by the name the loader asks for
};

bool openFromBank(void* holder, const std::string& name, std::string_view& bytes) {
    const BankInMemory& bank = *static_cast<const BankInMemory*>(holder);
    const auto found = bank.files.find(name);
    if (found == bank.files.end()) return false;
    bytes = found->second;
    return true;
}

// Reads the language's statement files of one place that the other places have not given yet
// (every name that fits, whatever its case: two files that fit one name are refused, as the
// program names both and uses neither).
bool readStatementFiles(const std::string& from, Language language, BankInMemory& bank, std::string& error) {
    std::error_code failure;
    std::filesystem::directory_iterator entries(from.empty() ? "." : from, failure);
    if (failure) return true;  // a place that cannot be listed holds nothing the loader would find
    std::map<std::string, std::string> found;
    for (const auto& entry : entries) {
        const std::string name = entry.path().filename().string(), wanted = upperCased(name);
        bool statementFile = false;
        for (int p = 0; p < partCount; ++p) statementFile = statementFile || wanted == partFileName(p, language);
        statementFile = statementFile || wanted == examLayoutFileName;  // the exam is passed by its layout
        if (!statementFile || bank.files.count(wanted)) continue;
        if (found.count(wanted)) {
            error = "two files fit the name " + wanted + " in " + (from.empty() ? "." : from);
            return false;
        }
        std::string bytes, readError;
        if (!readWholeFile(entry.path().string(), bytes, readError)) {
            error = readError;
            return false;
        }
        found[wanted] = std::move(bytes);
    }
    bank.files.merge(found);
    return true;
}

// What the load changes besides the bank goes back afterwards: the console's edge (a silent one
// for the load) and the reader's hook (the load closes its own files).
struct LoadOffScreen {
    ConsoleEdge edge = g_consoleEdge;
    std::unique_ptr<StatementBank> loaded = std::make_unique<StatementBank>();  // large: off the stack
    StatementBank& bank = *loaded;
    BankSettings bankSettings;  // the hook answers every open: no places are sought
    LoadOffScreen(BankInMemory& files) {
        g_consoleEdge = defaultConsoleEdge();  // no keys; a file that is not official ends the load
        g_dataFileOpenEdge = DataFileOpenHook{openFromBank, &files};
    }
    ~LoadOffScreen() {
        g_dataFileOpenEdge = DataFileOpenHook{};
        releaseBank(bank);
        g_consoleEdge = edge;
    }
    LoadOffScreen(const LoadOffScreen&) = delete;
    LoadOffScreen& operator=(const LoadOffScreen&) = delete;
};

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
    BankInMemory files;
    if (!readStatementFiles(directory, language, files, error) || !readStatementFiles("", language, files, error))
        return false;

    LoadOffScreen offScreen(files);
    StatementBank& bank = offScreen.bank;
    bool loaded = true;
    LoadReport report;
    report.sink = &signs;
    report.layoutRefused = [](void* sink, const LayoutProblem& problem) {
        std::string& why = static_cast<BankSigns*>(sink)->layoutRefused;
        why = std::string(examLayoutFileName) + (problem.line > 0 ? ":" + std::to_string(problem.line) : "") + ": " +
              problem.message;
    };
    try {
        loadBank(bank, offScreen.bankSettings, language, offScreen.bankSettings.lineWidth, report);
    } catch (const ProgramEnded& ended) {
        error = ended.status == 3 ? "a statement file of the bank " + directory + " is not official"
                                  : "the bank " + directory + " cannot be loaded";
        loaded = false;
    } catch (const ScriptExhausted&) {
        error = "the bank " + directory + " cannot be loaded";
        loaded = false;
    }
    signs.rule = bankExamRule(bank);
    bool any = false;
    for (int p = 0; loaded && p < partCount; ++p) {
        const BankPart& part = bank.parts[p];
        BankPartSigns& kept = signs.parts[p];
        kept = BankPartSigns{};
        if (part.fileLength < 0 || !part.textStore) continue;
        kept.present = any = true;
        kept.identification = part.identification;
        kept.version = part.version;
    }
    for (int s = 0; loaded && s < bank.statementCount; ++s) {
        const Statement& statement = bank.statements[s];
        if (statement.part >= partCount || !signs.parts[statement.part].present) continue;
        signs.parts[statement.part].signs[groupOf(bank, statement).number * 1000 + statement.number] = statement.sign;
    }
    if (loaded && !any) {
        error = "the bank " + directory + " holds no statement files of the answer files' language";
        return false;
    }
    return loaded;
}
