// SPDX-License-Identifier: MIT
// The item-head parser and the source-line reader.
#include <cstring>

#include "bank_fixture.h"

namespace {

// Checks how a source line is split into an item head and its text. parseHead is tried on single
// lines: it removes the head from the buffer in place and notes group and number in lastHead,
// while a line without a head gives a blank sign and is a continuation. readSourceLine is then run
// over whole files, where it also trims blanks, cuts long lines at 200 characters and joins lines
// that cross a block end.
struct HeadCase {
    const char* line;
    char sign;
    const char* rest;  // the line after the parser
    int group, number; // the last head afterwards (-1: unchanged)
};

class HeadTest : public BankTest, public ::testing::WithParamInterface<HeadCase> {};

TEST_P(HeadTest, SignAndRemainingText) {
    const HeadCase& c = GetParam();
    // No case has this group and number, so a head left untouched shows as 77 and 777.
    assembly.lastHead = LastHead{77, 777};
    char text[sourceLineMax + 1];
    std::strcpy(text, c.line);
    std::int16_t length = static_cast<std::int16_t>(std::strlen(text));
    EXPECT_EQ(parseHead(assembly.lastHead, text, length), c.sign);
    EXPECT_EQ(std::string(text, length), c.rest);
    EXPECT_EQ(text[length], 0);
    EXPECT_EQ(assembly.lastHead.group, c.group < 0 ? 77 : c.group);
    EXPECT_EQ(assembly.lastHead.number, c.number < 0 ? 777 : c.number);
}

// The first two digits are the group and the last three the number: 42987 gives 42 and 987. A line
// with ! is a head too, but leaves lastHead as it was.
INSTANTIATE_TEST_SUITE_P(
    Heads, HeadTest,
    ::testing::Values(
        HeadCase{"01001 + Teksti", '+', "Teksti", 1, 1},
        HeadCase{"42987TP - Teksti", '-', "Teksti", 42, 987},
        HeadCase{"   03004Y\t-Teksti", '-', "Teksti", 3, 4},
        HeadCase{"99000 * Otsikko", '*', "Otsikko", 99, 0},
        HeadCase{"01001 ! Seloste", '!', "Seloste", -1, -1},
        HeadCase{"\t\f01002 \x0b + \t Väli", '+', "Väli", 1, 2},
        HeadCase{"12345 +", '+', "", 12, 345},
        HeadCase{"12345YYPT\f*x", '*', "x", 12, 345}));

// A near miss stays whole: no blank before the sign, six or four digits, a blank before the T, a
// letter Q or an unknown sign. Just the blanks at the front go.
INSTANTIATE_TEST_SUITE_P(
    Continuations, HeadTest,
    ::testing::Values(
        HeadCase{"01001+ Teksti", ' ', "01001+ Teksti", -1, -1},
        HeadCase{"010011 + Teksti", ' ', "010011 + Teksti", -1, -1},
        HeadCase{"01001 T + Teksti", ' ', "01001 T + Teksti", -1, -1},
        HeadCase{"01001 Teksti", ' ', "01001 Teksti", -1, -1},
        HeadCase{"01001Q + Teksti", ' ', "01001Q + Teksti", -1, -1},
        HeadCase{"0100 + Teksti", ' ', "0100 + Teksti", -1, -1},
        HeadCase{"  \t sisennetty rivi", ' ', "sisennetty rivi", -1, -1},
        HeadCase{"01001 = Teksti", ' ', "01001 = Teksti", -1, -1}));

TEST_F(BankTest, SourceLinesAreCutTrimmedAndParsed) {
    const std::string longLine = std::string(150, 'a') + " " + std::string(60, 'b');  // 211
    openContent("01001 + eka  \t \r\n"
                " \t\f\f\r\n"
                "\r\n" +
                longLine + "\r\n"
                "viimeinen");
    ASSERT_EQ(readSourceLine(assembly, dataFile), 0);
    EXPECT_EQ(assembly.source.sign, '+');
    EXPECT_EQ(std::string(assembly.source.text, assembly.source.length), "eka");

    EXPECT_EQ(readSourceLine(assembly, dataFile), 0) << "blanks, tabs and form feeds only: a blank line";
    EXPECT_EQ(assembly.source.length, 0);
    EXPECT_EQ(readSourceLine(assembly, dataFile), 0);
    EXPECT_EQ(assembly.source.length, 0);

    EXPECT_EQ(readSourceLine(assembly, dataFile), 1) << "cut after 200 characters";
    // The 211 characters are cut to 150 a's, the blank and 49 b's.
    EXPECT_EQ(assembly.source.length, 200);
    EXPECT_EQ(assembly.source.sign, ' ');
    EXPECT_EQ(std::string(assembly.source.text), longLine.substr(0, 200));

    EXPECT_EQ(readSourceLine(assembly, dataFile), 0) << "the last line may end at the end marker";
    EXPECT_EQ(std::string(assembly.source.text), "viimeinen");
    EXPECT_EQ(readSourceLine(assembly, dataFile), -1);
    // The end of data has a sign of its own, so it can't be taken for a continuation, whose sign
    // is a blank.
    EXPECT_EQ(assembly.source.sign, '\xFF');
    EXPECT_EQ(assembly.source.length, 0);
}

TEST_F(BankTest, SourceLinesAcrossBlockEndsKeepBytesAndChecksum) {
    // Lines of many lengths, so that line ends, CR LF pairs and cut lines fall on every offset of
    // the 2048-byte blocks; a CR inside a line is dropped too.
    std::string content = "TUNNISTE\r\n";
    std::vector<std::string> expected;
    std::vector<int> cut;
    for (int i = 0; expected.size() < 120; ++i) {
        // 37 and 230 have no common factor, so the 120 lengths are all different; i = 6 gives 222
        // + 1 = 223, a line that is cut.
        const int length = (i * 37) % 230 + 1;
        std::string line;
        for (int k = 0; k < length; ++k) line += static_cast<char>('a' + (i + k) % 26);
        const bool midCr = i % 5 == 0 && length > 3;
        content += midCr ? line.substr(0, 2) + "\r" + line.substr(2) : line;
        content += i % 3 == 0 ? "\n" : "\r\n";
        expected.push_back(line.substr(0, sourceLineMax));
        cut.push_back(length > sourceLineMax ? 1 : 0);
    }
    openContent(content);
    char id[31];
    ASSERT_EQ(readLine(dataFile, id, 30), 8);
    for (std::size_t n = 0; n < expected.size(); ++n) {
        const int r = readSourceLine(assembly, dataFile);
        ASSERT_EQ(r, cut[n]) << n;
        ASSERT_EQ(std::string(assembly.source.text, assembly.source.length), expected[n]) << n;
    }
    // The checksum is judged at the end of data, so this read has to come before the look at the
    // screen.
    EXPECT_EQ(readSourceLine(assembly, dataFile), -1);
    EXPECT_FALSE(screenHas("virallinen")) << "the running checksum matched";
}

}  // namespace
