// SPDX-License-Identifier: MIT
// Choosing and preparing the state folder.
#include "history/state_location.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "text/history_texts.h"

// Picks one folder for the history from the settings and makes it ready for use.
// chooseStateLocation works on strings alone and leaves the disk untouched; prepareStateFolder
// then creates the chosen folder and returns a code for the first obstacle it meets. The two
// problem functions turn either outcome into a message, where nullptr means that nothing stands in
// the way.
StateLocation chooseStateLocation(const StateSettings& s) {
    StateLocation location;
    // An empty option still counts as given, so an empty --state turns the history off even when
    // KMODULI_STATE names a folder.
    const char* given = s.stateOption ? s.stateOption : s.stateVariable;
    if (s.noHistory || (given && *given == '\0')) return location;
    if (given) {
        location.kind = StateInFolder;
        location.folder = given;
    } else if (s.xdgStateHome && s.xdgStateHome[0] == '/') {
        location.kind = StateInFolder;
        location.folder = std::string(s.xdgStateHome) + "/kmoduli";
    } else if (s.home && *s.home) {
        location.kind = StateInFolder;
        location.folder = std::string(s.home) + "/.local/state/kmoduli";
    } else {
        location.kind = StateNoHome;
    }
    while (location.folder.size() > 1 && location.folder.back() == '/') location.folder.pop_back();
    return location;
}

StateFolderResult prepareStateFolder(const std::string& folder) {
    if (folder.empty()) return StateFolderCannotCreate;
    // Each folder on the way, from the top.
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        // The last round has slash at npos and takes the whole path: "/a/b" gives "/a", then
        // "/a/b".
        std::string step = folder.substr(0, slash);
        if (!step.empty() && ::mkdir(step.c_str(), 0700) != 0 && errno != EEXIST) {
            struct stat st {};
            // mkdir can fail with another error on a folder that exists, for example on a
            // read-only file system, so only a missing step ends the work.
            if (::stat(step.c_str(), &st) != 0) return StateFolderCannotCreate;
        }
        if (slash == std::string::npos) break;
    }
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0) return StateFolderCannotCreate;
    if (!S_ISDIR(st.st_mode)) return StateFolderNotFolder;
    if (::access(folder.c_str(), W_OK | X_OK) != 0) return StateFolderNotWritable;
    return StateFolderReady;
}

const MessagePair* stateLocationProblem(StateLocationKind kind) {
    switch (kind) {
        case StateInFolder: return nullptr;
        case StateTurnedOff: return &historyTurnedOff;
        case StateNoHome: return &historyNoHome;
    }
    return &historyTurnedOff;
}

const MessagePair* stateFolderProblem(StateFolderResult result) {
    switch (result) {
        case StateFolderReady: return nullptr;
        case StateFolderCannotCreate: return &historyFolderCannotCreate;
        case StateFolderNotWritable: return &historyFolderNotWritable;
        case StateFolderNotFolder: return &historyFolderNotFolder;
    }
    return &historyFolderCannotCreate;
}
