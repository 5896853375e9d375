// SPDX-License-Identifier: MIT
// The languages of the running program: the screen's and the documents'. Start-up settles them,
// the running program's record holds them, and every screen and document writer is given the
// language it speaks as an argument.
#pragma once

#include "text/language.h"

struct LanguageSettings {
    Language currentLanguage = LanguageUnsettled;  // the language of the screen
    Language outputLanguage = LanguageFinnish;     // of printed and filed documents
};

// A language chosen (the command line, the question, the menu's switch): the screen and the
// documents both speak it.
inline void settleLanguage(LanguageSettings& languages, Language language) {
    languages.currentLanguage = language;
    languages.outputLanguage = language;
}
