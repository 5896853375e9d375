// SPDX-License-Identifier: MIT
// The history as the progress figures need it, kept in memory between their uses: each
// language's first answers (the knowledge model's evidence), the exam summaries, the lines that
// could not be read. The file is read once in one streaming pass, and after that only what was
// appended to it since (answers recorded here, or by another program at once); a file replaced
// (a reset, an import) or rewritten shorter is read afresh.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "history/history_file.h"
#include "history/kept_progress.h"
#include "history/knowledge.h"
#include "history/statement_progress.h"
#include "text/language.h"

struct KeptHistory {
    std::string path;  // the file this was read from
    HistoryFileStatus status = HistoryAbsent;
    // Each language's first answers in time order, as evidenceOf takes them from a whole read
    // (what the knowledge model is fitted to and replayed from), with the fit and the replay.
    std::array<KeptLanguage, languageCount> languages;
    AnswerRecord latest;      // the latest answer of any kind: the next must not come before it
    bool anyAnswer = false;
    bool readWhole = false;   // a file of the first version: read whole each time (its askings
                              // are worked out from all its answers), until it is upgraded
    std::vector<ExamSummaryRecord> exams;  // in time order, without duplicates
    int unreadableLines = 0;  // whole lines that hold no record
    bool tornLastLine = false;  // the file ends in a line without its end (counted as unreadable)
    int duplicateLines = 0;
    std::int64_t taken = 0;  // bytes read: up to the end of the last whole line
    std::uint64_t device = 0, inode = 0;
    std::string takenEnd;    // the last bytes taken: a file rewritten in place differs there
};

// Brings the kept history up to date with the file at path: the lines appended since the last
// look, or the whole file when it is new to it, was replaced, or holds answers out of time order
// (two programs at once, an old import), which are then sorted as a whole. A file of the first
// version is read whole, as readHistoryFile reads it.
void refreshKeptHistory(KeptHistory& kept, const std::string& path);

// The log of the kept history without its answers: its status, exam summaries and unreadable
// lines, for the figures that read those.
HistoryLog summaryLogOf(const KeptHistory& kept);

// The language's kept figures, and its first answers in time order as evidenceOf gives them
// from the whole log.
KeptLanguage& keptLanguage(KeptHistory& kept, Language language);
std::vector<Evidence> keptEvidence(const KeptHistory& kept, Language language);

// Each statement's progress at nowMs from the kept history, as computeProgress gives it from the
// whole log with the fit standing (see kept_progress.h for when it is made afresh). Brings the
// language's fit and replay up to date.
void computeProgress(const StatementBank& bank, Language language, KeptHistory& kept,
                     std::int64_t nowMs, ProgressTable& table);
