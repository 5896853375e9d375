// SPDX-License-Identifier: MIT
// Texts of the terminal edge: the notice shown while the terminal is smaller than 80x25.
#pragma once

#include "text/cp437.h"
#include "text/message.h"

// Both languages are shown at once (the language may not be chosen yet); %d %d are the
// terminal's current columns and rows.
inline constexpr MessagePair terminalTooSmall{
    "kmoduli tarvitsee vähintään 80 sarakkeen ja 25 rivin päätteen (nyt %d x %d)"_cp,
    "kmoduli behöver en terminal med minst 80 kolumner och 25 rader (nu %d x %d)"_cp};
inline constexpr const char* terminalTooSmallEnglish =
    "kmoduli needs a terminal of at least 80 columns and 25 rows (now %d x %d)";

// The way out, shown after each of the texts above.
inline constexpr MessagePair terminalTooSmallWayOut{
    "Suurenna ikkunaa, tai lopeta painamalla Esc tai Ctrl-C."_cp,
    "Förstora fönstret, eller avsluta med Esc eller Ctrl-C."_cp};
inline constexpr const char* terminalTooSmallWayOutEnglish =
    "Make the window larger, or press Esc or Ctrl-C to quit.";

// The way on, shown instead while a quiz runs: the notice cannot end the program then.
inline constexpr MessagePair terminalTooSmallQuizGoesOn{
    "Suurenna ikkunaa, niin jatkat siitä, mihin jäit."_cp,
    "Förstora fönstret, så fortsätter Du där Du slutade."_cp};
inline constexpr const char* terminalTooSmallQuizGoesOnEnglish =
    "Make the window larger to go on where you were.";
