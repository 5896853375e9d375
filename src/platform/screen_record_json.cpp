// SPDX-License-Identifier: MIT
// Writes the screen record as JSON: texts turned from code page 437 into UTF-8 and escaped, keys
// in the page's own key codes (a character's code, or -1 minus an extended key's code).
#include "platform/screen_record_json.h"

#include <cstdio>

#include "text/cp437.h"

namespace {

// Builds the JSON text by appending to one string, piece by piece. screenRecordJson writes the
// fields in a fixed order and leaves the helpers to add the lists, statements and marks, whose
// leading comma means they can only follow an earlier field. Texts pass through appendString,
// which maps each code page 437 byte to its Unicode character, then escapes quotes, backslashes
// and characters below 0x20 and writes the rest as UTF-8.
void appendString(std::string& out, std::string_view cp437) {
    out += '"';
    for (unsigned char b : cp437) {
        char32_t c = cp437Glyphs[b];
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
            out += escaped;
        } else {
            appendUtf8(out, c);
        }
    }
    out += '"';
}

// Extended keys become negative so they can't collide with characters: extended code 72 is held as
// 328 and comes out as -73.
int pageKey(int key) { return key >= extendedKeyCode ? -1 - (key - extendedKeyCode) : key; }

// A code page 437 key byte as the page's Unicode character code.
int pageKeyOf(int key) {
    // Extended keys go first, since the mask below would cut them down to an ordinary byte.
    // Control keys such as Enter (13) and Esc (27) keep their codes instead of becoming glyphs;
    // byte 0x84 becomes 228, the code of ä.
    if (key >= extendedKeyCode) return pageKey(key);
    if (key < 0x20 || key == 0x7F) return key;
    return static_cast<int>(cp437Glyphs[key & 0xFF]);
}

void appendChoices(std::string& out, const char* name, const std::array<ScreenChoice, maxScreenChoices>& choices,
                   int count) {
    out += ",\"";
    out += name;
    out += "\":[";
    for (int i = 0; i < count; ++i) {
        if (i > 0) out += ',';
        out += "{\"key\":" + std::to_string(pageKeyOf(choices[i].key)) + ",\"text\":";
        appendString(out, choices[i].text);
        out += '}';
    }
    out += ']';
}

void appendMark(std::string& out, const char* name, char mark) {
    out += ",\"";
    out += name;
    out += "\":";
    // A zero mark, such as a sign the screen doesn't show, is written as an empty string, so the
    // field is still there.
    appendString(out, mark ? std::string_view(&mark, 1) : std::string_view());
}

void appendStatement(std::string& out, const char* name, const FocusStatement& s) {
    if (!s.present) return;
    out += ",\"";
    out += name;
    out += "\":{\"position\":" + std::to_string(s.position) + ",\"count\":" + std::to_string(s.count) +
           ",\"number\":" + std::to_string(s.number) + ",\"text\":";
    appendString(out, s.text);
    appendMark(out, "answer", s.answer);
    appendMark(out, "sign", s.sign);
    out += '}';
}

}  // namespace

std::string screenRecordJson(const ScreenRecord& record) {
    std::string out = "{\"kind\":\"";
    out += screenKindName(record.kind);
    out += "\",\"lang\":\"";
    out += record.language == 1 ? "sv" : "fi";
    out += "\",\"heading\":";
    appendString(out, record.heading);
    out += ",\"question\":";
    appendString(out, record.question);
    appendStatement(out, "statement", record.statement);
    appendStatement(out, "answered", record.answered);
    appendChoices(out, "choices", record.choices, record.choiceCount);
    out += ",\"typed\":";
    appendString(out, record.typed);
    out += ",\"lines\":[";
    for (int i = 0; i < record.lineCount; ++i) {
        if (i > 0) out += ',';
        appendString(out, record.lines[i]);
    }
    out += ']';
    // appendChoices takes the larger choices array, so the hint keys are copied into one of that
    // size; maxHintKeys must not exceed maxScreenChoices.
    std::array<ScreenChoice, maxScreenChoices> hints{};
    for (int i = 0; i < record.hintKeyCount; ++i) hints[i] = record.hintKeys[i];
    appendChoices(out, "keys", hints, record.hintKeyCount);
    out += '}';
    return out;
}
