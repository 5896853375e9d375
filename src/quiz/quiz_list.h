// SPDX-License-Identifier: MIT
// The statements of the current quiz or exam, the parts chosen for it and the exam particulars.
#pragma once

#include <array>
#include <cstdint>

#include "history/drill.h"
#include "history/history_record.h"

enum QuizMode {
    QuizNotComposed = -1,  // no quiz composed in this run yet
    QuizEveryStatement = 0, QuizRandomBrowse = 1, QuizDrawnExam = 2, QuizMarking = 3,
    QuizFromFile = 4
};

struct QuizList {
    std::array<std::int16_t, 3000> entries{};  // statement indexes in presentation order
    std::array<std::int16_t, 3000> pages{};    // page of each entry, from 1
    int count = 0;
    int pageCount = 0;
};

struct SelectedParts {
    std::array<int, partSlots> parts{};  // part indexes in the order chosen
    int count = 0;
    std::array<std::array<int, maxGroups>, partSlots> listedCounts{};  // by part index and group index
};

struct ExamParticulars {
    char identification[41] = {};
    char place[41] = {};
    char supervisor[41] = {};
    char examinee[41] = {};
};

// The drill's side of its quiz list: the picked statement each entry asks, whether the entry has
// had its first answer, and the queue of the askings to come (one waiting position for each
// entry not yet asked, in list order).
struct DrillList {
    std::array<std::int16_t, drillCapacity> picked{};    // bank indexes by pick position
    std::array<std::int8_t, maxStatements> positions{};  // pick position of each list entry
    std::array<bool, maxStatements> asked{};              // by list entry
    DrillQueue queue;
    int copies = 0;  // spare statement slots in use, from the bank's statementCount on
};

struct QuizState {
    QuizList list;
    SelectedParts selected;
    ExamParticulars particulars;
    QuizMode mode = QuizEveryStatement;
    int resumeRow = 0;
    int resumeEntry = -1;  // an exam taken up from its journal starts at this entry of the list
    bool examMode = false;      // answers unchecked; correct answers and references hidden
    bool officialExam = false;  // the exam read from a reference file is official
    bool drill = false;         // a practice run over the drill's statements
    DrillList drillList;
};

// Where the answers of the quiz go in the learner's history; false for a quiz that records
// nothing (an official exam; the marking of the paper series).
bool quizHistoryMode(const QuizState& quiz, HistoryMode& mode);
