// SPDX-License-Identifier: MIT
// MessagePair: every user-visible text in Finnish and Swedish; the current language picks one.
#pragma once

#include "text/language.h"
#include "text/program_state.h"

struct MessagePair {
    const char* fi;  // code page 437, NUL-terminated
    const char* sv;
};

// The text in the language of the screen (Finnish until the language is chosen).
inline const char* msg(const MessagePair& m) { return g_program.currentLanguage == LanguageSwedish ? m.sv : m.fi; }
// The text in the language of printed and filed documents.
inline const char* outMsg(const MessagePair& m) { return g_program.outputLanguage == LanguageSwedish ? m.sv : m.fi; }
// The text in a given language.
inline const char* msgIn(Language language, const MessagePair& m) { return language == LanguageSwedish ? m.sv : m.fi; }
