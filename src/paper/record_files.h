// SPDX-License-Identifier: MIT
// The statement reference file and the answer file of an official exam.
#pragma once

#include <string>

#include "platform/output.h"
#include "platform/system.h"
#include "quiz/exam_journal.h"
#include "quiz/quiz_list.h"
#include "text/language.h"

struct StatementBank;

// How the answer file is created; tests put in a creator whose writes fail.
struct RecordFilesEdge {
    bool (*createAnswerOutput)(Output& out, const std::string& name) = createOutputExclusive;
};
extern RecordFilesEdge g_recordFilesEdge;

// Writes the reference file of the quiz list to an open output and closes it; true when every
// byte was written.
bool writeReferenceFile(const QuizState& quiz, Language language, StatementBank& bank, Output& out);
// Names (E<yymmdd>.<nnn>, created exclusively), writes and announces the answer file; once it
// holds the answers the exam's journal is removed. When it cannot be written the examiner may
// give another directory or name, or drop the answers (the journal keeps them). interrupted:
// the head says that the exam was cut short; historyPath: the answer history, beside which the
// exam is recorded as filed. True when the answers were written.
bool writeAnswerFile(const QuizState& quiz, ExamJournal& journal, Language language, StatementBank& bank, bool interrupted = false, const std::string& historyPath = "");

// The date an answer file carries: a resumed exam's own, else today's.
CalendarDate answerFileDate(const ExamJournal& journal);
// The bytes the answer file of the current exam would hold (for the check that a resumed
// journal's answers were not filed already).
std::string answerFileContent(const QuizState& quiz, const ExamJournal& journal, Language language, StatementBank& bank, bool interrupted);

// The head of either file: with an empty prefix only the exam identification line.
void writeFileHead(const QuizState& quiz, const ExamJournal& journal, Language language, Output& out, const char* prefix,
                   const char* place,
                   const char* supervisor, const char* examinee,
                   const char* remark = nullptr);
// The references of the quiz list by runs; with a non-empty prefix also results and marks.
void writeReferenceList(const QuizState& quiz, Language language, StatementBank& bank, const char* prefix, Output& out);
// The mark written after an answer: '%' correct, 'W' wrong in part 0, 'V' wrong in the other
// parts or not answered.
char answerMark(bool partZero, char answer, char sign);
// The answer ('?' as a blank), its mark and three blanks.
void writeAnswerMark(Output& out, bool partZero, char answer, char sign);
