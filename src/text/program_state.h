// SPDX-License-Identifier: MIT
// The two languages that message lookup reads: the screen's and the documents'. They sit in the
// lowest layer, beside the texts, because msg() reads them from every layer; every other setting
// lives with the layer that uses it. Globals carry the g_ prefix.
#pragma once

#include "text/language.h"

struct ProgramState {
    Language currentLanguage = LanguageUnsettled;  // the language of the screen
    Language outputLanguage = LanguageFinnish;     // of printed and filed documents
};

extern ProgramState g_program;
