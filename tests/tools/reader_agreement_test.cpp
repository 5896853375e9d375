// SPDX-License-Identifier: MIT
// A file sealed by kmoduli-data is official to the program's own reader, which delivers its
// content byte for byte; a byte changed after sealing ends the program as not official.
#include "bank/bank.h"
#include "bank/data_file.h"
#include "framing.h"
#include "platform/files.h"
#include "tool_fixture.h"

namespace {

class SealedFileReadTest : public ToolTest {
protected:
    void SetUp() override {
        ToolTest::SetUp();
        languages.currentLanguage = LanguageFinnish;
        settings.dataLocations = {DataLocation{"", dir.path + "/"}, DataLocation{"", dir.path + "/"}};
    }
    // Every byte the reader delivers until the end of data.
    std::string readThroughReader(const char* name, int& status) {
        std::string delivered;
        status = runUntilEnd([&] {
            DataFileState dataFile;
            EXPECT_EQ(openDataFile(language, dataFile, settings, name, true), 0);
            for (int c = readByte(dataFile); c >= 0; c = readByte(dataFile)) delivered += static_cast<char>(c);
        });
        return delivered;
    }
};

TEST_F(SealedFileReadTest, SealedFileIsOfficialToTheReaderAndMarkedReadOnly) {
    // More than one 2048-byte block, letters of code page 437's upper half, and a 0xFF byte.
    std::string source = "TESTI\"1.0\n";
    for (int i = 0; i < 300; ++i) source += "01001 + Hätä ÅÖ \u00A0\n";
    writeFileBytes("in.txt", source);
    ASSERT_EQ(runToolWords({"seal", "in.txt", "OUT"}).status, toolSuccess);
    int status = 0;
    std::string delivered = readThroughReader("OUT", status);
    EXPECT_EQ(status, -1) << "the reader ended the program";
    EXPECT_EQ(delivered, toCp437(source));
    EXPECT_EQ(fileAttributes(dir.file("OUT")) & attrReadOnly, attrReadOnly);
}

TEST_F(SealedFileReadTest, ByteChangedAfterSealingEndsTheProgram) {
    writeFileBytes("in.txt", "TESTI\n01001 + Väite\n");
    ASSERT_EQ(runToolWords({"seal", "in.txt", "OUT"}).status, toolSuccess);
    std::string sealed = readFileBytes("OUT");
    sealed[1] = 'F';
    writeFileBytes("OUT", sealed);
    int status = 0;
    readThroughReader("OUT", status);
    EXPECT_EQ(status, 3);
    EXPECT_EQ(runToolWords({"check", "OUT"}).status, toolFailure);
}

}  // namespace
