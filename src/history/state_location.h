// SPDX-License-Identifier: MIT
// Where the history is kept: the state folder chosen from the command line and the
// environment, and the check that the program can keep its history there.
#pragma once

#include <string>

inline constexpr const char* historyFileName = "history.txt";

// What start-up knows: a value not given is nullptr.
struct StateSettings {
    bool noHistory = false;               // --no-history
    const char* stateOption = nullptr;    // --state DIR
    const char* stateVariable = nullptr;  // KMODULI_STATE
    const char* xdgStateHome = nullptr;   // XDG_STATE_HOME
    const char* home = nullptr;           // HOME
};

enum StateLocationKind {
    StateInFolder = 0,
    StateTurnedOff = 1,  // --no-history, or an empty --state or KMODULI_STATE
    StateNoHome = 2,     // no folder given and no HOME to put the default under
};
struct StateLocation {
    StateLocationKind kind = StateTurnedOff;
    std::string folder;
};

// --no-history wins, then --state, then KMODULI_STATE, then $XDG_STATE_HOME/kmoduli (an
// absolute one only, as the XDG base directory rules say), then ~/.local/state/kmoduli.
StateLocation chooseStateLocation(const StateSettings& settings);

inline std::string historyPathIn(const std::string& folder) {
    return folder + "/" + historyFileName;
}

enum StateFolderResult {
    StateFolderReady = 0,
    StateFolderCannotCreate = 1,  // the folder (or one above it) cannot be made
    StateFolderNotWritable = 2,   // it exists, but the program may not write there
    StateFolderNotFolder = 3,     // something else stands at the name
};
// Makes the folder and those above it (mode 0700 for new ones) and checks it can be written.
StateFolderResult prepareStateFolder(const std::string& folder);

// Why the history is not kept, for the progress screen; nullptr when it is kept.
struct MessagePair;
const MessagePair* stateLocationProblem(StateLocationKind kind);
const MessagePair* stateFolderProblem(StateFolderResult result);
