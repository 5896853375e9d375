// SPDX-License-Identifier: MIT
// The statement reference file (the references of an exam by bank part) and the answer file of
// an official exam (particulars, results, every answer with its mark, then the answered paper).
#include "paper/record_files.h"

#include <sys/stat.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bank/bank.h"
#include "paper/document_writer.h"
#include "paper/output_format.h"
#include "platform/atomic_file.h"
#include "platform/browser_storage.h"
#include "platform/console.h"
#include "platform/file_names.h"
#include "platform/files.h"
#include "platform/global_records.h"
#include "platform/system.h"
#include "quiz/exam_journal.h"
#include "quiz/quiz_list.h"
#include "text/cp437.h"
#include "text/prompt_texts.h"
#include "text/paper_texts.h"
#include "ui/key_choice.h"
#include "ui/key_hint.h"
#include "ui/prompts.h"
#include "ui/screen.h"

RecordFilesEdge g_recordFilesEdge;
[[maybe_unused]] static const bool recordFilesEntered =
    enterRecord(RecordRecordFilesEdge, PlainRecord<g_recordFilesEdge>::handling);

namespace {

constexpr int maxRuns = 3;

// A maximal sequence of consecutive list entries from one part.
struct Run {
    int part = 0;
    int first = 0;
    int count = 0;
    int correct = 0;
};

struct Runs {
    std::array<Run, maxRuns> runs{};
    int count = 0;
    int totalCount = 0;
    int totalCorrect = 0;
    int knockOut = 0;  // wrong answers in the first run, when it is the emergency-traffic part
};

bool answered(char answer) {
    return answer == '+' || answer == '-';
}

const Statement& entryStatement(const QuizState& quiz, StatementBank& bank, int entry) {
    return bank.statements[quiz.list.entries[entry]];
}

// Lists hold at most three runs (each part once, or parts in ascending order); entries of a
// further run would not be listed.
Runs divideIntoRuns(const QuizState& quiz, StatementBank& bank) {
    Runs r;
    for (int i = 0; i < quiz.list.count; ++i) {
        const Statement& s = entryStatement(quiz, bank, i);
        if (r.count == 0 || r.runs[r.count - 1].part != s.part) {
            if (r.count == maxRuns) break;
            r.runs[r.count++] = Run{s.part, i, 0, 0};
        }
        Run& run = r.runs[r.count - 1];
        ++run.count;
        if (answered(s.answer) && s.answer == s.sign) ++run.correct;
        if (r.count == 1 && s.part == 0 && answered(s.answer) && s.answer != s.sign) ++r.knockOut;
    }
    for (int k = 0; k < r.count; ++k) {
        r.totalCount += r.runs[k].count;
        r.totalCorrect += r.runs[k].correct;
    }
    return r;
}

void writeKnockOutLine(Language language, Output& out, const char* prefix, int k) {
    writeFormatted(out, "%s%s %d %s", prefix, msg(knockOutPlace, language), k, msg(knockOutError, language));
    if (k > 1) writeFormatted(out, "%s", msg(knockOutPlural, language));
    writeFormatted(out, "\r\n");
}

void writeRunReferences(const QuizState& quiz, StatementBank& bank, Output& out, const char* prefix, const Run& run, int columns) {
    int rows = (run.count - 1) / columns + 1;
    for (int i = 0; i < rows; ++i) {
        writeFormatted(out, "%s", prefix);
        for (int entry = run.first + i; entry < run.first + run.count; entry += rows) {
            const Statement& s = entryStatement(quiz, bank, entry);
            writeFormatted(out, "%s", referenceNumberOf(bank, s).text);
            if (*prefix) writeAnswerMark(out, s.part == 0, s.answer, s.sign);
        }
        writeFormatted(out, "\r\n");
    }
}

// Where the answer file goes: the current directory, another directory the examiner gave (its
// names sought there), or one name the examiner gave.
struct AnswerPlace {
    std::string directory;  // "" the current directory, else ending in "/"
    std::string fixedName;  // a name given: only that one is tried
};

bool answerNameTaken(const AnswerPlace& place, const std::string& name) {
    if (place.directory.empty()) return ordinaryFileExists(name);
    return nameTaken(hostPath(name));
}

enum CreateResult { AnswerCreated = 0, AnswerNotCreated = -1 };

// Creates the first free answer file name of the day in the place: E<yymmdd>.<nnn>, and when all
// 1000 are taken the names E<yymmdd>-<nnn>.TXT, each really tried. The name tried last goes
// into name.
int createAnswerOutput(Output& out, const AnswerPlace& place, const char* date, std::string& name) {
    if (!place.fixedName.empty()) {
        name = place.fixedName;
        return g_recordFilesEdge.createAnswerOutput(out, name) ? AnswerCreated : AnswerNotCreated;
    }
    for (const char* form : {"E%s.%03d", "E%s-%03d.TXT"}) {
        for (int n = 0; n < 1000; ++n) {
            char candidate[32];
            std::snprintf(candidate, sizeof candidate, form, date, n);
            name = place.directory + candidate;
            if (answerNameTaken(place, name)) continue;
            if (g_recordFilesEdge.createAnswerOutput(out, name)) return AnswerCreated;
            struct stat st;
            if (::lstat(hostPath(name).c_str(), &st) == 0) continue;  // taken by something else meanwhile
            return AnswerNotCreated;
        }
    }
    return AnswerNotCreated;
}

bool writeAnswerContent(const QuizState& quiz, const ExamJournal& journal, Language language, StatementBank& bank, Output& out,
                        bool interrupted) {
    const ExamParticulars& p = quiz.particulars;
    writeFileHead(quiz, journal, language, out, documentPrefix, p.place, p.supervisor, p.examinee,
                  interrupted ? msg(interruptedExamMark, language) : nullptr);
    writeReferenceList(quiz, language, bank, documentPrefix, out);
    writeFormatted(out, "\r\f");
    return writeExamDocument(quiz, language, bank, false, out, DocumentExamPaper, documentPrefix);
}

// Asks for another directory or name for the answer file; false when the same place is kept.
// A directory is named by a path that is one or ends in '/'; a name follows the rules of every
// typed file name.
bool askOtherPlace(Language language, AnswerPlace& place) {
    for (;;) {
        printFormatted("%s: ", msg(otherPlacePrompt, language));
        tellTextPrompt(msg(otherPlacePrompt, language));
        LineBuffer buffer;
        buffer.bytes[0] = 65;
        const char* typed = editLine(buffer);
        putText("\r\n");
        if (isEscapeLine(typed) || typed[0] == '\0') return false;
        std::string text = typed;
        while (!text.empty() && text.back() == ' ') text.pop_back();
        if (text.empty()) return false;
        const std::string disk = cp437ToUtf8(text);
        struct stat st;
        if (text.back() == '/' || (::stat(hostPath(disk).c_str(), &st) == 0 && S_ISDIR(st.st_mode))) {
            place = AnswerPlace{text.back() == '/' ? text : text + "/", ""};
            return true;
        }
        std::string directory, typedName;
        splitDirectoryPart(text, directory, typedName);
        const std::string upper = asciiUpperCased(typedName);
        if (acceptableDocumentName(directory, upper)) {
            place = AnswerPlace{"", cp437ToUtf8(directory + upper)};
            return true;
        }
        beep();
        putText(msg(invalidFileName, language));
        putText("\r\n");
    }
}

}  // namespace

