// SPDX-License-Identifier: MIT
// Source text to code page 437 content.
#include "source_text.h"

#include <cstdio>

#include "bank/data_file.h"
#include "text/cp437.h"

namespace {

const char* const endMarkerMessage = "byte 0x1A (the end marker) cannot stand in the content";
// The program keeps its texts as NUL-terminated strings: a NUL byte would end a statement there.
const char* const nulMessage = "NUL byte (0x00) cannot stand in the content: the program would end the text there";

std::string lackingMessage(char32_t c, std::string_view utf8) {
    char text[96];
    std::snprintf(text, sizeof text, "U+%04X '%.*s' has no code page 437 character", static_cast<unsigned>(c),
                  static_cast<int>(utf8.size()), utf8.data());
    return text;
}

std::string malformedMessage(unsigned char first) {
    char text[64];
    std::snprintf(text, sizeof text, "malformed UTF-8 (byte 0x%02X)", first);
    return text;
}

}  // namespace

bool sourceToCp437(std::string_view utf8, std::string& cp437, std::vector<SourceProblem>& problems) {
    cp437.clear();
    cp437.reserve(utf8.size());
    std::size_t i = 0;
    if (utf8.substr(0, 3) == "\xEF\xBB\xBF") i = 3;
    int line = 1, column = 0;
    bool clean = true;
    while (i < utf8.size()) {
        std::size_t start = i;
        char32_t c = decodeUtf8(utf8.data(), utf8.size(), i);
        ++column;
        int byte = c == 0xFFFFFFFFu ? -1 : unicodeToCp437(c);
        if (byte <= 0 || byte == endMarker) {
            clean = false;
            std::string message = c == 0xFFFFFFFFu ? malformedMessage(static_cast<unsigned char>(utf8[start]))
                                  : byte == 0         ? nulMessage
                                  : byte == endMarker ? endMarkerMessage
                                                      : lackingMessage(c, utf8.substr(start, i - start));
            problems.push_back(SourceProblem{line, column, message});
            cp437 += '?';
            continue;
        }
        cp437 += static_cast<char>(byte);
        if (c == '\n') {
            ++line;
            column = 0;
        }
    }
    return clean;
}

bool checkCp437Source(std::string_view bytes, std::vector<SourceProblem>& problems) {
    int line = 1, column = 0;
    bool clean = true;
    for (unsigned char b : bytes) {
        ++column;
        if (b == endMarker || b == 0) {
            clean = false;
            problems.push_back(SourceProblem{line, column, b == 0 ? nulMessage : endMarkerMessage});
        } else if (b == '\n') {
            ++line;
            column = 0;
        }
    }
    return clean;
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
