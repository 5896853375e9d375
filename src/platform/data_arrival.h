// SPDX-License-Identifier: MIT
// The program's data files may still be on their way when it starts: the web edition fetches its
// bundled bank while the language question and the title are shown, so that on a slow link the
// program itself comes first. The bank's loader waits here before it opens a file. The terminal
// and the scripted edge have their files at hand and leave the edge unset.
#pragma once

struct DataArrivalEdge {
    void (*wait)() = nullptr;  // returns once the data files are in place (or will never come)
};

extern DataArrivalEdge g_dataArrivalEdge;

inline void waitForDataFiles() {
    if (g_dataArrivalEdge.wait) g_dataArrivalEdge.wait();
}
