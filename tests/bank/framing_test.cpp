// SPDX-License-Identifier: MIT
// Reading a data file: the framing with end marker and checksum, blocks of 2048 bytes, plain
// lines, and the not-official report.
#include "bank_fixture.h"

namespace {

// Checks how the data-file reader takes a file apart into content, the end marker 0x1A and two
// checksum bytes, high byte first. A test opens bytes, sealed or built by hand as here, through
// the fixture and reads them with readByte or readLine. The verdict on the framing falls when the
// reader comes to the end of data, so a test must read that far before it looks at the screen, the
// pauses or the exit status. The last test compares the checksum function itself with a plain sum
// of bytes.
std::string withChecksum(const std::string& content, unsigned high, unsigned low) {
    return content + '\x1A' + static_cast<char>(high) + static_cast<char>(low);
}

// Holds the whole file in bytes, framing included; name becomes the suffix of the test's name, so
// it has to be unique in the suite and made of letters, digits and underscores.
struct FramingCase {
    const char* name;
    std::string bytes;
    std::string content;  // what the reader delivers
    bool official;
};

class FramingTest : public BankTest, public ::testing::WithParamInterface<FramingCase> {};

TEST_P(FramingTest, DeliversTheContentAndJudgesTheFraming) {
    const FramingCase& c = GetParam();
    openBytes(c.bytes);
    EXPECT_EQ(readAllBytes(), c.content);
    EXPECT_EQ(readByte(dataFile), -1) << "the end of data stays";
    EXPECT_EQ(screenHas("Tiedosto 'F' ei ole virallinen."), !c.official);
    // Exactly one pause of 3000 goes with the message, although readByte was called again after
    // the end: the verdict is given once per file.
    EXPECT_EQ(g_script.pauses, c.official ? std::vector<int>{} : std::vector<int>{3000});
    EXPECT_FALSE(screenHas("Hanki uusi")) << "that line belongs to officialOnly";
    EXPECT_EQ(dataFile.file, nullptr) << "the file is closed at the end of data";
}

const std::string someContent = "1 rivi\r\n2 rivi\r\n";
const std::string sealedSome = sealDataContent(someContent);
// 181 bytes 0xFF and a "g": the sum from 0x4B4D comes to 0xFFFF, so both checksum bytes are 0xFF.
const std::string allOnes = std::string(181, '\xFF') + "g";
// With the end marker these bytes fill a 2048-byte block exactly, and both checksum bytes fall
// into the next one.
const std::string blockOf2047 = std::string(2047, 'x');
// One byte shorter: 2046 bytes, the marker and the high checksum byte make 2048, so the low byte
// opens the next block.
const std::string blockOf2046 = std::string(2046, 'y');

// Rejected files still deliver their content up to the marker or the end of the file.
// WrongChecksum keeps the high byte and raises the low one by one, the masks undoing the sign
// extension of char. In SummedFromZero the stored sum is 0x0041, the bare value of A, while the
// start value 0x4B4D makes it 0x4B8E.
INSTANTIATE_TEST_SUITE_P(
    Cases, FramingTest,
    ::testing::Values(
        FramingCase{"EmptyContent", sealDataContent(""), "", true},
        FramingCase{"Ordinary", sealedSome, someContent, true},
        FramingCase{"ZeroBytes", "", "", false},
        FramingCase{"NoEndMarker", someContent, someContent, false},
        FramingCase{"NoChecksumBytes", someContent + "\x1A", someContent, false},
        FramingCase{"OneChecksumByte", sealedSome.substr(0, sealedSome.size() - 1), someContent, false},
        FramingCase{"ByteAfterChecksum", sealedSome + "\n", someContent, false},
        FramingCase{"WrongChecksum", withChecksum(someContent, sealedSome[sealedSome.size() - 2] & 0xFF,
                                                  (sealedSome.back() + 1) & 0xFF),
                    someContent, false},
        FramingCase{"SummedFromZero", withChecksum("A", 0, 'A'), "A", false},
        FramingCase{"FFContentAndChecksum", withChecksum(allOnes, 0xFF, 0xFF), allOnes, true},
        FramingCase{"EndMarkerLastOfBlock", sealDataContent(blockOf2047), blockOf2047, true},
        FramingCase{"LowByteInNextBlock", sealDataContent(blockOf2046), blockOf2046, true},
        FramingCase{"ByteAfterInNextBlock", sealDataContent(blockOf2047) + "z", blockOf2047, false},
        FramingCase{"MarkerLastOfBlockNoChecksum", blockOf2047 + "\x1A", blockOf2047, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BankTest, OfficialOnlyEndsTheProgramWithStatus3) {
    openBytes(someContent, true);
    EXPECT_EQ(runUntilEnd([&] { readAllBytes(); }), 3);
    EXPECT_TRUE(screenHas("Tiedosto 'F' ei ole virallinen."));
    EXPECT_TRUE(screenHas("Hanki uusi Vartolasta!"));
    // After the terminal is given back the reason stays on standard error.
    EXPECT_EQ(g_script.endReport,
              "kmoduli: Tiedosto 'F' ei ole virallinen.\nkmoduli: Hanki uusi Vartolasta!\n"
              "kmoduli: F: lopetusmerkki 0x1A puuttuu\nkmoduli: Lisätietoja: kmoduli-data check " +
                  dir.file("F") + "\n");
    // No pause is recorded here, unlike the 3000 of a file opened without the flag.
    EXPECT_TRUE(g_script.pauses.empty());
    EXPECT_EQ(dataFile.file, nullptr);
}

struct ReasonCase {
    const char* what;
    std::string bytes;
    Language language;
    std::string reason;  // the line after "kmoduli: F: "
};

// The screen keeps its two lines for every file that fails; standard error names why, in the
// words the data-file tool's check uses, and the command that tells more.
TEST_F(BankTest, AFileThatFailsItsCheckSaysWhyOnStandardError) {
    const std::string content = "ID\"1.0\r\n01001 + v\r\n";
    std::string changed = sealDataContent(content);
    // Byte 5 is the 0 of 1.0; turning 0x30 into 0x58 after sealing raises the computed sum by 40
    // while the stored one stays as it was.
    changed[5] = 'X';
    const std::uint16_t sum = dataContentChecksum(content);
    char mismatch[120];
    std::snprintf(mismatch, sizeof mismatch, "tarkistussumma ei täsmää (tiedostossa 0x%04X, laskettu 0x%04X)", sum,
                  dataContentChecksum(changed.substr(0, content.size())));
    // The cuts keep the content whole and take away a piece of the framing: size + 2 leaves the
    // marker and the high checksum byte, so just the low byte is missing.
    const ReasonCase cases[] = {
        {"an unsealed source", content, LanguageFinnish, "lopetusmerkki 0x1A puuttuu"},
        {"a changed byte", changed, LanguageFinnish, mismatch},
        {"cut after the end marker", content + "\x1A", LanguageFinnish,
         "tarkistussumma puuttuu lopetusmerkin jäljestä"},
        {"cut inside the checksum", sealDataContent(content).substr(0, content.size() + 2), LanguageFinnish,
         "tarkistussumman alempi tavu puuttuu"},
        {"bytes after the checksum", sealDataContent(content) + "roskaa", LanguageFinnish,
         "tarkistussumman jäljessä on 6 tavua"},
        {"in Swedish", content, LanguageSwedish, "slutmärket 0x1A saknas"},
    };
    for (const ReasonCase& c : cases) {
        SCOPED_TRACE(c.what);
        resetConsole();
        dataFile.language = c.language;
        openBytes(c.bytes, true);
        dataFile.language = c.language;
        EXPECT_EQ(runUntilEnd([&] { readAllBytes(); }), 3);
        const std::string hint = c.language == LanguageFinnish ? "Lisätietoja" : "Mera information";
        const std::string screenLine = c.language == LanguageFinnish ? "Tiedosto 'F' ei ole virallinen."
                                                                    : "Filen 'F' är inte officiell.";
        EXPECT_TRUE(screenHas(screenLine)) << screenText();
        const std::string tail = "kmoduli: F: " + c.reason + "\nkmoduli: " + hint + ": kmoduli-data check " +
                                 dir.file("F") + "\n";
        // Guards the subtraction in the lines below: with a report shorter than tail the unsigned
        // difference would wrap and substr would throw.
        ASSERT_GE(g_script.endReport.size(), tail.size()) << g_script.endReport;
        EXPECT_EQ(g_script.endReport.substr(g_script.endReport.size() - tail.size()), tail);
        EXPECT_EQ(screenText().find(c.reason), std::string::npos) << "the screen keeps its own lines";
    }
}

TEST_F(BankTest, NotOfficialMessageInSwedishAndMagenta) {
    languages.currentLanguage = LanguageSwedish;
    openBytes(someContent);
    const int row = whereY() + 1;  // after the leading CR LF
    readAllBytes();
    EXPECT_EQ(screenRowTrimmed(row), "Filen 'F' är inte officiell.");
    // The low four bits of an attribute are the foreground colour, so the background does not
    // matter here.
    EXPECT_EQ(attrAt(1, row) & 0x0F, LightMagenta);
    EXPECT_EQ(textAttr() & 0x0F, LightGrey) << "back to light grey after the message";
}

TEST_F(BankTest, ContentByteFFIsDeliveredAs255) {
    // A byte 0xFF held in a signed char would be -1, the value that means end of data; the reader
    // has to hand it on as 255.
    openBytes(sealDataContent("\xFF"));
    EXPECT_EQ(readByte(dataFile), 255);
    EXPECT_EQ(readByte(dataFile), -1);
    EXPECT_FALSE(screenHas("virallinen"));
}

TEST_F(BankTest, ReadLineKeepsTheFirstCharactersAndEndsAtLineFeedOrFormFeed) {
    const std::string forty = "1234567890123456789012345678901234567890";
    openBytes(sealDataContent(forty + "\r\nab\fcd\r\r\n\nlast"));
    char buffer[31];
    // The ten characters beyond the limit are read and dropped up to the line feed, so the next
    // call starts at ab.
    EXPECT_EQ(readLine(dataFile, buffer, 30), 30);
    EXPECT_EQ(std::string(buffer), forty.substr(0, 30));
    EXPECT_EQ(readLine(dataFile, buffer, 30), 2);
    EXPECT_EQ(std::string(buffer), "ab");
    EXPECT_EQ(readLine(dataFile, buffer, 30), 2) << "CR is dropped wherever it stands";
    EXPECT_EQ(std::string(buffer), "cd");
    EXPECT_EQ(readLine(dataFile, buffer, 30), 0) << "an empty line";
    EXPECT_EQ(readLine(dataFile, buffer, 30), 4) << "the last line ends at the end marker";
    EXPECT_EQ(std::string(buffer), "last");
    EXPECT_EQ(readLine(dataFile, buffer, 30), -1);
    EXPECT_EQ(readLine(dataFile, buffer, 30), -1) << "after the end marker every read ends at once";
}

TEST_F(BankTest, ClosedEarlyTheReaderGivesEndOfData) {
    openContent("abc\r\ndef\r\n");
    EXPECT_EQ(readByte(dataFile), 'a');
    closeDataFile(dataFile);
    EXPECT_EQ(readByte(dataFile), -1);
    EXPECT_FALSE(screenHas("virallinen")) << "closing early is no failed check";
    EXPECT_EQ(fileAttributes(dir.file("F")) & attrReadOnly, 0) << "only a file read to its end is marked";
}

TEST_F(BankTest, LengthOfTheOpenFile) {
    openContent("abcd");
    // openContent seals what it is given: 4 bytes of content, the marker and two checksum bytes
    // make 7.
    EXPECT_EQ(dataFileLength(dataFile), 7);
    closeDataFile(dataFile);
    EXPECT_LT(dataFileLength(dataFile), 0);
}

}  // namespace

namespace {

// The checksum is the start value plus every byte, mod 65536, however the bytes fall into the
// sum's wide steps: every length around a step of 16 and of 64, from an unaligned start, of bytes
// that carry (0xFF) and of mixed bytes, and a file of a megabyte.
TEST(ChecksumTest, IsTheStartValuePlusEveryByteForEveryLengthAndAlignment) {
    std::string bytes(1100, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i % 7 == 0 ? 0xFF : i * 37);
    for (std::size_t offset : {0u, 1u, 3u}) {
        for (std::size_t length = 0; length <= 1024 + 17; ++length) {
            // The reference adds byte by byte in 16 bits, and the cast to unsigned char keeps 0xFF
            // at 255 instead of -1.
            std::uint16_t expected = checksumInitialValue;
            for (std::size_t i = 0; i < length; ++i)
                expected = static_cast<std::uint16_t>(expected + static_cast<unsigned char>(bytes[offset + i]));
            ASSERT_EQ(dataContentChecksum(std::string_view(bytes).substr(offset, length)), expected)
                << "offset " << offset << ", length " << length;
        }
    }
    // The bytes add up to 267,386,880, which is 4080 times 65536, so the expected value is the
    // start value again.
    const std::string megabyte(1 << 20, '\xFF');
    EXPECT_EQ(dataContentChecksum(megabyte), static_cast<std::uint16_t>(checksumInitialValue + 0xFFu * (1u << 20)));
}

}  // namespace
