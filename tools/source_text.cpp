// SPDX-License-Identifier: MIT
// Source text to code page 437 content.
#include "source_text.h"

#include <cstdio>
#include <vector>

#include "bank/data_file.h"
#include "text/cp437.h"

namespace {

const char* const endMarkerMessage = "byte 0x1A (the end marker) cannot stand in the content";
// The program keeps its texts as NUL-terminated strings: a NUL byte would end a statement there.
const char* const nulMessage = "NUL byte (0x00) cannot stand in the content: the program would end the text there";

// A control character, shown the way the terminal's caret notation writes it (ESC is ^[).
std::string controlMessage(char32_t c) {
    char text[128];
    std::snprintf(text, sizeof text,
                  "control character U+%04X (^%c) cannot stand in a source: of the controls only tabs, line ends and form feeds can",
                  static_cast<unsigned>(c), static_cast<char>(c == 0x7F ? '?' : c + 0x40));
    return text;
}

// Characters at or above U+0080 that a terminal may take as a control (C1) are named, not quoted.
std::string lackingMessage(char32_t c, std::string_view utf8) {
    char text[96];
    if (c < 0xA0)
        std::snprintf(text, sizeof text, "U+%04X (a control character) has no code page 437 character",
                      static_cast<unsigned>(c));
    else
        std::snprintf(text, sizeof text, "U+%04X '%.*s' has no code page 437 character", static_cast<unsigned>(c),
                      static_cast<int>(utf8.size()), utf8.data());
    return text;
}

std::string malformedMessage(unsigned char first) {
    char text[64];
    std::snprintf(text, sizeof text, "malformed UTF-8 (byte 0x%02X)", first);
    return text;
}

// A tab is white space to the loader (heads, line ends); the other controls have no meaning in a
// source and would reach the screen and the printer as they are.
bool isForbiddenControl(char32_t c) {
    return (c < 0x20 && c != '\n' && c != '\r' && c != '\f' && c != '\t' && c != 0 && c != endMarker) ||
           c == 0x7F;
}

// Keeps the first sourceProblemLimit problems and counts them all.
struct ProblemList {
    std::vector<SourceProblem>& problems;
    std::size_t count = 0;
    std::size_t* countOut;

    void add(int line, int column, const std::string& message) {
        if (++count <= sourceProblemLimit) problems.push_back(SourceProblem{line, column, message});
    }
    // When problems went unlisted, a last entry at the place of the first of them says so.
    void finish(int line, int column) {
        if (countOut) *countOut = count;
        if (count > sourceProblemLimit)
            problems.push_back(SourceProblem{line, column,
                                             std::to_string(count - sourceProblemLimit) +
                                                 " more problems from here on are not listed"});
    }
};

}  // namespace

bool sourceToCp437(std::string_view utf8, std::string& cp437, std::vector<SourceProblem>& problems,
                   std::size_t* problemCount) {
    cp437.clear();
    cp437.reserve(utf8.size());
    std::size_t i = 0;
    if (utf8.substr(0, 3) == "\xEF\xBB\xBF") i = 3;
    int line = 1, column = 0;
    int unlistedLine = 0, unlistedColumn = 0;
    ProblemList list{problems, 0, problemCount};
    while (i < utf8.size()) {
        std::size_t start = i;
        char32_t c = decodeUtf8(utf8.data(), utf8.size(), i);
        ++column;
        int byte = c == 0xFFFFFFFFu ? -1 : unicodeToCp437(c);
        if (byte <= 0 || byte == endMarker || isForbiddenControl(c)) {
            if (list.count == sourceProblemLimit) {
                unlistedLine = line;
                unlistedColumn = column;
            }
            if (list.count < sourceProblemLimit) {
                std::string message = c == 0xFFFFFFFFu ? malformedMessage(static_cast<unsigned char>(utf8[start]))
                                      : byte == 0         ? nulMessage
                                      : byte == endMarker ? endMarkerMessage
                                      : byte > 0          ? controlMessage(c)
                                                          : lackingMessage(c, utf8.substr(start, i - start));
                list.add(line, column, message);
            } else {
                ++list.count;
            }
            cp437 += '?';
            continue;
        }
        cp437 += static_cast<char>(byte);
        if (c == '\n') {
            ++line;
            column = 0;
        }
    }
    list.finish(unlistedLine, unlistedColumn);
    return list.count == 0;
}

bool checkCp437Source(std::string_view bytes, std::vector<SourceProblem>& problems, std::size_t* problemCount) {
    int line = 1, column = 0;
    int unlistedLine = 0, unlistedColumn = 0;
    ProblemList list{problems, 0, problemCount};
    for (unsigned char b : bytes) {
        ++column;
        if (b == endMarker || b == 0) {
            if (list.count == sourceProblemLimit) {
                unlistedLine = line;
                unlistedColumn = column;
            }
            list.add(line, column, b == 0 ? nulMessage : endMarkerMessage);
        } else if (b == '\n') {
            ++line;
            column = 0;
        }
    }
    list.finish(unlistedLine, unlistedColumn);
    return list.count == 0;
}

void findNulBytes(std::string_view cp437, std::vector<SourceProblem>& problems) {
    int line = 1, column = 0;
    for (unsigned char b : cp437) {
        ++column;
        if (b == 0) {
            problems.push_back(SourceProblem{line, column, nulMessage});
        } else if (b == '\n') {
            ++line;
            column = 0;
        }
    }
}

std::string describeProblem(const std::string& file, const SourceProblem& problem) {
    return file + ":" + std::to_string(problem.line) + ":" + std::to_string(problem.column) + ": " +
           problem.message;
}
