// Source lines of the statement section and the item-head parser.
#include <cstring>

#include "bank/assembly.h"
#include "bank/data_file.h"

AssemblyState assembly;

namespace {

bool isWhite(unsigned char c) { return c == ' ' || (c >= 0x09 && c <= 0x0D); }
bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }

}  // namespace

void emptySourceLine() {
    assembly.source.text[0] = 0;
    assembly.source.length = 0;
    assembly.source.sign = ' ';
}

char parseHead(char* text, std::int16_t& length) {
    int n = length;
    int start = 0;
    while (start < n && isWhite(static_cast<unsigned char>(text[start]))) ++start;
    if (start > 0) {
        std::memmove(text, text + start, static_cast<std::size_t>(n - start));
        n -= start;
        text[n] = 0;
        length = static_cast<std::int16_t>(n);
    }
    auto at = [&](int i) { return i < n ? static_cast<unsigned char>(text[i]) : 0; };
    for (int i = 0; i < 5; ++i)
        if (!isDigit(at(i))) return ' ';
    int i = 5;
    if (isWhite(at(i))) {
        ++i;
    } else {
        while (at(i) == 'T' || at(i) == 'P' || at(i) == 'Y') ++i;
        if (!isWhite(at(i))) return ' ';
        ++i;
    }
    while (i < n && isWhite(at(i))) ++i;
    char sign = static_cast<char>(at(i));
    if (sign != '+' && sign != '-' && sign != '!' && sign != '*') return ' ';
    ++i;
    if (sign != '!') {
        assembly.lastHead.group = static_cast<std::int16_t>((text[0] - '0') * 10 + (text[1] - '0'));
        assembly.lastHead.number =
            static_cast<std::int16_t>((text[2] - '0') * 100 + (text[3] - '0') * 10 + (text[4] - '0'));
    }
    while (i < n && isWhite(at(i))) ++i;
    std::memmove(text, text + i, static_cast<std::size_t>(n - i));
    n -= i;
    text[n] = 0;
    length = static_cast<std::int16_t>(n);
    return sign;
}

int readSourceLine() {
    SourceLine& line = assembly.source;
    line.length = 0;
    line.sign = ' ';
    bool overLong = false;
    bool ended = false;
    for (;;) {
        int c = readByte();
        if (c < 0) {
            ended = true;
            break;
        }
        if (c == '\n') break;
        if (c == '\r') continue;
        if (line.length < sourceLineMax)
            line.text[line.length++] = static_cast<char>(c);
        else
            overLong = true;
    }
    while (line.length > 0 && (line.text[line.length - 1] == ' ' || line.text[line.length - 1] == '\t'))
        --line.length;
    line.text[line.length] = 0;
    if (line.length > 0) {
        line.sign = parseHead(line.text, line.length);
        return overLong ? 1 : 0;
    }
    if (!ended) return 0;
    line.sign = static_cast<char>(0xFF);
    return -1;
}
