// SPDX-License-Identifier: MIT
// Whole-file reading and all-or-nothing replacement of an output file, for the data-file tool.
#pragma once

#include <cstddef>
#include <string>

// More than any data file, guide or reference file holds: a longer file is refused unread.
inline constexpr std::size_t toolFileLimit = 16u << 20;

// The name that stands for standard input (as an input) or standard output (as an output).
inline constexpr const char* standardStream = "-";

// Reads every byte of a regular file of at most toolFileLimit bytes. FIFOs, devices and
// directories are refused without blocking. "-" reads standard input to its end, whatever it is,
// under the same limit. On failure returns false and sets error to the reason.
bool readWholeFile(const std::string& path, std::string& bytes, std::string& error);

// Writes bytes into a temporary file beside path and renames it over path, so path holds either
// its old content or the whole new one. Only a regular file is ever replaced: when path names
// anything else (a device, a FIFO, a directory, a symbolic link) nothing is written. On failure
// returns false, removes the temporary file and sets error.
bool replaceFile(const std::string& path, const std::string& bytes, std::string& error);
