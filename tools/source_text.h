// SPDX-License-Identifier: MIT
// Turning a data file's source text into code page 437 content, with the place of every
// character that cannot go into a data file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct SourceProblem {
    int line = 0;    // from 1
    int column = 0;  // from 1, in characters
    std::string message;
};

// UTF-8 source -> code page 437. A leading byte order mark is dropped. A character that code
// page 437 lacks, a malformed UTF-8 sequence, a NUL byte and the end marker 0x1A are problems; a
// '?' stands for each in cp437. True when there is none.
bool sourceToCp437(std::string_view utf8, std::string& cp437, std::vector<SourceProblem>& problems);

// A source already in code page 437: taken byte for byte; only 0x1A and NUL are problems.
bool checkCp437Source(std::string_view bytes, std::vector<SourceProblem>& problems);

// Every NUL byte of a data file's content, with its line and column (in bytes).
void findNulBytes(std::string_view cp437, std::vector<SourceProblem>& problems);

// "FILE:LINE:COLUMN: message".
std::string describeProblem(const std::string& file, const SourceProblem& problem);
