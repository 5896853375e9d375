// SPDX-License-Identifier: MIT
// Control characters made visible, and a printer stream turned into the text it prints.
#include "visible_text.h"

#include <cstdio>
#include <vector>

#include "text/cp437.h"

namespace {

void appendCaret(std::string& out, unsigned char b) {
    out += '^';
    out += b == 0x7F ? '?' : static_cast<char>(b + 0x40);
}

bool isControl(unsigned char b) { return b < 0x20 || b == 0x7F; }

// One code page 437 byte that is not a control, as UTF-8.
void appendGlyph(std::string& out, unsigned char b) {
    if (b < 0x80)
        out += static_cast<char>(b);
    else
        appendUtf8(out, cp437Glyphs[b]);
}

}  // namespace

std::string visibleUtf8(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        unsigned char b = static_cast<unsigned char>(utf8[i]);
        if (b == '\n' || !isControl(b)) {
            // U+0080 ... U+009F are C2 80 ... C2 9F in UTF-8.
            unsigned char next = i + 1 < utf8.size() ? static_cast<unsigned char>(utf8[i + 1]) : 0;
            if (b == 0xC2 && next >= 0x80 && next <= 0x9F) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04X", next);
                out += escaped;
                ++i;
                continue;
            }
            out += static_cast<char>(b);
        } else {
            appendCaret(out, b);
        }
    }
    return out;
}

std::string dataFileText(std::string_view cp437) {
    std::string out;
    out.reserve(cp437.size() + cp437.size() / 4);
    for (std::size_t i = 0; i < cp437.size(); ++i) {
        unsigned char b = static_cast<unsigned char>(cp437[i]);
        bool lineEnd = b == '\n' || b == '\f' ||
                       (b == '\r' && i + 1 < cp437.size() && (cp437[i + 1] == '\n' || cp437[i + 1] == '\f'));
        if (lineEnd)
            out += static_cast<char>(b);
        else if (isControl(b))
            appendCaret(out, b);
        else
            appendGlyph(out, b);
    }
    return out;
}

namespace {

// The line the print head is on: what each column holds so far, as UTF-8 pieces.
struct PrintLine {
    std::vector<std::string> columns;
    std::size_t head = 0;  // the column the next character goes to
    bool any = false;      // something was printed on it since the last line feed

    void print(std::string glyph, bool blank) {
        if (head < columns.size()) {
            if (!blank) columns[head] = std::move(glyph);
        } else {
            columns.push_back(std::move(glyph));
        }
        ++head;
        any = true;
    }
    void flushTo(std::string& out) {
        for (const std::string& column : columns) out += column;
        columns.clear();
        head = 0;
        any = false;
    }
};

}  // namespace

std::string printedText(std::string_view cp437) {
    std::string out;
    out.reserve(cp437.size() + cp437.size() / 4);
    PrintLine line;
    for (unsigned char b : cp437) {
        if (b == '\n') {
            line.flushTo(out);
            out += '\n';
        } else if (b == '\r') {
            line.head = 0;
        } else if (b == '\f') {
            // The page ends after whatever its last line holds; the form feed stands alone.
            if (line.any) {
                line.flushTo(out);
                out += '\n';
            }
            line.columns.clear();
            line.head = 0;
            out += "\f\n";
        } else if (isControl(b)) {
            std::string caret;
            appendCaret(caret, b);
            line.print(caret, false);
        } else {
            std::string glyph;
            appendGlyph(glyph, b);
            line.print(glyph, b == ' ' || b == 0xFF);
        }
    }
    if (line.any) line.flushTo(out);
    return out;
}
