// MessagePair: every user-visible text in Finnish and Swedish; the current language picks one.
#pragma once

#include "text/program_state.h"

struct MessagePair {
    const char* fi;  // code page 437, NUL-terminated
    const char* sv;
};

// The text in the language of the screen (Finnish until the language is chosen).
inline const char* msg(const MessagePair& m) { return program.currentLanguage == 1 ? m.sv : m.fi; }
// The text in the language of printed and filed documents.
inline const char* outMsg(const MessagePair& m) { return program.outputLanguage == 1 ? m.sv : m.fi; }
// The text in a given language.
inline const char* msgIn(int language, const MessagePair& m) { return language == 1 ? m.sv : m.fi; }
