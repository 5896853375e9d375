// SPDX-License-Identifier: MIT
// Statement assembly: source lines of the open data file, item heads, and item texts re-flowed
// into display lines of the bank's wrap width.
#pragma once

#include <cstdint>

#include "text/language.h"

#include "bank/data_file.h"

// Use: openDataFile, read the identification line (readLine), emptySourceLine, then call
// nextDisplayLine until it returns -1. The room of a display line is bank.wrapWidth, less 8 on the
// first line of a statement. Over-long source lines (more than 200 characters) are cut and told
// to the load report (the load screen shows them and waits; '*' ends the program with status 3);
// bank.textLost is then set.

struct LoadReport;
struct StatementBank;

inline constexpr int sourceLineMax = 200;
inline constexpr int displayLineMax = 100;

// The current line of the statement section.
struct SourceLine {
    char text[sourceLineMax + 1] = {};
    std::int16_t length = 0;
    char sign = ' ';  // its head's sign, ' ' for a continuation, '\xFF' after the end of data
    int line = 0;     // its line in the file, from 1
    // Where the length bytes not yet taken into display lines begin: 0 when the line is read,
    // moved on as the display lines take words (instead of moving the rest to the front).
    std::int16_t start = 0;
    // The line's bytes where they were read, when it came whole from the file's block (the view
    // lasts until the next read, and holds no NUL); null: they are in text.
    const char* view = nullptr;
    const char* rest() const { return (view ? view : text) + start; }
};

// The reference number of the latest head whose sign was not '!'.
struct LastHead {
    std::int16_t group = 0;
    std::int16_t number = 0;
};

// One display line, reused for every call.
struct DisplayLine {
    char sign = ' ';  // '+', '-', '*', '!' when the line begins an item, else ' '
    std::int16_t group = 0;
    std::int16_t number = 0;
    char text[displayLineMax + 1] = {};
    std::int16_t length = 0;
    int line = 0;     // the source line its first text came from
    // Where the line would go in a text store, separator first: set by the load before each line
    // where the longest line fits, so the line is written once, in its place after its
    // separator (one byte for a line that begins an item, two for one that goes on). Null: the
    // line is kept in text.
    char* storeAt = nullptr;
    char* placed = nullptr;  // where this line's text is written: in the store, or null for text
    char* chars() { return placed ? placed : text; }
    const char* chars() const { return placed ? placed : text; }
};

// The statement being assembled, owned by its reader with the data file it comes from.
struct AssemblyState {
    SourceLine source;
    LastHead lastHead;
    DisplayLine display;
};

// The load's scratch: the data file being read and the statement being assembled from it. The
// load makes one for a language's files and passes it down; the data-file tool's scan does the same.
struct BankReading {
    DataFileState file;
    AssemblyState assembly;
};

// Empties the source line (text, length and sign); done before the first file of a load.
void emptySourceLine(AssemblyState& assembly);

// Reads the next source line of the file into assembly.source: 0, 1 when it was cut after 200
// characters, -1 at the end of data. A non-empty line goes through parseHead.
int readSourceLine(AssemblyState& assembly, DataFileState& file);
// The same for the assembly's own use: the line is left where it was read (source.view, or
// text), its head skipped by source.start instead of moved away (source.rest() is its text).
int takeSourceLine(AssemblyState& assembly, DataFileState& file);

// Recognises an item head in a source line of `length` bytes. Leading white space is removed in
// any case, the whole head when there is one; length is updated and the text stays terminated.
// Returns the head's sign ('+', '-', '*', '!'), or ' ' when the line is no head. Sets lastHead
// unless the sign is '!'.
char parseHead(LastHead& lastHead, char* text, std::int16_t& length);

// Fills assembly.display with the next display line; returns its length, or -1 when the file
// has no more text. Cut source lines go to the report; without one, to the load screen.
int nextDisplayLine(AssemblyState& assembly, DataFileState& file, StatementBank& bank, const LoadReport& report);
int nextDisplayLine(Language language, AssemblyState& assembly, DataFileState& file, StatementBank& bank);

// Moves as many whole words of the source line into the display line as fit its room; a word
// longer than the room of an empty display line is broken at the room. A display line begun
// takes its reference number from lastHead.
void appendSourceText(DisplayLine& display, SourceLine& source, const LastHead& lastHead, int wrapWidth);

// The room of a display line: the wrap width (1-100), less 8 when the line begins a statement.
int displayRoom(const DisplayLine& display, int wrapWidth);

// The hyphen rule: a hyphen at a source line's end between these two characters is dropped.
bool hyphenDropped(unsigned char before, unsigned char after);
