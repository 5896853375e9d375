// SPDX-License-Identifier: MIT
// libFuzzer target over the terminal edge's key decoder: arbitrary bytes arriving in arbitrary
// pieces, with the escape delay running out between some of them, decoded as the edge does
// (a buffer of 64 bytes, the first key taken out each time).
//
// The first byte seeds the piece sizes and the pauses; the rest are the terminal's bytes.
// Properties: every step takes at least one byte and no more than there are, a sequence is left
// unfinished only while more bytes may come, the input is used up once the delay runs out (no
// hang), and F3 (cancel) or F10 (check) come only from their exact plain forms, never from a
// modified key, a mouse or cursor report or any other bytes.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/key_sequences.h"
#include "platform/keys.h"

namespace {

[[noreturn]] void fault(const char* what, const unsigned char* bytes, int length) {
    std::fprintf(stderr, "fuzz property failed: %s:", what);
    for (int i = 0; i < length; ++i) std::fprintf(stderr, " %02x", bytes[i]);
    std::fprintf(stderr, "\n");
    std::abort();
}

// Digits (leading zeros allowed) whose value is the given number; empty digits are 1.
bool numberIs(const unsigned char* p, int length, int value) {
    int got = length == 0 ? 1 : 0;
    for (int i = 0; i < length; ++i) {
        if (p[i] < '0' || p[i] > '9') return false;
        got = got * 10 + (p[i] - '0');
        if (got > 9999) return false;
    }
    return got == value;
}

// The plain forms of F3 and F10: ESC O R, ESC [ [ C, ESC [ 1 R (the 1 may be left out), ESC [ 13 ~
// and ESC [ 21 ~.
bool plainForm(const unsigned char* b, int n, int code) {
    if (n < 3 || b[0] != 0x1B) return false;
    if (code == KeyF3) {
        if (n == 3 && b[1] == 'O' && b[2] == 'R') return true;
        if (n == 4 && b[1] == '[' && b[2] == '[' && b[3] == 'C') return true;
        if (b[1] == '[' && b[n - 1] == 'R' && n - 3 > 0 && numberIs(b + 2, n - 3, 1)) return true;
        if (b[1] == '[' && b[n - 1] == 'R' && n == 3) return true;
        return b[1] == '[' && b[n - 1] == '~' && numberIs(b + 2, n - 3, 13) && n > 3;
    }
    return b[1] == '[' && b[n - 1] == '~' && n > 3 && numberIs(b + 2, n - 3, 21);
}

struct Feed {
    std::array<unsigned char, 64> buffer{};
    int count = 0;
};

// Takes every key the buffer holds now; atEnd: the escape delay ran out.
void decodeAll(Feed& feed, bool atEnd) {
    for (int steps = 0; feed.count > 0; ++steps) {
        if (steps > 64) fault("no progress", feed.buffer.data(), feed.count);
        const bool full = feed.count == static_cast<int>(feed.buffer.size());
        const DecodedKey key = decodeKeyBytes(feed.buffer.data(), feed.count, atEnd || full);
        if (key.kind == KeyBytes::incomplete) {
            if (atEnd || full) fault("unfinished at the end", feed.buffer.data(), feed.count);
            return;
        }
        if (key.length < 1 || key.length > feed.count)
            fault("length outside the bytes", feed.buffer.data(), feed.count);
        if (key.kind == KeyBytes::key) {
            if (key.codeCount < 1 || key.codeCount > 2) fault("code count", feed.buffer.data(), key.length);
            if (key.codeCount == 2 && key.codes[0] != KeyExtended)
                fault("extended key without its prefix", feed.buffer.data(), key.length);
            if (key.codeCount == 2 && (key.codes[1] == KeyF3 || key.codes[1] == KeyF10) &&
                !plainForm(feed.buffer.data(), key.length, key.codes[1]))
                fault("cancel or check key from other bytes", feed.buffer.data(), key.length);
        } else if (key.codeCount != 0) {
            fault("codes without a key", feed.buffer.data(), key.length);
        }
        std::memmove(feed.buffer.data(), feed.buffer.data() + key.length,
                     static_cast<std::size_t>(feed.count - key.length));
        feed.count -= key.length;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    clearDescribedKeys();
    std::uint32_t seed = data[0] * 2654435761u + 1;
    Feed feed;
    std::size_t at = 1;
    while (at < size) {
        seed = seed * 1103515245u + 12345u;
        std::size_t piece = 1 + (seed >> 16) % 9;
        const bool delayRunsOut = (seed >> 28) % 4 == 0;
        while (piece-- > 0 && at < size && feed.count < static_cast<int>(feed.buffer.size()))
            feed.buffer[static_cast<std::size_t>(feed.count++)] = data[at++];
        decodeAll(feed, delayRunsOut);
    }
    decodeAll(feed, true);
    if (feed.count != 0) fault("bytes left after the end", feed.buffer.data(), feed.count);
    return 0;
}
