// SPDX-License-Identifier: MIT
// Run-time code page 437 conversions for the terminal, the printer and the data-file tool.
#include "text/cp437.h"

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Bytes below 0x80 are taken as themselves (documents keep their CR, LF and FF);
// the high half becomes its Unicode character.
std::string cp437ToUtf8(std::string_view cp437) {
    std::string out;
    out.reserve(cp437.size() + cp437.size() / 4);
    for (unsigned char b : cp437) appendUtf8(out, b < 0x80 ? char32_t(b) : cp437Glyphs[b]);
    return out;
}

bool utf8ToCp437(std::string_view utf8, std::string& out, std::size_t& badOffset) {
    out.clear();
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        std::size_t start = i;
        char32_t c = decodeUtf8(utf8.data(), utf8.size(), i);
        int b = c == 0xFFFFFFFFu ? -1 : unicodeToCp437(c);
        if (b < 0) {
            badOffset = start;
            return false;
        }
        out += static_cast<char>(b);
    }
    return true;
}
