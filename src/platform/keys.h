// SPDX-License-Identifier: MIT
// The program's key codes, named once. An ordinary key is its code page 437 byte; an extended key
// (function, cursor and page keys) comes as KeyExtended (0) followed by its extended code.
#pragma once

// Ordinary keys.
inline constexpr int KeyExtended = 0;  // the prefix of an extended key
inline constexpr int KeyCtrlC = 3;
inline constexpr int KeyBackspace = 8;
inline constexpr int KeyTab = 9;
inline constexpr int KeyCtrlEnter = 10;
inline constexpr int KeyEnter = 13;
inline constexpr int KeyEsc = 27;

// Extended codes (the code after the 0 prefix).
inline constexpr int KeyShiftTab = 15;
inline constexpr int KeyCtrlEnterExt = 28;
inline constexpr int KeyF1 = 59;
inline constexpr int KeyF2 = 60;
inline constexpr int KeyF3 = 61;
inline constexpr int KeyF4 = 62;
inline constexpr int KeyF5 = 63;
inline constexpr int KeyF6 = 64;
inline constexpr int KeyF7 = 65;
inline constexpr int KeyF8 = 66;
inline constexpr int KeyF9 = 67;
inline constexpr int KeyF10 = 68;
inline constexpr int KeyHome = 71;
inline constexpr int KeyUp = 72;
inline constexpr int KeyPgUp = 73;
inline constexpr int KeyLeft = 75;
inline constexpr int KeyRight = 77;
inline constexpr int KeyEnd = 79;
inline constexpr int KeyDown = 80;
inline constexpr int KeyPgDn = 81;
inline constexpr int KeyInsert = 82;
inline constexpr int KeyDelete = 83;
inline constexpr int KeyF11 = 133;
inline constexpr int KeyF12 = 134;
