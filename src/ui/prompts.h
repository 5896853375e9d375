// The line editor, the yes/no question and the file-name prompt.
#pragma once

#include <array>

// Byte 0 the capacity (1-127, set by the caller), byte 1 the length, then the text and a NUL.
struct LineBuffer {
    std::array<char, 2 + 127 + 1> bytes{};
};

// Reads a line at the cursor; returns the text (bytes + 2). Esc gives the one-character text "\x1b".
char* editLine(LineBuffer& buffer);
// Whether a text of editLine is its Esc text.
inline bool isEscapeLine(const char* text) { return text[0] == 27 && text[1] == '\0'; }

// 0 yes, 1 no, 2 Esc.
int askYesNo(const char* question);

enum FileTarget { TargetFile = 0, TargetPort = 1, TargetPrinter = 2, TargetConsole = 3,
                  TargetCancelled = 27 };

// Asks for a file name until one is accepted; the upper-cased name goes into name (at least 66
// bytes). Returns a FileTarget, or 27 when the user cancelled.
int askFileName(const char* description1, const char* description2, char* name, bool forWriting);
