// SPDX-License-Identifier: MIT
// The code page 437 table in both directions, the UTF-8 decoder and the run-time conversions.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "text/cp437.h"

namespace {

// Every glyph of code page 437 as the screen shows it, sixteen bytes a row (0x00 and 0x20 are
// blanks, 0xFF the no-break space). Written out here, not taken from the program's table.
constexpr std::array<const char*, 16> glyphRows = {
    " ☺☻♥♦♣♠•◘○◙♂♀♪♫☼",  // 00
    "►◄↕‼¶§▬↨↑↓→←∟↔▲▼",  // 10
    " !\"#$%&'()*+,-./",  // 20
    "0123456789:;<=>?",  // 30
    "@ABCDEFGHIJKLMNO",  // 40
    "PQRSTUVWXYZ[\\]^_",  // 50
    "`abcdefghijklmno",  // 60
    "pqrstuvwxyz{|}~⌂",  // 70
    "ÇüéâäàåçêëèïîìÄÅ",  // 80
    "ÉæÆôöòûùÿÖÜ¢£¥₧ƒ",  // 90
    "áíóúñÑªº¿⌐¬½¼¡«»",  // A0
    "░▒▓│┤╡╢╖╕╣║╗╝╜╛┐",  // B0
    "└┴┬├─┼╞╟╚╔╩╦╠═╬╧",  // C0
    "╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀",  // D0
    "αßΓπΣσµτΦΘΩδ∞φε∩",  // E0
    "≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0",  // F0
};

std::string allBytes() {
    std::string bytes;
    // The counter is an int because an 8-bit one would wrap before reaching 256. Byte 0 comes
    // first, so the string must be handled by its size and not as a C string.
    for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
    return bytes;
}

TEST(Cp437Table, EveryByteShowsItsGlyph) {
    for (int row = 0; row < 16; ++row) {
        std::string expected = glyphRows[row];
        std::string shown;
        // Row 8 covers bytes 128 to 143. Comparing sixteen glyphs as one string makes a failure
        // name the row where the table is wrong.
        for (int b = row * 16; b < row * 16 + 16; ++b) appendUtf8(shown, cp437Glyphs[b]);
        EXPECT_EQ(shown, expected) << "bytes " << std::hex << row * 16 << "-" << row * 16 + 15;
    }
}

TEST(Cp437Table, EveryGlyphOfTheHighHalfFindsItsByte) {
    for (int row = 8; row < 16; ++row) {
        const std::string utf8 = glyphRows[row];
        // The offset moves by the length of each glyph, two or three bytes, so it cannot be worked
        // out from b. The check inside the loop stops at a row with too few glyphs, and the one
        // after it catches a row with too many.
        std::size_t i = 0;
        for (int b = row * 16; b < row * 16 + 16; ++b) {
            ASSERT_LT(i, utf8.size());
            EXPECT_EQ(unicodeToCp437(decodeUtf8(utf8.data(), utf8.size(), i)), b) << "byte " << b;
        }
        EXPECT_EQ(i, utf8.size());
    }
}

// U+00C3 is the telling case: 0xC3 is a byte of the code page, but it stands for ├, so a
// conversion that passed small values straight through would fail here.
TEST(Cp437Table, LowHalfStandsForItselfAndOtherCharactersHaveNoByte) {
    for (char32_t c = 0; c < 0x80; ++c) EXPECT_EQ(unicodeToCp437(c), static_cast<int>(c));
    // The screen glyphs of control codes are not typed text; neither is a character 437 lacks.
    for (char32_t c : {char32_t(0x263A), char32_t(0x20AC), char32_t(0x00C3), char32_t(0x1F600)})
        EXPECT_EQ(unicodeToCp437(c), -1) << std::hex << static_cast<unsigned>(c);
}

TEST(Cp437Conversion, AllBytesRoundTripThroughUtf8) {
    const std::string bytes = allBytes();
    const std::string utf8 = cp437ToUtf8(bytes);
    // Bytes below 0x80 pass as themselves (documents keep CR, LF and FF), the high half as glyphs.
    EXPECT_EQ(utf8.substr(0, 128), bytes.substr(0, 128));
    // The low half takes one byte of UTF-8 per character, so the glyphs of the high half start
    // exactly at offset 128.
    std::string highGlyphs;
    for (int row = 8; row < 16; ++row) highGlyphs += glyphRows[row];
    EXPECT_EQ(utf8.substr(128), highGlyphs);
    std::string back;
    // 99 is a marker value: it must still be there afterwards, which shows that a successful
    // conversion leaves the offset untouched.
    std::size_t bad = 99;
    ASSERT_TRUE(utf8ToCp437(utf8, back, bad));
    EXPECT_EQ(back, bytes);
    EXPECT_EQ(bad, 99u) << "no offset is reported for a good text";
}

TEST(Cp437Conversion, UnconvertibleTextReportsItsOffset) {
    struct Case {
        const char* utf8;
        std::size_t badOffset;
    };
    // Offsets count bytes of the UTF-8 input, not characters. In the second case "ä" fills bytes 0
    // and 1, so the cut-off lead byte is reported at 2 although it is the second character.
    for (const Case& c : {Case{"ab€", 2}, Case{"ä\xC3", 2}, Case{"\x80x", 0}, Case{"ok😀", 2}}) {
        std::string out;
        std::size_t bad = 99;
        EXPECT_FALSE(utf8ToCp437(c.utf8, out, bad)) << c.utf8;
        EXPECT_EQ(bad, c.badOffset) << c.utf8;
    }
}

TEST(Cp437Literal, ProgramTextsBecomeCodePageBytes) {
    // The expected literal is split after \x86 because a hex escape takes in every hex digit that
    // follows, and the "e" of "ende" is one.
    EXPECT_STREQ("Nästa │ Föregående"_cp, "N\x84sta \xB3 F\x94reg\x86" "ende");
    // "Hätä" is six bytes of UTF-8 but four in the code page; the length counts the converted
    // bytes without the terminator.
    EXPECT_EQ(Cp437Literal<"Hätä">::length, 4u);
    EXPECT_STREQ("É é"_cp, "\x90 \x82");
}

// One decoded sequence: the character (0xFFFFFFFF when malformed) and how far the reader moved.
struct Decoded {
    char32_t c;
    std::size_t advance;
    bool operator==(const Decoded&) const = default;
};

// Reading starts at offset 0, so the offset left behind is also the number of bytes consumed.
Decoded decodeFirst(std::string_view s) {
    std::size_t i = 0;
    char32_t c = decodeUtf8(s.data(), s.size(), i);
    return {c, i};
}

constexpr char32_t malformed = 0xFFFFFFFFu;

// The cases fix how far the reader moves over bad input. A byte that cannot start a sequence, or a
// sequence cut short by the end of the text, costs one byte. When a later byte is not a
// continuation, the reader stops in front of it: E2 94 41 moves by 2, so the "A" is still read as
// a character of its own.
TEST(Utf8Decoder, DecodesEachLengthAndRejectsMalformedSequences) {
    struct Case {
        const char* name;
        std::string_view bytes;
        Decoded expected;
    };
    // The views are made from C strings and end at the first zero byte, so a case containing one
    // would be silently shortened.
    const Case cases[] = {
        {"one byte", "A", {U'A', 1}},
        {"two bytes", "\xC3\xA4", {0xE4, 2}},                 // ä
        {"two bytes, highest", "\xDF\xBF", {0x7FF, 2}},
        {"three bytes", "\xE2\x94\x82", {0x2502, 3}},         // │
        {"three bytes, highest", "\xEF\xBF\xBD", {0xFFFD, 3}},
        {"four bytes", "\xF0\x9F\x98\x80", {0x1F600, 4}},     // 😀
        {"four bytes, highest", "\xF4\x8F\xBF\xBF", {0x10FFFF, 4}},
        {"lone continuation byte", "\x80" "A", {malformed, 1}},
        {"byte that starts nothing", "\xFF" "A", {malformed, 1}},
        {"five-byte lead", "\xF8\x88\x80\x80\x80", {malformed, 1}},
        {"two-byte lead at the end", "\xC3", {malformed, 1}},
        {"three-byte sequence cut short", "\xE2\x94", {malformed, 1}},
        {"four-byte sequence cut short", "\xF0\x9F\x98", {malformed, 1}},
        {"second byte not a continuation", "\xC3" "A", {malformed, 1}},
        {"third byte not a continuation", "\xE2\x94" "A", {malformed, 2}},
        {"fourth byte not a continuation", "\xF0\x9F\x98" "A", {malformed, 3}},
    };
    for (const Case& c : cases) EXPECT_EQ(decodeFirst(c.bytes), c.expected) << c.name;
}

TEST(Utf8Decoder, ResumesAfterAMalformedSequence) {
    // The first call leaves the offset at 2, the second reads the "A" there, and the third goes
    // from 3 to 7, the end of the text.
    const std::string_view s = "\xE2\x94" "A\xF0\x9F\x98\x80";
    std::size_t i = 0;
    EXPECT_EQ(decodeUtf8(s.data(), s.size(), i), malformed);
    EXPECT_EQ(decodeUtf8(s.data(), s.size(), i), U'A');
    EXPECT_EQ(decodeUtf8(s.data(), s.size(), i), char32_t(0x1F600));
    EXPECT_EQ(i, s.size());
}

TEST(Utf8Encoder, WritesEachLength) {
    for (const auto& [c, utf8] : std::array<std::pair<char32_t, std::string_view>, 4>{{
             {U'A', "A"}, {0xE4, "\xC3\xA4"}, {0x2502, "\xE2\x94\x82"}, {0x1F600, "\xF0\x9F\x98\x80"}}}) {
        // Starting from "<" shows that the encoder appends to the string and does not replace what
        // it holds.
        std::string out = "<";
        appendUtf8(out, c);
        EXPECT_EQ(out, "<" + std::string(utf8)) << std::hex << static_cast<unsigned>(c);
    }
}

}  // namespace
