// SPDX-License-Identifier: MIT
// The examiner's results of an exam day: one row per answer file, as an aligned UTF-8 table of
// 80 columns or as RFC 4180 CSV, in the language of the answer files.
#pragma once

#include <array>
#include <iosfwd>
#include <string>
#include <vector>

#include "text/language.h"

struct PartResult {
    bool present = false;
    int correct = 0, count = 0;
};

struct ResultRow {
    std::string fileName;  // as named on the command line (UTF-8)
    // Code page 437, as in the file.
    std::string examinee, place, date, supervisor, identification;
    int correct = 0, count = 0;
    std::array<PartResult, 3> parts{};
    int wrongInPart0 = 0;
    bool accepted = true;
    std::string grade;  // code page 437
    bool changed = false;
};

// By the examinee's name in the alphabet's order (å, ä, ö after z), letter case aside; then by
// file name.
void sortResultRows(std::vector<ResultRow>& rows);

inline constexpr int resultsTableWidth = 80;

// Two lines a file (the results, then the file and the particulars) under two heading lines,
// texts cut to fit the width, and a closing line with the count of files, of accepted ones and
// the mean score.
void writeResultsTable(std::ostream& out, const std::vector<ResultRow>& rows, Language language);
// A header row and one record a file, every field whole, CR LF line ends.
void writeResultsCsv(std::ostream& out, const std::vector<ResultRow>& rows, Language language);
