// SPDX-License-Identifier: MIT
// The line editor, the yes/no question and the file-name prompt.
#pragma once

#include <cstddef>

#include <array>
#include <string>
#include <string_view>

#include "platform/file_names.h"
#include "platform/keys.h"
#include "text/language.h"
#include "ui/screen.h"

// Byte 0 the capacity (1-127, set by the caller), byte 1 the length, then the text and a NUL.
struct LineBuffer {
    std::array<char, 2 + 127 + 1> bytes{};
};

// Reads a line at the cursor; returns the text (bytes + 2). Esc gives the one-character text "\x1b".
// A byte of `refused` is not taken (a beep), like a key past the capacity.
char* editLine(LineBuffer& buffer, std::string_view refused = {});
// A text prompt begins: its question, for the screen record (the edge that offers a text field).
void tellTextPrompt(std::string_view question);
// Whether a text of editLine is its Esc text.
inline bool isEscapeLine(const char* text) { return text[0] == KeyEsc && text[1] == '\0'; }

// The answer to a yes/no question; Cancel is Esc. Its order is the order of the keys asked.
enum class YesNo { Yes = 0, No = 1, Cancel = 2 };
YesNo askYesNo(Language language, const char* question);
// The same where yes loses or files an exam's answers: only the letters themselves (and Esc)
// answer, never an arrow key or a key typed before the question appeared.
YesNo askYesNoByLetter(Language language, const char* question);

// Where a document goes: the four places a name can lead to (in the order of their words), or
// nowhere because the user cancelled or the place chosen cannot be opened.
enum class Destination { File = 0, Port = 1, Printer = 2, Console = 3, Cancelled, Unavailable };
inline constexpr std::size_t destinationPlaceCount = 4;  // File to Console

// Asks for a file name until one is accepted. The name as the screens show it (the directory part
// as typed, the name upper-cased) goes into name (at least 66 bytes), the name for the disk (UTF-8)
// into path: for writing the existing file that the name finds whatever its case, or else the
// upper-cased name; for reading the name as typed, for openDataFile to seek; a device's name.
// Returns the place the name leads to, or Cancelled (an empty name, only blanks, or Esc).
Destination askFileName(Language language, const char* description1, const char* description2, char* name,
                        bool forWriting, std::string& path);

// Whether a typed name (the directory part as typed, the name upper-cased) is one a document may
// be written to as a file: the rules of askFileName, devices excluded.
bool acceptableDocumentName(const std::string& directory, const std::string& upperName);

// Says in light magenta which two files on the disk fit one name.
void reportNameClash(Language language, const FoundFile& found);
