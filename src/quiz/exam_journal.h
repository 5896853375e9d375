// SPDX-License-Identifier: MIT
// The journal of an official exam: from its first answer a hidden file beside the answer file
// (in the current directory) holds the reference file, the particulars, the statements of the
// exam and every answer given, one append each, so that an exam cut short by a signal, a crash
// or a power cut can be resumed or filed at the next start. docs/journal-format.md describes it.
#pragma once

#include <string>
#include <vector>

#include "quiz/quiz_list.h"
#include "text/language.h"

// Every name of a journal begins so; the rest is the exam's identification and a number.
inline constexpr const char* journalPrefix = ".kmoduli-journal.";

// Answers appended between two syncs to the disk at most: every answer is on the disk before
// the next key is read (bench/bench_journal.cpp measures what that costs).
inline constexpr int journalSyncEvery = 1;

// The format written; version 1 (without the check of each line) is still read.
inline constexpr int journalVersion = 2;

struct ExamJournal {
    int fd = -1;                 // the open journal of the running exam, locked while it runs
    std::string path;            // its name; empty while it is still a temporary file
    std::string temporaryPath;   // written and locked at the exam's start, named at the first answer
    std::string directory;       // where journals go: "" the current directory, else ending in "/"
    int unsynced = 0;
    bool failed = false;         // a write to it did not go through
    bool uncheckedLines = false; // a resumed version 1 journal: its lines carry no check
    std::string referencePath;   // the reference file the exam was read from, as opened
    std::string referenceName;   // as the screens show it
    int examDay = 0, examMonth = 0, examYear = 0;  // a resumed exam's date (0: today's)
    unsigned long long identity = 0;  // of the head: the same for every copy of the journal

    ExamJournal() = default;
    ExamJournal(const ExamJournal&) = delete;
    ExamJournal& operator=(const ExamJournal&) = delete;
    // Closes what is still open; a head never named (no answer was given) is removed.
    ~ExamJournal();
};

// How the journal's file is made; tests put in one that fails, as a read-only or full disk does.
struct JournalEdge {
    int (*createTemporary)(char* pattern) = nullptr;  // nullptr: mkstemp
};
extern JournalEdge g_journalEdge;

// The reference file an official exam was read from (the reader tells it).
void rememberReferenceFile(ExamJournal& journal, const std::string& name, const std::string& path);

// Writes the head of the journal of the official exam about to start into a locked temporary
// file in the journal's directory, synced; it gets its name at the first answer. False when it
// cannot be written there (the exam would run without a journal).
bool prepareJournal(const QuizState& quiz, ExamJournal& journal, Language language, StatementBank& bank);
// Appends the answer of list entry `entry`; the first answer of an official exam read from a
// reference file creates the journal. Nothing is done for other quizzes.
void journalAnswer(const QuizState& quiz, ExamJournal& journal, Language language, StatementBank& bank, int entry);
// Syncs what was appended (at F10, before the answer file is written).
void syncJournal(ExamJournal& journal);
// Records in the journal that its answers are in the answer file `name` (synced), before the
// journal is removed: a journal left by a kill just then is never filed again.
// `directory` is where the answer file went ("" the current one); the exam is recorded as filed
// there and in the state folder beside the history at historyPath (quiz/filed_exams.h), so that
// a copy of the journal is not.
void markJournalFiled(ExamJournal& journal, const std::string& name, const std::string& directory = "",
                      const std::string& historyPath = "");
// Closes the journal and removes it: its answers are in an answer file now, or were thrown away
// on purpose.
void removeJournal(ExamJournal& journal);
// Closes the journal and leaves it on the disk.
void closeJournal(ExamJournal& journal);

// ----- a journal read back -----

enum JournalResult {
    JournalRead = 0,        // read and matching the reference file and the bank
    JournalUnreadable = 1,  // not a journal of this program, or cut short in its head
    JournalNoMatch = 2,     // the reference file or the bank is no longer the one of the exam
    JournalAltered = 3,     // a line does not carry its own check: edited after it was written
    JournalBusy = 4,        // another running program holds it: its exam is still going on
    JournalGone = 5,        // removed meanwhile (its exam was filed by another program)
};

struct JournalEntry {
    int part = 0, group = 0, number = 0;
    char answer = '?';
};

struct ReadJournal {
    std::string path;
    std::string referenceName, referencePath;
    unsigned long long referenceHash = 0;
    Language language = LanguageFinnish;
    std::string started;  // "d.m.yyyy hh:mm"
    ExamParticulars particulars;
    std::vector<std::string> identifications;  // of the parts, by part index ("" unused)
    std::vector<JournalEntry> entries;
    int lastAnswered = -1;  // the entry answered last
    int version = 1;
    std::string filedAs;    // the answer file that holds its answers, when it says so
    std::size_t keptBytes = 0;  // the whole lines read; what a crash cut short follows them
    unsigned long long identity = 0;  // FNV-1a of the head's bytes, its "answers" line included
};

// The journals in the current directory, sorted by name.
std::vector<std::string> findJournals();
// Opens a journal found and takes its lock, for this program alone: JournalRead (it is the
// current journal now, to be read, resumed or removed), JournalBusy (holder: the process that
// holds it, 0 when not known), JournalGone or JournalUnreadable (not an ordinary file).
int claimJournal(ExamJournal& journal, const std::string& path, long& holder);
// The date of a journal's "started" line; false when it holds none.
bool journalDate(const ReadJournal& journal, int& day, int& month, int& year);
// Reads a journal's head and its answers (an answer line cut short at its end is left out).
int readJournal(const std::string& path, ReadJournal& into);
// A journal checked against the reference file and the bank of its language (loaded now): when
// they match (JournalRead), the exam it holds, the list and the particulars, to be made the
// current quiz and paginated by the caller; else JournalNoMatch. The quiz under way gives the
// restored one its resume row and its exam marks.
struct RestoredExam {
    int result = JournalNoMatch;
    QuizState quiz;
};
RestoredExam restoreJournal(const QuizState& quiz, StatementBank& bank, const ReadJournal& journal);
// Once the restored exam is the current quiz: its answers and its date from the journal, and the
// journal claimed (when it is not this program's already) for the answers to come. JournalRead,
// or what claimJournal said when another program holds it or it is gone.
[[nodiscard]] int continueJournal(const QuizState& quiz, ExamJournal& journal, StatementBank& bank, const ReadJournal& read);
