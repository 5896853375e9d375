// SPDX-License-Identifier: MIT
// The keys of the page as the program's key codes (src/platform/keys.h): each entry names the
// program's key beside its code, so a test can hold the two tables together.
'use strict';

window.kmoduliKeys = {
  // Browser key names of the extended keys: the program's name and its code after the 0 prefix.
  extended: {
    F1: ['KeyF1', 59], F3: ['KeyF3', 61], F4: ['KeyF4', 62], F5: ['KeyF5', 63],
    F6: ['KeyF6', 64], F7: ['KeyF7', 65], F8: ['KeyF8', 66], F9: ['KeyF9', 67], F10: ['KeyF10', 68],
    Home: ['KeyHome', 71], ArrowUp: ['KeyUp', 72], PageUp: ['KeyPgUp', 73],
    ArrowLeft: ['KeyLeft', 75], ArrowRight: ['KeyRight', 77], End: ['KeyEnd', 79],
    ArrowDown: ['KeyDown', 80], PageDown: ['KeyPgDn', 81], Insert: ['KeyInsert', 82],
    Delete: ['KeyDelete', 83],
  },
  // Browser key names of the ordinary keys the program reads as control codes.
  plain: {
    Tab: ['KeyTab', 9], Enter: ['KeyEnter', 13], Escape: ['KeyEsc', 27], Backspace: ['KeyBackspace', 8],
  },
  shiftTab: ['KeyShiftTab', 15],   // extended
  ctrlEnter: ['KeyCtrlEnter', 10],
  // The key names that the key-hint bar and the on-screen keys show: [program name, code,
  // whether extended].
  named: {
    ENTER: ['KeyEnter', 13, false], ESC: ['KeyEsc', 27, false], TAB: ['KeyTab', 9, false],
    'SHIFT-TAB': ['KeyShiftTab', 15, true], PGDN: ['KeyPgDn', 81, true], PGUP: ['KeyPgUp', 73, true],
    F10: ['KeyF10', 68, true], HOME: ['KeyHome', 71, true], END: ['KeyEnd', 79, true],
  },
  // F2 is the page's own: it moves the focus to the page's controls (the program has no use for
  // it). F11 and F12 stay with the browser (full screen, developer tools).
  pageKey: 'F2',
};
