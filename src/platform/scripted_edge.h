// SPDX-License-Identifier: MIT
// The scripted console edge for tests: keys come from a script, pauses advance a virtual clock
// and are recorded, tones are counted, and ending the program unwinds to the test with its status.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/screen_record.h"

struct ScriptedKey {
    int code;
    bool typedAhead;  // visible to keyWaiting() (typed before the program looked)
};

struct ScriptState {
    std::vector<ScriptedKey> keys;
    std::size_t next = 0;
    long clockMs = 0;
    std::vector<int> pauses;  // every pause taken, in ms
    int tones = 0;            // every tone (a beep is one)
    std::function<void(int ms)> onPause;  // called at every pause, to look at the screen then
    std::string endReport;    // what the end wrote to standard error (a fatal end's message)
    std::vector<ScreenRecord> screens;  // every screen record the edge was told of, in order
};

extern ScriptState g_script;

// Thrown when the program ends (endProgram) under the scripted edge.
struct ProgramEnded {
    int status;
};
// Thrown when the program asks for a key after the script ran out: the test fails at once.
struct ScriptExhausted {
    std::string screen;  // the screen at that moment, to see where the program waited
};

// Installs the scripted edge and resets the screen and the script.
void useScriptedEdge();

// Script building. Text is UTF-8 (ä becomes its code page 437 byte); "\x1b" is Esc, "\r" Enter.
// A character code page 437 lacks throws std::invalid_argument, which fails the test.
void scriptKeys(std::string_view utf8, bool typedAhead = false);
void scriptKey(int code, bool typedAhead = false);
void scriptExtended(int code, bool typedAhead = false);  // 0 followed by the code
std::size_t keysLeft();

// Reading the screen back.
std::string screenRow(int row);             // UTF-8, 80 characters, trailing blanks kept
std::string screenRowTrimmed(int row);      // UTF-8, trailing blanks removed
std::string screenText();                   // all 25 trimmed rows joined by '\n'
int attrAt(int column, int row);
