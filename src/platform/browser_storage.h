// SPDX-License-Identifier: MIT
// Whether the browser keeps what the program writes, for the progress screen's last line: the
// web edition keeps its files in the browser's storage, which the browser may promise to keep or
// may clear when it needs the room. The terminal and the scripted edge have folders instead and
// leave the edge unset.
#pragma once

enum BrowserStorageState {
    BrowserStorageNotKnownYet = 0,  // kept; the browser has not said yet whether it keeps it
    BrowserStoragePromised = 1,     // kept, and the browser promised not to clear it
    BrowserStorageNotPromised = 2,  // kept until the browser needs the room
    BrowserStorageRefused = 3,      // refused, full or failing: nothing is kept over a reload
};

struct BrowserStorageEdge {
    BrowserStorageState (*state)() = nullptr;  // nullptr: the files are kept in folders
};

extern BrowserStorageEdge g_browserStorageEdge;
