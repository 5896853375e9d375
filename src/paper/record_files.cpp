// SPDX-License-Identifier: MIT
// The statement reference file (the references of an exam by bank part) and the answer file of
// an official exam (particulars, results, every answer with its mark, then the answered paper).
#include "paper/record_files.h"

#include <sys/stat.h>

#include <array>
#include <cstdio>
#include <cstring>

#include "bank/bank.h"
#include "paper/document_writer.h"
#include "paper/output_format.h"
#include "platform/atomic_file.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/global_records.h"
#include "platform/system.h"
#include "quiz/quiz_list.h"
#include "text/paper_texts.h"
#include "ui/key_hint.h"
#include "ui/prompts.h"
#include "ui/screen.h"

RecordFilesEdge recordFilesEdge;
[[maybe_unused]] static const bool recordFilesEntered =
    enterRecord(RecordRecordFilesEdge, PlainRecord<recordFilesEdge>::handling);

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

const Statement& entryStatement(int entry) {
    return bank.statements[quiz.list.entries[entry]];
}

// Lists hold at most three runs (each part once, or parts in ascending order); entries of a
// further run would not be listed.
Runs divideIntoRuns() {
    Runs r;
    for (int i = 0; i < quiz.list.count; ++i) {
        const Statement& s = entryStatement(i);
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

void writeKnockOutLine(Output& out, const char* prefix, int k) {
    writeFormatted(out, "%s%s %d %s", prefix, msg(knockOutPlace), k, msg(knockOutError));
    if (k > 1) writeFormatted(out, "%s", msg(knockOutPlural));
    writeFormatted(out, "\r\n");
}

void writeRunReferences(Output& out, const char* prefix, const Run& run, int columns) {
    int rows = (run.count - 1) / columns + 1;
    for (int i = 0; i < rows; ++i) {
        writeFormatted(out, "%s", prefix);
        for (int entry = run.first + i; entry < run.first + run.count; entry += rows) {
            const Statement& s = entryStatement(entry);
            writeFormatted(out, "%s", referenceNumberOf(s).text);
            if (*prefix) writeAnswerMark(out, s.part == 0, s.answer, s.sign);
        }
        writeFormatted(out, "\r\n");
    }
}

// Creates the first free answer file name of the day. 0 created; 1 all 1000 names taken (name
// is then a temporary name, not created); -1 the name could not be created.
int createAnswerOutput(Output& out, const char* date, std::string& name) {
    for (int n = 0; n < 1000; ++n) {
        char candidate[32];
        std::snprintf(candidate, sizeof candidate, "E%s.%03d", date, n);
        name = candidate;
        if (ordinaryFileExists(name)) continue;
        if (recordFilesEdge.createAnswerOutput(out, name)) return 0;
        struct stat st;
        if (::lstat(name.c_str(), &st) == 0) continue;  // taken by something else meanwhile
        return -1;
    }
    name = temporaryName();
    return 1;
}

bool writeAnswerContent(Output& out) {
    const ExamParticulars& p = quiz.particulars;
    writeFileHead(out, documentPrefix, p.place, p.supervisor, p.examinee);
    writeReferenceList(documentPrefix, out);
    writeFormatted(out, "\r\f");
    return writeExamDocument(false, out, DocumentExamPaper, documentPrefix);
}

}  // namespace

char answerMark(bool partZero, char answer, char sign) {
    return answered(answer) ? (answer == sign ? '%' : partZero ? 'W' : 'V') : 'V';
}

void writeAnswerMark(Output& out, bool partZero, char answer, char sign) {
    writeFormatted(out, "%c%c   ", answer == '?' ? ' ' : answer, answerMark(partZero, answer, sign));
}

void writeFileHead(Output& out, const char* prefix, const char* place, const char* supervisor,
                   const char* examinee) {
    if (*prefix) writeFormatted(out, "%s%s ", prefix, msg(examTitle));
    writeFormatted(out, "%s\r\n", quiz.particulars.identification);
    if (!*prefix) return;

    char line[160];
    int n =
        std::snprintf(line, sizeof line, "\r\n%s%s: %s  ", prefix, msg(recordPlaceLabel), place);
    writeFormatted(out, "%s", line);
    for (; n < 40; ++n) writeFormatted(out, " ");  // the date starts in column 39
    CalendarDate d = today();
    writeFormatted(out, "%d.%d.%d\r\n", d.day, d.month, d.year);
    writeFormatted(out, "%s%s: %s\r\n", prefix, msg(recordSupervisorLabel), supervisor);
    writeFormatted(out, "%s%s: %s\r\n\n", prefix, msg(recordExamineeLabel), examinee);
}

void writeReferenceList(const char* prefix, Output& out) {
    if (out.kind == OutputClosed) return;
    Runs r = divideIntoRuns();
    bool results = *prefix != '\0';
    int columns = results ? 7 : 1;
    if (results) {
        writeFormatted(out, "%s%s %d/%d\r\n", prefix, totalResultWord, r.totalCorrect,
                       r.totalCount);
        if (r.knockOut != 0) writeKnockOutLine(out, prefix, r.knockOut);
    }
    for (int k = 0; k < r.count; ++k) {
        const Run& run = r.runs[k];
        if (results) writeFormatted(out, "\r\n%s", prefix);
        writeFormatted(out, "%s %s\r\n", partFileName(run.part, program.outputLanguage),
                       bank.parts[run.part].identification);
        if (results) {
            writeFormatted(out, "%s%s %d/%d.\r\n", prefix, msg(partialResultWord), run.correct,
                           run.count);
            if (k == 1 && r.knockOut != 0) writeKnockOutLine(out, prefix, r.knockOut);
        }
        writeRunReferences(out, prefix, run, columns);
    }
}

bool writeReferenceFile(Output& out) {
    writeFileHead(out, "", "", "", "");
    writeReferenceList("", out);
    writeFormatted(out, "\r\f");
    return closeOutput(out);
}

void writeAnswerFile() {
    showKeyHint(HintNone);
    CalendarDate d = today();
    char date[16];
    std::snprintf(date, sizeof date, "%02d%02d%02d", d.year % 100, d.month, d.day);
    for (;;) {
        Output out;
        std::string name;
        int created = createAnswerOutput(out, date, name);
        if (created == 1) {
            // No answers are written; the examiner must see that before the menu comes back.
            printFormatted("%s %s\r\n", msg(cannotWriteFile), name.c_str());
            waitForEnter();
            return;
        }
        if (created == 0) {
            if (writeAnswerContent(out)) {
                printFormatted("%s %s\r\n", msg(answersWritten), name.c_str());
                waitForEnter();
                return;
            }
            // The answers get the name only when complete; a name taken meanwhile by another
            // file is passed by, and the answers are written again under the next free one.
            if (nameTaken(name)) continue;
        }
        printFormatted("%s %s\r\n", msg(cannotWriteFile), name.c_str());
        if (askYesNo(msg(writeProtectQuestion)) == 2) return;
    }
}
