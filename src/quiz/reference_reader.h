// Reading an exam back from a statement reference file.
#pragma once

// 0 read and accepted, 27 cancelled, -1 failed (after a message).
int readReferenceFile();
