// SPDX-License-Identifier: MIT
// Reading an official exam's answer file (E<yymmdd>.<nnn>) as the program writes it: the head
// with the particulars, the results, every reference with its answer and mark, and the answered
// paper after the page end. The reader also checks that the file agrees with itself: the marks
// with the answers, the result lines with the marks.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "text/language.h"

// One statement of the results section: its reference, the answer written ('+', '-' or a blank
// for none) and the mark after it ('%' correct, 'W' wrong in part 0, 'V' otherwise).
struct AnswerEntry {
    int group = 0, number = 0;
    char answer = ' ';
    char mark = 'V';
    int line = 0;
};

// A run of statements of one part, under its part line and its partial result.
struct AnswerRun {
    int part = 0;                      // 0-2
    Language nameLanguage = LanguageFinnish;  // the language of the data file name written
    std::string identification;        // as written after the data file name (code page 437)
    int partLine = 0;
    int statedCorrect = 0, statedCount = 0;
    int resultLine = 0;
    std::vector<AnswerEntry> entries;  // in the order of the exam (the rows read column by column)
};

struct AnswerDisagreement {
    int line = 0;         // 0: no disagreement
    std::string problem;  // UTF-8
};

// Everything the results section says; texts are code page 437 as in the file.
struct AnswerFile {
    Language language = LanguageFinnish;  // of the head's title and labels
    std::string identification, place, date, supervisor, examinee;
    int statedCorrect = 0, statedCount = 0;
    int resultLine = 0;
    std::vector<AnswerRun> runs;
    // The first place where the file disagrees with itself.
    AnswerDisagreement disagreement;
};

enum AnswerReadResult {
    AnswerFileRead,      // the file is an answer file; disagreements are in the record
    AnswerFileNotOne,    // the bytes are not an answer file as the program writes it
    AnswerFileCutShort,  // an answer file that ends too early
};

struct AnswerReading {
    AnswerReadResult result = AnswerFileNotOne;
    int line = 0;         // where a file that is not one goes wrong (0: the file as a whole)
    std::string problem;  // UTF-8, for a file that was not read
    AnswerFile file;
};

// Keeps the disagreement with the lowest line of those offered.
void noteDisagreement(AnswerDisagreement& first, int line, std::string problem);

AnswerReading readAnswerFile(std::string_view bytes);
