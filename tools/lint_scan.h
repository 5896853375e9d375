// SPDX-License-Identifier: MIT
// Running the program's own reader, statement assembly and loader over a data file's content,
// off screen, and keeping what each of them made of it, for lint.
#pragma once

#include <cstddef>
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

struct LoadedStatement {
    int group = 0, number = 0;  // the reference number: its group's number and its own
    char sign = '+';
};

// What loadBank made of the file.
struct LoadedPart {
    std::string identification, version;
    std::vector<LoadedGroup> groups;
    std::vector<LoadedStatement> statements;
    int statementCount = 0;
    int explanationCount = 0;
    bool textLost = false;
    std::size_t textStoreSize = 0;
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

// Which of the six data files the content is read as.
struct ScanTarget {
    int part = 0;      // 0-2
    int language = 0;  // 0 Finnish, 1 Swedish
};

// Seals the content into a private temporary directory under the target's file name and reads it
// there: line by line, display line by display line, and through loadBank. The program's global
// state is put back afterwards (the bank is left released). False with error when the temporary
// copy cannot be made.
bool scanContent(std::string_view content, const ScanTarget& target, int wrapWidth, ScannedFile& scan,
                 std::string& error);

// What the program's guide viewer keeps of a guide.
struct LoadedGuide {
    std::vector<int> pageLines;  // lines of each page it keeps
    int storeUsed = 0;           // bytes of the guide store in use
};

// Reads the content as the guide of a language with the program's own loadGuide, the same way.
bool scanGuide(std::string_view content, int language, LoadedGuide& guide, std::string& error);
