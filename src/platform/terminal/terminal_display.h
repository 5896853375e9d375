// SPDX-License-Identifier: MIT
// The terminal edge's display: the DOS colours as curses colours, the in-memory screen drawn
// centred on the terminal (only its changed cells), the cursor, a size change, and the notice
// shown instead of the screen on a terminal too small for it.
#pragma once

#include <bitset>
#include <cstddef>
#include <string>

#include "platform/shown_screen.h"
#include "text/language.h"

enum class ColourMode { none, eight, sixteen };

// Colour pairs are made when a cell first needs one: a screen uses a few of the 255.
inline constexpr int colourPairCount = 256;

struct TerminalDisplay {
    ColourMode colours = ColourMode::none;
    std::bitset<colourPairCount> pairsMade;  // pair 0 is the terminal's own
    // The terminal's screen was just erased to blank light grey on black and nothing drawn since:
    // such cells need no drawing.
    bool erased = false;
    ShownScreen shown;
    bool tooSmallShown = false;  // the size notice is on the terminal instead of the screen
    int originRow = 0;           // where the 80x25 screen stands in a larger terminal
    int originColumn = 0;
    // Where the last flush put the cursor (screen row and column from 0; -1 before the first).
    int cursorRow = -1;
    int cursorColumn = -1;
};

enum class FlushOutcome {
    drawn,        // the screen is on the terminal
    sizeNotice,   // the terminal is too small: the size notice stands
    noticeEnded,  // the terminal is large enough again: the notice gave way to the screen
};

void setUpColours(TerminalDisplay& display);

bool screenDoesNotFit();

// Draws the cells that changed since the last flush and puts the cursor where the console has it.
FlushOutcome flushScreen(TerminalDisplay& display);

// Takes the terminal's new size and draws everything again.
FlushOutcome applyNewSize(TerminalDisplay& display);

// The notice speaks every language of the program and then English, for whoever sits there.
inline constexpr std::size_t noticeLanguageCount = languageCount + 1;
inline constexpr std::size_t noticeEnglish = languageCount;
// The notice's size text in notice language `language`, for the terminal's size now.
std::string sizeText(std::size_t language);
