// Running the program's own reader, statement assembly and loader over a data file's content,
// off screen, and keeping what each of them made of it, for lint.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One source line as the loader's line reader left it.
struct ScannedLine {
    int number = 0;                         // line in the file, from 1
    char sign = ' ';                        // its head's sign; ' ' for a continuation or a blank line
    std::string text;                       // what remains after the head (code page 437)
    bool cut = false;                       // longer than 200 characters
    std::int16_t group = 0, statement = 0;  // the latest head's reference number after this line
};

struct ScannedDisplayLine {
    char sign = ' ';
    std::int16_t group = 0, number = 0;
    std::string text;
};

struct LoadedGroup {
    int number = -1;
    std::string title;  // display lines joined by a blank; empty without a title
    int statementCount = 0;
};

// What loadBank made of the file as part 0.
struct LoadedPart {
    std::string identification, version;
    std::vector<LoadedGroup> groups;
    int statementCount = 0;
    int explanationCount = 0;
    bool textLost = false;
};

struct ScannedFile {
    std::string identificationLine;  // line 1 as the reader gives it (first 30 characters)
    bool firstLineEndsAtFormFeed = false;
    std::vector<ScannedLine> lines;  // lines 2 to the end (or from line 1 after its form feed)
    std::vector<ScannedDisplayLine> display;
    int statementFirstRoom = 0;  // room of a statement's first display line
    int room = 0;                // room of every other display line
    LoadedPart loaded;
};

// Seals the content into a private temporary directory and reads it there: line by line, display
// line by display line, and through loadBank. The program's global state is put back afterwards
// (the bank is left released). False with error when the temporary copy cannot be made.
bool scanContent(std::string_view content, int wrapWidth, ScannedFile& scan, std::string& error);
