// SPDX-License-Identifier: MIT
// What a failed golden comparison leaves behind: the produced bytes under failed/NAME in the build
// folder, beside the golden file they differ from, and the command that shows the difference.
// A comparison that passes removes its stale failed/NAME, so the folder holds the failures of the
// latest run only.
#pragma once

#include <string>

// How the difference is best seen: UTF-8 text as it is, or code page 437 documents turned into
// UTF-8 on the way to diff.
enum class GoldenBytes { Utf8Text, Cp437Document };

// The folder of produced files: <build>/failed.
std::string failedFolder();

// Writes the produced bytes to <folder>/<name> and returns the lines that name the file and the
// command showing the difference from the golden file.
std::string leaveFailedFile(const std::string& goldenPath, const std::string& name,
                            const std::string& produced, GoldenBytes kind,
                            const std::string& folder = failedFolder());

// Removes <folder>/<name> left by an earlier failing run, if any.
void clearFailedFile(const std::string& name, const std::string& folder = failedFolder());
