// SPDX-License-Identifier: MIT
// Turning a data file's source text into code page 437 content, with the place of every
// character that cannot go into a data file.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct SourceProblem {
    int line = 0;    // from 1
    int column = 0;  // from 1, in characters
    std::string message;
};

// At most this many problems of one file are kept (a file of random bytes has millions); the
// rest are only counted.
inline constexpr std::size_t sourceProblemLimit = 1000;

// UTF-8 source -> code page 437. A leading byte order mark is dropped. A character that code
// page 437 lacks, a malformed UTF-8 sequence, a NUL byte, the end marker 0x1A and every other
// control character but the tab, the line ends (LF, CR) and the form feed are problems; a '?' stands for
// each in cp437. The first sourceProblemLimit problems are listed, and when there were more, a
// last entry says how many; problemCount (when given) gets the number of them all. True when
// there is none.
bool sourceToCp437(std::string_view utf8, std::string& cp437, std::vector<SourceProblem>& problems,
                   std::size_t* problemCount = nullptr);

// A source already in code page 437: taken byte for byte; only 0x1A and NUL are problems.
bool checkCp437Source(std::string_view bytes, std::vector<SourceProblem>& problems,
                      std::size_t* problemCount = nullptr);

// Every NUL byte of a data file's content, with its line and column (in bytes).
void findNulBytes(std::string_view cp437, std::vector<SourceProblem>& problems);

// "FILE:LINE:COLUMN: message".
std::string describeProblem(const std::string& file, const SourceProblem& problem);
