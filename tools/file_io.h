// Whole-file reading and all-or-nothing replacement of an output file, for the data-file tool.
#pragma once

#include <string>

// Reads every byte of a file. On failure returns false and sets error to the system's reason.
bool readWholeFile(const std::string& path, std::string& bytes, std::string& error);

// Writes bytes into a temporary file beside path and renames it over path, so path holds either
// its old content or the whole new one. On failure returns false, removes the temporary file and
// sets error.
bool replaceFile(const std::string& path, const std::string& bytes, std::string& error);
