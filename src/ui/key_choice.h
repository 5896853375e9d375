// SPDX-License-Identifier: MIT
// The key choices: a prompt answered by one key of a set, and the wait for Enter under the
// "Enter  Jatka" hint.
#pragma once

#include "text/language.h"

// Shows the continue hint and waits for Enter or Ctrl-Enter ('<' holds the screen meanwhile);
// returns the key.
int waitForEnter(Language language);
// Returns the index in keySet (a NUL-terminated string of key codes) of the accepted key.
int chooseKey(const char* prompt, const char* keySet);
// The same for a question that throws answers away or files them: only the keys themselves answer
// (an arrow key is no letter), and keys typed before the question could be seen are dropped.
int chooseLetterKey(const char* prompt, const char* keySet);