char answerMark(bool partZero, char answer, char sign) {
    return answered(answer) ? (answer == sign ? '%' : partZero ? 'W' : 'V') : 'V';
}

void writeAnswerMark(Output& out, bool partZero, char answer, char sign) {
    writeFormatted(out, "%c%c   ", answer == '?' ? ' ' : answer, answerMark(partZero, answer, sign));
}

void writeFileHead(const QuizState& quiz, const ExamJournal& journal, Language language, Output& out, const char* prefix,
                   const char* place,
                   const char* supervisor, const char* examinee, const char* remark) {
    if (*prefix) writeFormatted(out, "%s%s ", prefix, msg(examTitle, language));
    writeFormatted(out, "%s\r\n", quiz.particulars.identification);
    if (!*prefix) return;

    char line[160];
    int n =
        std::snprintf(line, sizeof line, "\r\n%s%s: %s  ", prefix, msg(recordPlaceLabel, language), place);
    writeFormatted(out, "%s", line);
    for (; n < 40; ++n) writeFormatted(out, " ");  // the date starts in column 39
    const CalendarDate d = answerFileDate(journal);
    writeFormatted(out, "%d.%d.%d\r\n", d.day, d.month, d.year);
    writeFormatted(out, "%s%s: %s\r\n", prefix, msg(recordSupervisorLabel, language), supervisor);
    if (remark) {
        writeFormatted(out, "%s%s: %s\r\n", prefix, msg(recordExamineeLabel, language), examinee);
        writeFormatted(out, "%s%s\r\n\n", prefix, remark);
        return;
    }
    writeFormatted(out, "%s%s: %s\r\n\n", prefix, msg(recordExamineeLabel, language), examinee);
}

