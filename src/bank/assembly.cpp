// SPDX-License-Identifier: MIT
// Re-flowing item texts into display lines: the room rule, word breaks, the hyphen rule and the
// report of over-long source lines.
#include <cstring>
#include <string>

#include "bank/assembly.h"
#include "bank/bank.h"
#include "bank/load_report.h"

namespace {

// Letters are code page 437 bytes: 0x84, 0x94, 0x86 and 0x81 are the lower-case ä, ö, å and ü.
// Capitals, digits and punctuation fail, so a hyphen beside one of them stays.
bool isLowerLetter(unsigned char c) {
    return (c >= 'a' && c <= 'z') || c == 0x84 || c == 0x94 || c == 0x86 || c == 0x81;
}

bool isVowel(unsigned char c) {
    switch (c) {
        case 'a': case 'e': case 'i': case 'o': case 'u': case 'y':
        case 0x84: case 0x94: case 0x86: case 0x81:
            return true;
        default:
            return false;
    }
}

void trimTrailingBlanks(DisplayLine& display) {
    char* const chars = display.chars();
    while (display.length > 0 && (chars[display.length - 1] == ' ' || chars[display.length - 1] == '\t'))
        --display.length;
    chars[display.length] = 0;
}

}  // namespace

// Only a hyphen between two lower-case letters goes, and not between two equal vowels: "tun-" +
// "ti" becomes "tunti", while "linja-" + "auto" keeps its hyphen.
bool hyphenDropped(unsigned char before, unsigned char after) {
    if (!isLowerLetter(before) || !isLowerLetter(after)) return false;
    return !(before == after && isVowel(before));
}

// Wrap width 78 gives 70 for '+' or '-' and 78 for any other sign; width 5 with '+' would give -3
// and is raised to 1, so assembly can still advance.
int displayRoom(const DisplayLine& display, int wrapWidth) {
    int width = wrapWidth;
    if (width > displayLineMax) width = displayLineMax;
    int room = (display.sign == '+' || display.sign == '-') ? width - 8 : width;
    return room < 1 ? 1 : room;
}

namespace {

// The body of appendSourceText, inline in nextDisplayLine: it runs once or twice for every
// display line of the load.
[[gnu::always_inline]] inline void appendText(DisplayLine& display, SourceLine& source, const LastHead& lastHead,
                                              int wrapWidth) {
    if (source.length <= 0) return;
    // The first text fixes the line's sign and place, so this must come before chars() and
    // displayRoom(), which depend on them.
    if (display.length == 0) {
        display.sign = source.sign;
        display.line = source.line;
        display.group = lastHead.group;
        display.number = lastHead.number;
        display.placed = display.storeAt ? display.storeAt + (display.sign != ' ' ? 1 : 2) : nullptr;
    }
    char* const chars = display.chars();
    const int room = displayRoom(display, wrapWidth);
    int hyphenAt = -1;
    // A length of at least 2 ensures that a character stands before the hyphen for the rule below
    // to look at.
    if (display.length >= 2 && chars[display.length - 1] != ' ') {
        if (chars[display.length - 1] == '-') {
            hyphenAt = display.length - 1;
        } else if (display.length < room) {
            chars[display.length++] = ' ';
            chars[display.length] = 0;
        } else {
            // No room even for the joining blank: the source stays untouched and begins the next
            // display line.
            return;
        }
    }
    const char* const text = source.rest();
    int n = room - display.length;
    if (n > source.length) n = source.length;
    if (n < 0) n = 0;
    // Back to the last blank before the break (at 0 when there is none).
    if (n > 0 && n < source.length && text[n] != ' ') {
        const void* blank = memrchr(text, ' ', static_cast<std::size_t>(n));
        n = blank ? static_cast<int>(static_cast<const char*>(blank) - text) : 0;
    }
    // A word longer than the room of an empty line is broken at the room, so assembly goes on.
    if (n == 0 && display.length == 0) n = room < source.length ? room : source.length;
    if (n == 0) return;
    std::memcpy(chars + display.length, text, static_cast<std::size_t>(n));
    display.length = static_cast<std::int16_t>(display.length + n);
    chars[display.length] = 0;
    int rest = n;
    // The blank at the break is used up here, so the next display line doesn't begin with it.
    if (rest < source.length && text[rest] == ' ') ++rest;
    source.start = static_cast<std::int16_t>(source.start + rest);
    source.length = static_cast<std::int16_t>(source.length - rest);
    // What remains of an item's line is a continuation, with the full room and no sign of its own.
    source.sign = ' ';
    if (hyphenAt >= 0 &&
        hyphenDropped(static_cast<unsigned char>(chars[hyphenAt - 1]),
                      static_cast<unsigned char>(chars[hyphenAt + 1]))) {
        // The count includes the terminating NUL. The fit was measured with the hyphen, so the
        // line may end one short of its room.
        std::memmove(chars + hyphenAt, chars + hyphenAt + 1,
                     static_cast<std::size_t>(display.length - hyphenAt));
        --display.length;
    }
}

}  // namespace

void appendSourceText(DisplayLine& display, SourceLine& source, const LastHead& lastHead, int wrapWidth) {
    appendText(display, source, lastHead, wrapWidth);
}

int nextDisplayLine(AssemblyState& assembly, DataFileState& file, StatementBank& bank, const LoadReport& report) {
    DisplayLine& display = assembly.display;
    SourceLine& source = assembly.source;
    display.sign = ' ';
    display.length = 0;
    display.text[0] = 0;
    display.placed = nullptr;
    if (source.length > 0) appendText(display, source, assembly.lastHead, bank.wrapWidth);
    bool cut = false;
    // Source text left over means that the display line is full or a new item waits; either ends
    // the loop, and the next call starts from that text.
    while (source.length == 0) {
        int r = takeSourceLine(assembly, file);
        if (r < 0) break;
        if (r == 1) {
            cut = true;
            // Reported before appendText, which moves source.start past the words it takes.
            report.lineCut(report.sink, source.rest(), source.line);
        }
        // A line with a head never joins text already begun; blank lines add nothing and reading
        // goes on.
        if (display.length == 0 || source.sign == ' ') appendText(display, source, assembly.lastHead, bank.wrapWidth);
    }
    // At the end of data, text already gathered is still returned; the call after it gives -1.
    if (display.length == 0 && source.length == 0) return -1;
    if (cut) {
        report.cutLineDone(report.sink);
        bank.textLost = true;
    }
    // A joining blank may have been added before a word that then didn't fit.
    trimTrailingBlanks(display);
    return display.length;
}
