// SPDX-License-Identifier: MIT
// The official exams already filed, by the identity of their journal's head (the exam, its
// particulars, its statements and when it started): a copy of a journal is never filed again.
// Kept in the directory of the answer files (.kmoduli-filed) and, when there is one, in the
// state folder (filed-exams.txt), one line "IDENTITY NAME" each. docs/journal-format.md.
#pragma once

#include <string>

inline constexpr const char* filedHereName = ".kmoduli-filed";
inline constexpr const char* filedInStateName = "filed-exams.txt";

// Records that the exam of this identity is filed as `name` (synced); `directory` is where the
// answer file went ("" the current directory, else ending in "/"); the state folder's record
// stands beside the answer history at historyPath ("": none is kept).
void recordFiledExam(unsigned long long identity, const std::string& directory, const std::string& name,
                     const std::string& historyPath);
// The answer file an exam of this identity was filed as, or "" when it was not.
std::string filedExamName(unsigned long long identity, const std::string& historyPath);
