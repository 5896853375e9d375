// SPDX-License-Identifier: MIT
// Outputs: disk files, devices redirected to files and pipes, and write failures.
#include <sys/stat.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/files.h"
#include "platform/output.h"
#include "support/test_support.h"
#include "support/ui_support.h"

namespace {

// Sends a short code page 437 text through the output layer and compares what arrives byte for
// byte. Several tests use writeThroughOutput for the whole trip, while others call the open, write
// and close steps themselves. KMODULI_ environment variables point devices and drives elsewhere
// and must be set before the open. A failed write is looked for in the result of the close.
const std::string cp437Bytes = "R\x84k\x94\r\n\xB3";  // "Räkö", CR LF, a box line

class OutputTest : public ConsoleTest {
protected:
    TempDir dir;
};

TEST_F(OutputTest, DiskFileGetsTheBytesAndIsReplaced) {
    writeFileBytes("KOE.TXT", "old content that is longer");
    ASSERT_TRUE(writeThroughOutput("KOE.TXT", cp437Bytes));
    EXPECT_EQ(readFileBytes("KOE.TXT"), cp437Bytes);
}

struct DeviceCase {
    const char* device;
    // For PRN the 7 sample bytes become 11, since ä and ö take two bytes each in UTF-8 and the box
    // line three.
    std::string expected;
};

TEST_F(OutputTest, RedirectedDeviceWritesToAFile) {
    const std::vector<DeviceCase> cases = {
        {"LPT1", cp437Bytes}, {"LPT2", cp437Bytes}, {"COM1", cp437Bytes}, {"COM2", cp437Bytes},
        {"PRN", "Räkö\r\n│"},  // the printer gets UTF-8
    };
    for (const DeviceCase& c : cases) {
        SCOPED_TRACE(c.device);
        const std::string target = dir.file(std::string(c.device) + ".out");
        ScopedEnv env(std::string("KMODULI_") + c.device, target);
        ASSERT_TRUE(writeThroughOutput(c.device, cp437Bytes));
        EXPECT_EQ(readFileBytes(target), c.expected);
    }
}

TEST_F(OutputTest, DeviceRedirectedToAPipe) {
    // The leading bar makes the rest a command. The file is read right after the close, so the
    // close has to wait for cat to finish.
    ScopedEnv env("KMODULI_LPT2", "|cat > " + dir.file("piped"));
    ASSERT_TRUE(writeThroughOutput("LPT2", cp437Bytes));
    EXPECT_EQ(readFileBytes(dir.file("piped")), cp437Bytes);
}

TEST_F(OutputTest, MissingCommandCannotBeOpened) {
    ScopedEnv env("KMODULI_PRN", "|kmoduli-no-such-command --print");
    Output out;
    EXPECT_FALSE(openOutput(out, "PRN"));
    EXPECT_EQ(out.kind, OutputClosed);
}

TEST_F(OutputTest, CommandThatFailsMakesTheCloseFail) {
    // The command reads its whole input before it exits, so the writing succeeds and the exit
    // status 3 is what makes the close fail.
    ScopedEnv env("KMODULI_COM1", "|sh -c 'cat > /dev/null; exit 3'");
    EXPECT_FALSE(writeThroughOutput("COM1", cp437Bytes));
}

TEST_F(OutputTest, WriteFailureShowsAtTheClose) {
    // /dev/full opens normally but refuses written data with a disk-full error, which buffering
    // can hold back until the close.
    EXPECT_FALSE(writeThroughOutput("/dev/full", cp437Bytes));
    ScopedEnv env("KMODULI_LPT1", "/dev/full");
    EXPECT_FALSE(writeThroughOutput("LPT1", cp437Bytes));
}

TEST_F(OutputTest, UnwritablePlaceCannotBeOpened) {
    Output out;
    EXPECT_FALSE(openOutput(out, dir.file("no/such/dir/KOE.TXT")));
    ScopedEnv env("KMODULI_LPT1", dir.file("no/such/dir/lpt1"));
    EXPECT_FALSE(openOutput(out, "LPT1"));
}

TEST_F(OutputTest, ConsoleWritesOnTheScreen) {
    ::unsetenv("KMODULI_CON");
    ASSERT_TRUE(writeThroughOutput("CON", "line one\r\nline two"));
    EXPECT_EQ(screenRowTrimmed(1), "line one");
    EXPECT_EQ(screenRowTrimmed(2), "line two");
}

TEST_F(OutputTest, ExclusiveCreationRefusesAnExistingName) {
    Output out;
    ASSERT_TRUE(createOutputExclusive(out, "E0101001"));
    writeOutput(out, "abc", 3);
    EXPECT_TRUE(closeOutput(out));
    // The first close gave the file its name, so the second creation is refused and "abc" stays.
    EXPECT_FALSE(createOutputExclusive(out, "E0101001"));
    EXPECT_EQ(readFileBytes("E0101001"), "abc");
}

TEST_F(OutputTest, FileOnAMappedDriveGoesToItsMountPoint) {
    ::mkdir("diskette", 0755);
    // The tests run inside the temporary directory, so the relative "diskette" and this path are
    // the same place.
    ScopedEnv env("KMODULI_DRIVE_B", dir.file("diskette"));
    ASSERT_TRUE(writeThroughOutput("B:KOE.TXT", cp437Bytes));
    EXPECT_EQ(readFileBytes(dir.file("diskette/KOE.TXT")), cp437Bytes);
    Output out;
    ASSERT_TRUE(createOutputExclusive(out, "B:E0101001"));
    EXPECT_TRUE(closeOutput(out));
    EXPECT_TRUE(ordinaryFileExists("B:E0101001"));
    EXPECT_FALSE(createOutputExclusive(out, "B:E0101001"));
}

TEST_F(OutputTest, ClosedOutputFails) {
    Output out;
    // A fresh Output is closed; writing to it must do no harm, and the close reports the loss.
    writeOutput(out, "x", 1);
    EXPECT_FALSE(closeOutput(out));
}

TEST_F(OutputTest, DeviceNames) {
    // 0 is a valid index, so "not a device" is -1. Names match in upper case.
    EXPECT_EQ(deviceIndex("PRN"), 0);
    EXPECT_EQ(deviceIndex("LPT2"), 2);
    EXPECT_EQ(deviceIndex("CON"), 5);
    EXPECT_EQ(deviceIndex("con"), -1);
    EXPECT_EQ(deviceIndex("LPT3"), -1);
}

}  // namespace
