// SPDX-License-Identifier: MIT
// kmoduli-data check and show: the verdict and its reasons for each kind of broken framing, the
// exit status over several files, and the content shown as UTF-8.
#include "framing.h"
#include "tool_fixture.h"

namespace {

// Seals small contents, damages the framing in known ways and compares the tool's output and exit
// status exactly. A sealed file is the content, the end marker 0x1A and two checksum bytes, the
// low one last, and each damaged case breaks one or more of these. Files are written under
// relative names and the tool is run on the same names. Its two output streams are checked apart,
// since check reports verdicts on one and show on the other.
const std::string content = "TESTI\"1.0\r\n01001 + V\x84itt\x84m\x84\r\n";

struct VerdictCase {
    const char* name;
    std::string bytes;
    std::string verdict;
};

TEST_F(ToolTest, CheckGivesTheReasonAFileIsNotOfficial) {
    std::string sealed = sealDataContent(content);
    std::string altered = sealed;
    altered[0] = 'X';  // 'T' + 4: the stored sum no longer matches
    char mismatch[96];
    std::snprintf(mismatch, sizeof mismatch,
                  "not official: checksum mismatch (stored 0x%04X, computed 0x%04X)",
                  dataContentChecksum(content), static_cast<unsigned>(dataContentChecksum(content) + 4));
    // The last case skips 14 characters of the mismatch text, the length of "not official: ",
    // because that prefix stands once and further reasons follow after a semicolon. A second 0x1A
    // behind the checksum counts as a surplus byte, not as a new end marker.
    const VerdictCase cases[] = {
        {"sealed", sealed, "official"},
        {"empty content", sealDataContent(""), "official"},
        {"zero bytes", "", "not official: no end marker"},
        {"content only", content, "not official: no end marker"},
        {"no checksum byte", content + "\x1A", "not official: both checksum bytes missing"},
        {"one checksum byte", sealed.substr(0, sealed.size() - 1), "not official: checksum low byte missing"},
        {"two bytes after", sealed + "\r\n", "not official: 2 bytes after the checksum"},
        {"one byte after", sealed + "\x1A", "not official: 1 byte after the checksum"},
        {"altered content", altered, mismatch},
        {"bytes after and a mismatch", altered + "x",
         std::string("not official: 1 byte after the checksum; ") + (mismatch + 14)},
    };
    for (const VerdictCase& c : cases) {
        SCOPED_TRACE(c.name);
        writeFileBytes("F", c.bytes);
        ToolRun check = runToolWords({"check", "F"});
        EXPECT_EQ(check.out, "F: " + c.verdict + "\n");
        EXPECT_EQ(check.status, c.verdict == "official" ? toolSuccess : toolFailure);
    }
}

TEST_F(ToolTest, ChecksumBytesOf0xFFAreOrdinaryValues) {
    // Content whose sum from 0x4B4D comes to 0xFFFF: both checksum bytes are 0xFF.
    std::string filler(0xFFFF - 0x4B4D, '\x01');
    // The filler is 46258 bytes of value 1, each adding 1 to the sum. An 0xFF byte must not be
    // mistaken for the end of the file, as a reader that keeps bytes in a char could do.
    std::string sealed = sealDataContent(filler);
    EXPECT_EQ(sealed.substr(sealed.size() - 2), "\xFF\xFF");
    writeFileBytes("F", sealed);
    EXPECT_EQ(runToolWords({"check", "F"}).out, "F: official\n");
}

TEST_F(ToolTest, CheckOfSeveralFilesFailsWhenAnyIsNotOfficial) {
    writeFileBytes("A", sealDataContent("a"));
    writeFileBytes("B", sealDataContent("b"));
    writeFileBytes("C", "c");
    ToolRun good = runToolWords({"check", "A", "B"});
    EXPECT_EQ(good.status, toolSuccess);
    EXPECT_EQ(good.out, "A: official\nB: official\n");
    // MISSING stands before B on purpose of order: B's verdict shows that an unreadable file does
    // not end the run, though the status is still a failure.
    ToolRun bad = runToolWords({"check", "A", "C", "MISSING", "B"});
    EXPECT_EQ(bad.status, toolFailure);
    // The verdicts are the report; a file that cannot be read is an error, on stderr.
    EXPECT_EQ(bad.out, "A: official\nC: not official: no end marker\nB: official\n");
    EXPECT_EQ(bad.err, "kmoduli-data: cannot read MISSING: No such file or directory\n");
}

TEST_F(ToolTest, ShowPrintsTheContentAsUtf8AndTheVerdictOnStderr) {
    writeFileBytes("F", sealDataContent(content));
    ToolRun show = runToolWords({"show", "F"});
    EXPECT_EQ(show.status, toolSuccess);
    EXPECT_EQ(show.out, "TESTI\"1.0\r\n01001 + Väittämä\r\n");
    // The verdict goes to stderr, so redirecting the standard output gives the content alone.
    EXPECT_EQ(show.err, "F: official\n");
}

TEST_F(ToolTest, ShowOfAFileNotOfficialStillShowsItsContent) {
    // The three bytes are Ä, Ö and Å in code page 437. The two extra bytes come after the
    // checksum, so they change the verdict and the status but do not appear in the content shown.
    writeFileBytes("F", sealDataContent("\x8E\x99\x8F") + "!!");
    ToolRun show = runToolWords({"show", "F"});
    EXPECT_EQ(show.status, toolFailure);
    EXPECT_EQ(show.out, "ÄÖÅ");
    EXPECT_EQ(show.err, "F: not official: 2 bytes after the checksum\n");
    ToolRun missing = runToolWords({"show", "MISSING"});
    EXPECT_EQ(missing.status, toolFailure);
    EXPECT_EQ(missing.out, "");
}

}  // namespace
