// SPDX-License-Identifier: MIT
// Language: which of a MessagePair's two texts is meant, 0 Finnish and 1 Swedish; -1 while
// start-up has not settled the screen's language yet.
#pragma once

using Language = int;
inline constexpr Language LanguageFinnish = 0;
inline constexpr Language LanguageSwedish = 1;
inline constexpr Language LanguageUnsettled = -1;

// Finnish for Swedish and Swedish for Finnish (a settled language).
constexpr Language otherLanguage(Language language) {
    return language == LanguageFinnish ? LanguageSwedish : LanguageFinnish;
}
