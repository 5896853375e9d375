// SPDX-License-Identifier: MIT
// MessagePair: every user-visible text, one translation per language (code page 437,
// NUL-terminated). A text is built from exactly languageCount translations: one missing does not
// compile.
#pragma once

#include <array>
#include <type_traits>

#include "text/language.h"

struct MessagePair {
    std::array<const char*, languageCount> texts;

    template <typename... Translations>
        requires(sizeof...(Translations) == languageCount &&
                 (std::is_convertible_v<Translations, const char*> && ...))
    constexpr MessagePair(Translations... translations) : texts{translations...} {}

    // The translation in a language (Finnish while the language is unsettled).
    constexpr const char* in(Language language) const { return texts[languageIndex(language)]; }
};

// The text in a language: the screen's for what is shown, the document's for what is written
// (Finnish while the language is unsettled).
inline const char* msg(const MessagePair& m, Language language) { return m.in(language); }
// The same with the language first.
inline const char* msgIn(Language language, const MessagePair& m) { return m.in(language); }
