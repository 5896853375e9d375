// SPDX-License-Identifier: MIT
// The program-wide settings and flags that many screens read (one record, so tests can reset it).
// It sits in the lowest layer, beside the texts, because msg() reads the language and every layer
// reads some flag: plain values that need nothing from any layer.
#pragma once

#include <array>
#include <string>

#include "text/language.h"

// Where data files are sought. On Linux the drive is empty unless a drive letter is mapped to a
// mount point (KMODULI_DRIVE_A / KMODULI_DRIVE_B); the directory ends in "/" when not empty.
struct DataLocation {
    std::string drive;      // "" or "A:"
    std::string directory;  // "" means the current directory
};

struct ProgramState {
    Language currentLanguage = LanguageUnsettled;  // the language of the screen
    Language outputLanguage = LanguageFinnish;     // of printed and filed documents
    bool bwMode = false;       // black-and-white display (option BW)
    std::array<DataLocation, 2> dataLocations{};
    int firstDataLocation = 0;
    int statementLineWidth = 62;
    bool examMode = false;           // answers unchecked; correct answers and references hidden
    bool officialExam = false;       // the exam read from a reference file is official
    bool referencesSettled = false;  // the examiner is not offered to save a reference file
    Language guideLanguage = LanguageUnsettled;  // of the guide held in memory
};

extern ProgramState program;
