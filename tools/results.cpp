// SPDX-License-Identifier: MIT
// kmoduli-data results: the answer files of an exam day read, checked against themselves and
// against the bank, graded with the program's own grading, and reported in one table.
#include <array>
#include <optional>
#include <ostream>

#include "answer_file.h"
#include "bank/bank.h"
#include "commands.h"
#include "file_io.h"
#include "paper/record_files.h"
#include "quiz/exam_pass.h"
#include "quiz/grading.h"
#include "results_bank.h"
#include "results_table.h"
#include "text/cp437.h"

namespace {

struct ResultsOptions {
    bool csv = false;
    char separator = csvComma;
    bool bankGiven = false;
    std::string bank;
    std::vector<std::string> files;
};

// Empty when the command line is sound, else what is wrong with it, in one line.
std::string parseOptions(const ToolArguments& args, ResultsOptions& options) {
    bool filesOnly = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (filesOnly || arg.size() < 2 || arg[0] != '-') {
            options.files.push_back(arg);
        } else if (arg == "--") {
            filesOnly = true;
        } else if (arg == "--csv") {
            options.csv = true;
        } else if (arg.rfind("--csv=", 0) == 0) {
            const std::string separator = arg.substr(6);
            if (separator != "," && separator != ";")
                return "results: --csv= takes ',' or ';' as the separator, not '" + separator + "'";
            options.csv = true;
            options.separator = separator[0];
        } else if (arg == "--bank" || arg == "--bank=") {
            if (arg == "--bank" && i + 1 < args.size() && !args[i + 1].empty()) {
                options.bankGiven = true;
                options.bank = args[++i];
            } else {
                return "results: --bank needs the folder of the bank";
            }
        } else if (arg.rfind("--bank=", 0) == 0) {
            options.bankGiven = true;
            options.bank = arg.substr(7);
        } else {
            return "results: unknown option '" + arg + "'";
        }
    }
    if (options.files.empty()) return "results: no answer file given";
    return "";
}

// The banks of both languages, each loaded when a file first needs it.
struct Banks {
    std::string directory;  // empty: no bank check
    std::array<std::optional<BankSigns>, languageCount> loaded;
    std::array<std::string, languageCount> failure;  // why a language's bank could not be loaded
    std::array<bool, languageCount> layoutTold{};      // its refused exam layout named once
};

const BankSigns* bankFor(Banks& banks, Language language) {
    auto& slot = banks.loaded[languageIndex(language)];
    if (!slot && banks.failure[languageIndex(language)].empty()) {
        BankSigns signs;
        std::string error;
        if (loadBankSigns(banks.directory, language, signs, error))
            slot = std::move(signs);
        else
            banks.failure[languageIndex(language)] = error;
    }
    return slot ? &*slot : nullptr;
}

// Whether the bank is the one the exam was drawn from: every part of the exam in it with the
// identification of the part line and the version the paper's last line gives. Empty when it
// is, else how it differs.
std::string otherBankReason(const BankSigns& bank, const AnswerFile& file) {
    for (const AnswerRun& run : file.runs) {
        const BankPartSigns& part = bank.parts[run.part];
        const std::string name = partFileName(run.part, run.nameLanguage);
        if (!part.present) return "the bank has no " + name + ", which the exam holds";
        if (part.identification != run.identification)
            return name + " of the bank is '" + cp437ToUtf8(part.identification) + "', the exam's '" +
                   cp437ToUtf8(run.identification) + "'";
        const std::string& closing = file.paper.closingParts[static_cast<std::size_t>(run.part)];
        const std::string version = closing.substr(std::min(closing.size(), run.identification.size() + 1));
        if (part.version != version)
            return name + " of the bank is version '" + cp437ToUtf8(part.version) + "', the exam's '" +
                   cp437ToUtf8(version) + "'";
    }
    return "";
}

// Every run against the bank that the exam was drawn from: every reference in its part, every
// mark the one written for that answer and sign. Gives the correct answers and the wrong ones
// of part 0 as the bank judges them.
void checkAgainstBank(const BankSigns& bank, AnswerFile& file, ResultRow& row) {
    row.wrongInPart0 = 0;
    for (const AnswerRun& run : file.runs) {
        const BankPartSigns& part = bank.parts[run.part];
        PartResult& result = row.parts[run.part];
        const std::string name = partFileName(run.part, run.nameLanguage);
        result.correct = 0;
        for (const AnswerEntry& e : run.entries) {
            const std::string ref = referenceNumber(e.group, e.number).text;
            auto found = part.signs.find(e.group * 1000 + e.number);
            if (found == part.signs.end()) {
                noteDisagreement(file.disagreement, e.line, "the bank's " + name + " has no statement " + ref);
                continue;
            }
            const char answer = e.answer == ' ' ? '?' : e.answer;
            const char sign = found->second;
            if (answerMark(run.part == 0, answer, sign) != e.mark)
                noteDisagreement(file.disagreement, e.line,
                                 "the mark after " + ref + " is not the one for the answer " +
                                     (e.answer == ' ' ? std::string("(none)") : std::string(1, e.answer)) +
                                     " when the bank's answer is " + sign);
            if (answer == sign) ++result.correct;
            if (run.part == 0 && e.answer != ' ' && answer != sign) ++row.wrongInPart0;
        }
    }
}

bool isDigits(std::string_view text) {
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return !text.empty();
}

