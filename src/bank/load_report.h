// SPDX-License-Identifier: MIT
// What the loader tells while it reads a language's three data files: each decision it takes,
// with the source line (from 1) it was taken on. The load screen is one sink; the data-file
// tool's lint collects the same decisions into its report.
#pragma once

#include "bank/bank.h"

struct LoadReport {
    void* sink = nullptr;  // handed back to every call
    // Before the first part, and once for every part before its file is sought.
    void (*loadBegun)(void* sink);
    void (*partBegun)(void* sink, int part);
    // The part's file is not there, or is there but cannot be read (reason: why, in the sink's
    // language or the system's words).
    void (*fileMissing)(void* sink, int part, const char* fileName);
    void (*fileUnreadable)(void* sink, int part, const char* fileName, const char* reason);
    // The identification line was read; the items follow (labels: the text store is there).
    void (*fileOpened)(void* sink, int part, const char* fileName, const BankPart& bankPart);
    void (*itemsBegin)(void* sink, int part);
    // Groups: a group opens at an item of another number; it is done when the next opens or the
    // file ends; its label is due at its first statement (title or number).
    void (*groupBegun)(void* sink, int number, int line);
    void (*groupLabelDue)(void* sink, int part, const StatementGroup& group, int number);
    void (*groupDone)(void* sink, const StatementGroup& group);
    // A title item opens its group and is taken, or it is ignored in a group in progress.
    void (*titleTaken)(void* sink, int number, int line);
    void (*titleIgnored)(void* sink, int number, int line);
    void (*statementTaken)(void* sink, const Statement& statement, int line);
    void (*explanationTaken)(void* sink, int line);
    void (*explanationRejected)(void* sink, int line);
    // A source line of more than 200 characters was cut (text: the 200 kept); cutLineDone comes
    // when the display line that holds its text is complete.
    void (*lineCut)(void* sink, const char* text, int line);
    void (*cutLineDone)(void* sink);
    // The rest of the file is dropped: a 10th group begins, the 3000 statements are reached, or
    // the part's text store is full (itemLine: the head of the item being stored, 0 before the
    // first item; atHead: the store is full at that head).
    void (*groupsFull)(void* sink, int line);
    void (*limitReached)(void* sink, int line);
    void (*storeFull)(void* sink, int itemLine, bool atHead);
    // Asked between display lines: true abandons the load.
    bool (*escapeWanted)(void* sink);
    void (*partDone)(void* sink, int part, int total);
    // After the last part: the key that leaves the load (Enter 13 or Esc 27).
    int (*loadDone)(void* sink);
};