void writeReferenceList(const QuizState& quiz, Language language, StatementBank& bank, const char* prefix, Output& out) {
    if (out.kind == OutputClosed) return;
    Runs r = divideIntoRuns(quiz, bank);
    bool results = *prefix != '\0';
    int columns = results ? 7 : 1;
    if (results) {
        writeFormatted(out, "%s%s %d/%d\r\n", prefix, totalResultWord, r.totalCorrect,
                       r.totalCount);
        if (r.knockOut != 0) writeKnockOutLine(language, out, prefix, r.knockOut);
    }
    for (int k = 0; k < r.count; ++k) {
        const Run& run = r.runs[k];
        if (results) writeFormatted(out, "\r\n%s", prefix);
        writeFormatted(out, "%s %s\r\n", partFileName(run.part, language),
                       bank.parts[run.part].identification);
        if (results) {
            writeFormatted(out, "%s%s %d/%d.\r\n", prefix, msg(partialResultWord, language), run.correct,
                           run.count);
            if (k == 1 && r.knockOut != 0) writeKnockOutLine(language, out, prefix, r.knockOut);
        }
        writeRunReferences(quiz, bank, out, prefix, run, columns);
    }
}

bool writeReferenceFile(const QuizState& quiz, Language language, StatementBank& bank, Output& out) {
    const ExamJournal noJournal;  // a reference file's head carries no date
    writeFileHead(quiz, noJournal, language, out, "", "", "", "");
    writeReferenceList(quiz, language, bank, "", out);
    writeFormatted(out, "\r\f");
    return closeOutput(out);
}

CalendarDate answerFileDate(const ExamJournal& journal) {
    // A resumed exam is the exam of the day it was taken on.
    if (journal.examYear != 0)
        return CalendarDate{journal.examDay, journal.examMonth, journal.examYear};
    return today();
}

std::string answerFileContent(const QuizState& quiz, const ExamJournal& journal, Language language, StatementBank& bank, bool interrupted) {
    char* bytes = nullptr;
    std::size_t size = 0;
    Output out;
    out.kind = OutputFile;  // a stream in memory, closed as a file is
    out.file = ::open_memstream(&bytes, &size);
    if (!out.file) return {};
    (void)writeAnswerContent(quiz, journal, language, bank, out, interrupted);
    std::string content = bytes ? std::string(bytes, size) : std::string();
    std::free(bytes);
    return content;
}

namespace {

bool browserGivesNoStorage() {
    return g_browserStorageEdge.state && g_browserStorageEdge.state() == BrowserStorageRefused;
}

}  // namespace

bool writeAnswerFile(const QuizState& quiz, ExamJournal& journal, Language language, StatementBank& bank, bool interrupted, const std::string& historyPath) {
    showKeyHint(language, HintNone);
    CalendarDate d = today();
    char date[16];
    std::snprintf(date, sizeof date, "%02d%02d%02d", d.year % 100, d.month, d.day);
    AnswerPlace place;
    // A journal written elsewhere because this directory is not writable: the answers go there too.
    place.directory = journal.directory;
    for (;;) {
        Output out;
        std::string name;
        // A signal that ends the program waits until the answers have their name and the
        // journal is gone: never an answer file half written, never both lost.
        holdEndingSignals();
        const int created = createAnswerOutput(out, place, date, name);
        if (created == AnswerCreated && writeAnswerContent(quiz, journal, language, bank, out, interrupted)) {
            markJournalFiled(journal, name, place.directory, historyPath);
            removeJournal(journal);
            releaseEndingSignals();
            printFormatted("%s %s\r\n", msg(answersWritten, language), name.c_str());
            waitForEnter(language);
            return true;
        }
        releaseEndingSignals();
        // The answers get the name only when complete; a name taken meanwhile by another file
        // is passed by, and the answers are written again under the next free one.
        if (created == AnswerCreated && place.fixedName.empty() && nameTaken(hostPath(name)))
            continue;
        printFormatted("%s %s\r\n", msg(cannotWriteFile, language), name.c_str());
        if (browserGivesNoStorage()) {
            // No diskette to check and no other place to try: the browser refuses every file, and
            // the page has put this one among the device's downloads. Said once, never asked again.
            printFormatted("%s\r\n%s %s\r\n", msg(browserKeepsNoFile, language),
                           msg(answersDownloadedAs, language), name.c_str());
            closeJournal(journal);
            waitForEnter(language);
            return false;
        }
        if (askYesNo(language, msg(writeProtectQuestion, language)) != YesNo::Cancel) {
            askOtherPlace(language, place);
            continue;
        }
        // Answers are thrown away only by the letter itself, typed at the question.
        if (askYesNoByLetter(language, msg(dropAnswersQuestion, language)) != YesNo::Yes) continue;
        if (!journal.path.empty()) {
            printFormatted("%s %s\r\n", msg(answersKeptInJournal, language), journal.path.c_str());
            closeJournal(journal);
            waitForEnter(language);
        }
        return false;
    }
}
