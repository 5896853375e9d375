// SPDX-License-Identifier: MIT
// Files: the read-only attribute, existence in the current directory, drive mapping, raw reading
// and temporary names.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <regex>
#include <string>

#include "platform/files.h"
#include "support/test_support.h"
#include "support/ui_support.h"

namespace {

// Checks the layer that maps drive-style names and attributes onto the host's files. A
// KMODULI_DRIVE_ variable gives a drive letter its mount point, hostPath turns a drive name into a
// host path, and splitDrive goes the other way. openForReading accepts such names too and yields a
// stream only for regular files. The tests use relative names, so they depend on the temporary
// directory being the current one, and a test that leaves it changes back.
class FilesTest : public ConsoleTest {
protected:
    TempDir dir;
};

TEST_F(FilesTest, ReadOnlyAttributeIsTheLackOfWritePermission) {
    writeFileBytes("RASOS", "data");
    ::chmod("RASOS", 0664);
    EXPECT_EQ(fileAttributes("RASOS"), 0);
    setReadOnly("RASOS");
    EXPECT_EQ(fileAttributes("RASOS") & attrReadOnly, attrReadOnly);
    struct stat st {};
    ASSERT_EQ(::stat("RASOS", &st), 0);
    // Only the write bits are cleared: 0664 becomes 0444.
    EXPECT_EQ(st.st_mode & 0777, 0444u);  // the read bits stay
    ::chmod("RASOS", 0400);
    EXPECT_EQ(fileAttributes("RASOS"), attrReadOnly);
    ::chmod("RASOS", 0420);  // a group write bit is enough to make it writable
    EXPECT_EQ(fileAttributes("RASOS"), 0);
}

TEST_F(FilesTest, MissingFileHasNoAttributesAndSettingThemIsSilent) {
    // A missing file gives -1 and a writable one 0. Test for -1 before masking, since -1 has all
    // bits set and would pass for read-only.
    EXPECT_EQ(fileAttributes("MISSING"), -1);
    setReadOnly("MISSING");
    EXPECT_EQ(fileAttributes("MISSING"), -1);
}

TEST_F(FilesTest, OrdinaryFilesOnlyInTheCurrentDirectory) {
    writeFileBytes("KOE.TXT", "x");
    ::mkdir("SUB", 0755);
    writeFileBytes("SUB/INNER.TXT", "x");
    writeFileBytes("LOCKED.TXT", "x");
    setReadOnly("LOCKED.TXT");
    EXPECT_TRUE(ordinaryFileExists("KOE.TXT"));
    EXPECT_TRUE(ordinaryFileExists("LOCKED.TXT"));
    EXPECT_FALSE(ordinaryFileExists("SUB"));
    EXPECT_FALSE(ordinaryFileExists("INNER.TXT"));
    EXPECT_FALSE(ordinaryFileExists("koe.txt"));  // names are compared exactly
    EXPECT_FALSE(ordinaryFileExists("MISSING"));
}

TEST_F(FilesTest, DriveLetterStandsForItsMountPoint) {
    ::mkdir("diskette", 0755);
    const std::string mount = dir.file("diskette");
    // The variable is set with a trailing slash, but the mount point comes back without it, so
    // joined paths get a single slash.
    ScopedEnv env("KMODULI_DRIVE_A", mount + "/");
    EXPECT_EQ(driveMountPoint('a'), mount);
    EXPECT_EQ(driveMountPoint('B'), "");
    // The current directory lies outside the mount, so a name without a slash behind the colon
    // falls to the drive's root.
    EXPECT_EQ(hostPath("A:RASOS"), mount + "/RASOS");
    EXPECT_EQ(hostPath("a:/SUB/RASOS"), mount + "/SUB/RASOS");
    EXPECT_EQ(hostPath("B:RASOS"), "B:RASOS");  // an unmapped drive stays as written
    EXPECT_EQ(hostPath("RASOS"), "RASOS");

    std::string drive, rest;
    EXPECT_TRUE(splitDrive(mount + "/sub", drive, rest));
    EXPECT_EQ(drive, "A:");
    // The rest starts and ends with a slash, even for the mount point itself, where it is just
    // "/".
    EXPECT_EQ(rest, "/sub/");
    EXPECT_TRUE(splitDrive(mount, drive, rest));
    EXPECT_EQ(rest, "/");
    // The mount point is a textual prefix of this path but not a parent directory: a match has to
    // end at a slash.
    EXPECT_FALSE(splitDrive(mount + "2/sub", drive, rest));
    EXPECT_FALSE(splitDrive(dir.path, drive, rest));
}

TEST_F(FilesTest, RelativeNameOnADriveUsesItsCurrentDirectory) {
    ::mkdir("diskette", 0755);
    ::mkdir("diskette/work", 0755);
    const std::string mount = dir.file("diskette");
    ScopedEnv env("KMODULI_DRIVE_A", mount);
    EXPECT_EQ(currentDirectoryOfDrive('A'), "/");
    ASSERT_EQ(::chdir("diskette/work"), 0);
    EXPECT_EQ(currentDirectoryOfDrive('A'), "/work/");
    EXPECT_EQ(hostPath("A:RASOS"), mount + "/work/RASOS");
    // Written by its plain name in the current directory and opened through the drive letter, so
    // the 15 bytes prove that both names reach one file.
    writeFileBytes("RASOS", "on the diskette");
    FILE* file = openForReading("A:RASOS");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(openFileLength(file), 15);
    std::fclose(file);
    ASSERT_EQ(::chdir(dir.path.c_str()), 0);
}

TEST_F(FilesTest, ReadingRawBytes) {
    // The explicit length keeps the zero byte, since a plain literal would end there after four
    // characters. CR LF must not be translated, and 0x1A must not end the reading.
    const std::string bytes = std::string("a\r\nb\0\x1a", 6);
    writeFileBytes("RAW", bytes);
    FILE* file = openForReading("RAW");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(openFileLength(file), 6);
    char buffer[16];
    EXPECT_EQ(std::fread(buffer, 1, sizeof buffer, file), 6u);
    EXPECT_EQ(std::string(buffer, 6), bytes);
    std::fclose(file);
    EXPECT_EQ(openForReading("MISSING"), nullptr);
    ::mkdir("DIR", 0755);
    EXPECT_EQ(openForReading("DIR"), nullptr);
    EXPECT_LT(openFileLength(nullptr), 0);
}

// Only a regular file is read; anything else is refused at once, a FIFO without a writer too.
TEST_F(FilesTest, OnlyRegularFilesAreOpenedForReading) {
    ASSERT_EQ(::mkfifo("FIFO", 0644), 0);
    ::mkdir("DIR", 0755);
    // A link is judged by its target: this one leads to a character device and is refused, while
    // LINK leads to a regular file and opens.
    ASSERT_EQ(::symlink("/dev/zero", "DEVICE"), 0);
    writeFileBytes("REAL", "bytes");
    ASSERT_EQ(::symlink("REAL", "LINK"), 0);
    ::alarm(20);  // an open that waits for the FIFO's writer ends the test binary
    for (const char* name : {"FIFO", "DIR", "DEVICE"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(openForReading(name), nullptr);
    }
    ::alarm(0);
    FILE* file = openForReading("LINK");  // a link to a regular file is that file
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(openFileLength(file), 5);
    std::fclose(file);
}

TEST_F(FilesTest, TemporaryNameIsFreeAndHasTheForm) {
    const std::string first = temporaryName();
    EXPECT_TRUE(std::regex_match(first, std::regex(R"(TMP[0-9]+\.\$\$\$)"))) << first;
    // temporaryName only picks a name and creates nothing. It is the caller's file that makes the
    // name taken, so two calls without a write between them need not differ.
    writeFileBytes(first, "taken");
    const std::string second = temporaryName();
    EXPECT_NE(second, first);
    EXPECT_TRUE(std::regex_match(second, std::regex(R"(TMP[0-9]+\.\$\$\$)"))) << second;
    EXPECT_FALSE(ordinaryFileExists(second));
}

TEST_F(FilesTest, CurrentDirectoryEndsInASlash) {
    std::string cwd = currentDirectory();
    ASSERT_FALSE(cwd.empty());
    EXPECT_EQ(cwd.back(), '/');
    EXPECT_EQ(cwd, dir.path + "/");
}

}  // namespace
