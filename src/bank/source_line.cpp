// SPDX-License-Identifier: MIT
// Source lines of the statement section and the item-head parser.
#include <cstring>

#include "bank/assembly.h"
#include "bank/data_file.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

bool isWhite(unsigned char c) { return c == ' ' || (c >= 0x09 && c <= 0x0D); }
bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }

}  // namespace

void emptySourceLine(AssemblyState& assembly) {
    assembly.source.text[0] = 0;
    assembly.source.length = 0;
    assembly.source.sign = ' ';
    assembly.source.start = 0;
}

// The head of a line, read where the line is: how many bytes lead up to its text (the leading
// white space, and the whole head when there is one) go to skip.
static char recogniseHead(LastHead& lastHead, const char* text, int n, int& skip) {
    int start = 0;
    while (start < n && isWhite(static_cast<unsigned char>(text[start]))) ++start;
    skip = start;
    text += start;
    n -= start;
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
        lastHead.group = static_cast<std::int16_t>((text[0] - '0') * 10 + (text[1] - '0'));
        lastHead.number =
            static_cast<std::int16_t>((text[2] - '0') * 100 + (text[3] - '0') * 10 + (text[4] - '0'));
    }
    while (i < n && isWhite(at(i))) ++i;
    skip = start + i;
    return sign;
}

char parseHead(LastHead& lastHead, char* text, std::int16_t& length) {
    int skip = 0;
    const char sign = recogniseHead(lastHead, text, length, skip);
    if (skip > 0) {
        const int n = length - skip;
        std::memmove(text, text + skip, static_cast<std::size_t>(n));
        text[n] = 0;
        length = static_cast<std::int16_t>(n);
    }
    return sign;
}

// Adds the bytes of a source line (CR dropped) while it has fewer than 200; false when some were
// dropped for the limit.
static bool addSourceBytes(char* text, int& length, const char* bytes, std::size_t n) {
    bool kept = true;
    // A run without CR is copied in one piece; otherwise each CR is skipped singly and takes up no
    // room.
    if (!std::memchr(bytes, '\r', n)) {
        std::size_t room = static_cast<std::size_t>(sourceLineMax - length);
        std::size_t k = n < room ? n : room;
        std::memcpy(text + length, bytes, k);
        length += static_cast<int>(k);
        return k == n;
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (bytes[i] == '\r') continue;
        if (length < sourceLineMax)
            text[length++] = bytes[i];
        else
            kept = false;
    }
    return kept;
}

namespace {

// Where the first CR or LF of a run of bytes is (n when there is none): one pass over a line's
// bytes, 16 at a time where SSE2 is there, instead of a search for each of the two.
std::size_t firstLineBreak(const unsigned char* bytes, std::size_t n) {
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    for (; i + 16 <= n; i += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
        const int found = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(block, lf), _mm_cmpeq_epi8(block, cr)));
        if (found) return i + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(found)));
    }
#endif
    for (; i < n; ++i)
        if (bytes[i] == '\n' || bytes[i] == '\r') return i;
    return n;
}

// The usual line taken whole: when the block holds the next line up to its end (LF or CR LF), with
// no other CR in it and at most max bytes before the end, the line without its end goes to line,
// the line count is moved on and true is returned. Otherwise nothing is taken. The view lasts
// until the next read. Here, beside the source lines' reader, so that it goes inline there.
[[gnu::always_inline]] inline bool takeWholeLine(DataFileState& data, std::size_t max, std::string_view& line) {
    if (!data.reading || data.blockPosition >= data.blockContentEnd) return false;
    const unsigned char* start = data.block + data.blockPosition;
    const std::size_t n = static_cast<std::size_t>(data.blockContentEnd - data.blockPosition);
    // Looked for no further than a line may run: a longer one is gathered, and cut, by the caller.
    const std::size_t looked = n < max + 1 ? n : max + 1;
    const std::size_t at = firstLineBreak(start, looked);
    if (at >= looked) return false;
    std::size_t taken = at + 1;
    if (start[at] == '\r') {
        if (at + 1 >= n || start[at + 1] != '\n') return false;
        taken = at + 2;
    }
    data.blockPosition += static_cast<int>(taken);
    ++data.line;
    line = {reinterpret_cast<const char*>(start), at};
    return true;
}

}  // namespace

int takeSourceLine(AssemblyState& assembly, DataFileState& file) {
    SourceLine& line = assembly.source;
    char* const text = line.text;
    int length = 0;
    bool overLong = false;
    bool ended = false;
    line.line = file.line;
    line.start = 0;
    line.view = nullptr;
    const char* bytes = text;
    // The usual line, whole in the block with its CR LF and no CR inside, is read where it is.
    std::string_view whole;
    const bool takenWhole = takeWholeLine(file, sourceLineMax, whole);
    if (takenWhole) {
        bytes = whole.data();
        length = static_cast<int>(whole.size());
    }
    while (!takenWhole) {
        // Whole runs of the block at a time; single bytes through readByte at block ends.
        std::string_view span = takeLineSpan(file);
        if (span.empty()) {
            const int c = readByte(file);
            if (c < 0) {
                ended = true;
                break;
            }
            if (c == '\n') {
                ++file.line;
                break;
            }
            const char byte = static_cast<char>(c);
            if (!addSourceBytes(text, length, &byte, 1)) overLong = true;
            continue;
        }
        const bool lineEnds = span.back() == '\n';
        if (lineEnds) span.remove_suffix(1);
        if (!span.empty() && span.back() == '\r') span.remove_suffix(1);  // CR LF, the usual end
        if (!addSourceBytes(text, length, span.data(), span.size())) overLong = true;
        if (lineEnds) {
            ++file.line;
            break;
        }
    }
    while (length > 0 && (bytes[length - 1] == ' ' || bytes[length - 1] == '\t')) --length;
    if (takenWhole)
        line.view = bytes;
    else
        text[length] = 0;
    line.sign = ' ';
    if (length > 0) {
        int skip = 0;
        line.sign = recogniseHead(assembly.lastHead, bytes, length, skip);
        line.start = static_cast<std::int16_t>(skip);
        line.length = static_cast<std::int16_t>(length - skip);
        return overLong ? 1 : 0;
    }
    line.length = 0;
    if (!ended) return 0;
    line.sign = static_cast<char>(0xFF);
    return -1;
}

int readSourceLine(AssemblyState& assembly, DataFileState& file) {
    const int result = takeSourceLine(assembly, file);
    SourceLine& line = assembly.source;
    // The line moved to the front of its own text, terminated.
    if (line.view || line.start > 0) std::memmove(line.text, line.rest(), static_cast<std::size_t>(line.length));
    line.text[line.length] = 0;
    line.view = nullptr;
    line.start = 0;
    return result;
}
