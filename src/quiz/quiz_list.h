// SPDX-License-Identifier: MIT
// The statements of the current quiz or exam, the parts chosen for it and the exam particulars.
#pragma once

#include <array>
#include <cstdint>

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
    std::array<int, 3> parts{};  // part indexes in the order chosen
    int count = 0;
    std::array<std::array<int, 9>, 3> listedCounts{};  // by part index and group index
};

struct ExamParticulars {
    char identification[41] = {};
    char place[41] = {};
    char supervisor[41] = {};
    char examinee[41] = {};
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
};

extern QuizState g_quiz;