// An answer file named as the program names it (E<yymmdd>.<nnn>) carries the day of the exam
// in its name too: the head's date must be that day.
void checkDateAgainstName(const std::string& path, AnswerFile& file) {
    const std::string name = path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
    if (name.size() != 11 || (name[0] != 'E' && name[0] != 'e') || name[7] != '.' ||
        !isDigits(std::string_view(name).substr(1, 6)) || !isDigits(std::string_view(name).substr(8)))
        return;
    const auto two = [&](std::size_t at) { return (name[at] - '0') * 10 + (name[at + 1] - '0'); };
    const std::string named = std::to_string(two(5)) + "." + std::to_string(two(3)) + ".";
    const std::string& date = file.date;
    const std::size_t yearAt = date.rfind('.');
    const bool same = yearAt != std::string::npos && date.substr(0, yearAt + 1) == named &&
                      date.size() - yearAt - 1 >= 2 && date.substr(date.size() - 2) == name.substr(1, 2);
    if (!same)
        noteDisagreement(file.disagreement, file.placeLine,
                         "the head dates the exam " + date + " and the file's name " + named + "20" + name.substr(1, 2));
}

std::string lineReason(int line, const std::string& problem) {
    return line ? "line " + std::to_string(line) + ": " + problem : problem;
}

// The row of a file read: the counts from its marks (or the bank's judgment), the grade and
// the exam rule (the bank's layout when it has one).
ResultRow rowOf(const std::string& path, AnswerFile& file, Banks& banks, Language tableLanguage,
                std::ostream& err, bool& bankUnusable) {
    ResultRow row;
    row.fileName = path;
    row.examinee = file.examinee;
    row.place = file.place;
    row.date = file.date;
    row.supervisor = file.supervisor;
    row.identification = file.identification;
    for (const AnswerRun& run : file.runs) {
        PartResult& part = row.parts[run.part];
        part.present = true;
        part.count += static_cast<int>(run.entries.size());
        for (const AnswerEntry& e : run.entries) {
            if (e.mark == '%') ++part.correct;
            if (run.part == 0 && e.mark == 'W') ++row.wrongInPart0;
        }
    }
    checkDateAgainstName(path, file);
    // A file that disagrees with itself is changed whatever the bank; only a file in order
    // can tell whether the bank is its exam's, and only the exam's bank tells its rule.
    ExamRule rule;  // the built-in one, unless the exam's bank brings its own
    std::string otherBank;
    if (!banks.directory.empty() && file.disagreement.line == 0) {
        Language language = file.runs.empty() ? file.language : file.runs.front().nameLanguage;
        if (const BankSigns* bank = bankFor(banks, language)) {
            otherBank = otherBankReason(*bank, file);
            if (otherBank.empty()) {
                rule = bank->rule;
                if (!bank->layoutRefused.empty() && !banks.layoutTold[languageIndex(language)]) {
                    err << "kmoduli-data: the exam layout of the bank " << banks.directory << " is not used ("
                        << bank->layoutRefused << "): passed by the program's own rule\n";
                    banks.layoutTold[languageIndex(language)] = true;
                }
                checkAgainstBank(*bank, file, row);
            }
        } else if (!bankUnusable) {
            err << "kmoduli-data: " << banks.failure[languageIndex(language)] << "\n";
            bankUnusable = true;
        }
    }
    for (const PartResult& part : row.parts) {
        row.correct += part.correct;
        row.count += part.count;
    }
    row.accepted = passesExam(rule, row.count, row.wrongInPart0, row.correct);
    // Wide enough that no grade is ever cut.
    row.grade = gradeText(tableLanguage, resultsTableWidth, row.correct, row.count);
    if (file.disagreement.line != 0) {
        row.status = ResultChanged;
        row.reason = lineReason(file.disagreement.line, file.disagreement.problem);
        err << "kmoduli-data: " << path << ":" << file.disagreement.line << ": " << file.disagreement.problem << "\n";
    } else if (!otherBank.empty()) {
        row.status = ResultOtherBank;
        row.reason = "the bank " + banks.directory + " is not the exam's: " + otherBank;
        err << "kmoduli-data: " << path << ": " << row.reason << "\n";
    }
    return row;
}

ResultRow refusedRow(const std::string& path, ResultStatus status, std::string reason) {
    ResultRow row;
    row.fileName = path;
    row.status = status;
    row.reason = std::move(reason);
    return row;
}

}  // namespace

int runResults(const ToolArguments& args, std::ostream& out, std::ostream& err) {
    ResultsOptions options;
    const std::string wrong = parseOptions(args, options);
    if (!wrong.empty()) return usageError(err, wrong);
    Banks banks;
    banks.directory = bankDirectoryOf(options.bank, options.bankGiven);
    int status = toolSuccess;
    bool bankUnusable = false;
    std::optional<Language> tableLanguage;
    std::vector<ResultRow> rows;
    for (const std::string& path : options.files) {
        std::string bytes, error;
        if (!readWholeFile(path, bytes, error)) {
            err << "kmoduli-data: " << path << ": cannot read: " << error << "\n";
            rows.push_back(refusedRow(path, ResultUnread, "cannot read: " + error));
            status = toolFailure;
            continue;
        }
        AnswerReading reading = readAnswerFile(bytes);
        if (reading.result != AnswerFileRead) {
            err << "kmoduli-data: " << path;
            if (reading.line) err << ":" << reading.line;
            err << ": " << reading.problem << "\n";
            rows.push_back(refusedRow(path, ResultFaulty, lineReason(reading.line, reading.problem)));
            status = toolFailure;
            continue;
        }
        if (!tableLanguage) tableLanguage = reading.file.language;
        ResultRow row = rowOf(path, reading.file, banks, *tableLanguage, err, bankUnusable);
        if (row.status != ResultInOrder) status = toolFailure;
        rows.push_back(std::move(row));
    }
    if (bankUnusable) status = toolFailure;
    sortResultRows(rows);
    const Language language = tableLanguage.value_or(LanguageFinnish);
    if (options.csv)
        writeResultsCsv(out, rows, language, options.separator);
    else
        writeResultsTable(out, rows, language);
    return status;
}
