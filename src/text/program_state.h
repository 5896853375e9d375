// SPDX-License-Identifier: MIT
// The program-wide settings and flags that many screens read (one record, so tests can reset it).
// It sits in the lowest layer, beside the texts, because msg() reads the language and every layer
// reads some flag: plain values that need nothing from any layer.
#pragma once

#include "text/language.h"

struct ProgramState {
    Language currentLanguage = LanguageUnsettled;  // the language of the screen
    Language outputLanguage = LanguageFinnish;     // of printed and filed documents
};

extern ProgramState g_program;
