// SPDX-License-Identifier: MIT
// The guide: loaded once per language and paged on the screen.
#pragma once

#include <array>
#include <cstdint>

#include "text/language.h"

struct BankSettings;

inline constexpr int guideStoreSize = 4096;
inline constexpr int guidePageLimit = 4;
inline constexpr int guidePageLines = 24;
inline constexpr int guideLineLimit = 80;  // characters kept of a guide line

struct GuidePage {
    std::int16_t start = 0;      // position of the page's first line in the text store
    std::int16_t lineCount = 0;
};

// The guide held for the whole run (the running program owns it).
struct GuideStore {
    std::array<char, guideStoreSize> text{};  // lines one after another, each ending in a NUL
    std::array<GuidePage, guidePageLimit> pages{};
    std::int16_t pageCount = 0;
    Language language = LanguageUnsettled;  // of the guide held
};

// Reads the guide of the language into the store unless it is the one held; returns the language
// of the guide held, or LanguageUnsettled when the guide file cannot be found.
Language loadGuide(const BankSettings& settings, GuideStore& store, Language language);
// The guide of the screen's language, read into the store when it is not held, paged.
void showGuide(const BankSettings& settings, GuideStore& store, Language language);
