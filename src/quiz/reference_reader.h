// SPDX-License-Identifier: MIT
// Reading an exam back from a statement reference file.
#pragma once


// What the last read leaves for its caller besides its result.
struct ReferenceReaderState {
    bool declaredOfficial = false;  // the examiner answered yes to the official-exam question
    bool waited = false;            // a failure's message already waited for Enter
};
extern ReferenceReaderState g_referenceReader;

// 0 read and accepted, screenCancelled, -1 failed (after a message).
int readReferenceFile();
