// SPDX-License-Identifier: MIT
// What the loader tells while it reads a language's three data files: each decision it takes,
// with the source line (from 1) it was taken on. The load screen is one sink; the data-file
// tool's lint collects the same decisions into its report.
#pragma once

#include "bank/bank.h"
#include "bank/exam_layout.h"

// Every call has a default that tells nobody (no abandoning, Enter after the load), so a sink
// sets only what it wants to know.
struct LoadReport {
    void* sink = nullptr;  // handed back to every call
    // The language a question asked during the load speaks (the screen's: the memory choice).
    Language questionLanguage = LanguageFinnish;
    // Before the first part, and once for every part before its file is sought.
    void (*loadBegun)(void* sink) = [](void*) {};
    void (*partBegun)(void* sink, int part) = [](void*, int) {};
    // The part's file is not there, or is there but cannot be read (reason: why, in the sink's
    // language or the system's words).
    void (*fileMissing)(void* sink, int part, const char* fileName) = [](void*, int, const char*) {};
    void (*fileUnreadable)(void* sink, int part, const char* fileName, const char* reason) =
        [](void*, int, const char*, const char*) {};
    // The identification line was read; the items follow (labels: the text store is there).
    void (*fileOpened)(void* sink, int part, const char* fileName, const BankPart& bankPart) =
        [](void*, int, const char*, const BankPart&) {};
    void (*itemsBegin)(void* sink, int part) = [](void*, int) {};
    // Groups: a group opens at an item of another number; it is done when the next opens or the
    // file ends; its label is due at its first statement (title or number).
    void (*groupBegun)(void* sink, int number, int line) = [](void*, int, int) {};
    void (*groupLabelDue)(void* sink, int part, const StatementGroup& group, int number) =
        [](void*, int, const StatementGroup&, int) {};
    void (*groupDone)(void* sink, const StatementGroup& group) = [](void*, const StatementGroup&) {};
    // A title item opens its group and is taken, or it is ignored in a group in progress.
    void (*titleTaken)(void* sink, int number, int line) = [](void*, int, int) {};
    void (*titleIgnored)(void* sink, int number, int line) = [](void*, int, int) {};
    void (*statementTaken)(void* sink, const Statement& statement, int line) =
        [](void*, const Statement&, int) {};
    void (*explanationTaken)(void* sink, int line) = [](void*, int) {};
    void (*explanationRejected)(void* sink, int line) = [](void*, int) {};
    // A source line of more than 200 characters was cut (text: the 200 kept); cutLineDone comes
    // when the display line that holds its text is complete.
    void (*lineCut)(void* sink, const char* text, int line) = [](void*, const char*, int) {};
    void (*cutLineDone)(void* sink) = [](void*) {};
    // The rest of the file is dropped: a 10th group begins, the 3000 statements are reached, or
    // the part's text store is full (itemLine: the head of the item being stored, 0 before the
    // first item; atHead: the store is full at that head).
    void (*groupsFull)(void* sink, int line) = [](void*, int) {};
    void (*limitReached)(void* sink, int line) = [](void*, int) {};
    void (*storeFull)(void* sink, int itemLine, bool atHead) = [](void*, int, bool) {};
    // Asked between display lines: true abandons the load.
    bool (*escapeWanted)(void* sink) = [](void*) { return false; };
    void (*partDone)(void* sink, int part, int total) = [](void*, int, int) {};
    // After the last part: the bank's exam layout file was there but is not used (problem: the
    // first reason, with its line).
    void (*layoutRefused)(void* sink, const LayoutProblem& problem) = [](void*, const LayoutProblem&) {};
    // After the last part: the key that leaves the load (Enter 13 or Esc 27; Enter by default).
    int (*loadDone)(void* sink) = [](void*) { return 13; };
};
