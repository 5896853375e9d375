// SPDX-License-Identifier: MIT
// Finding a data file in the data locations, the diskette prompt on a mapped drive, the read-only
// marking and the write-protect probe.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "bank/bank.h"
#include "bank_fixture.h"

namespace {

class LocationTest : public BankTest {
protected:
    std::string elsewhere;  // a directory that is neither the data directory nor the current one
    std::string floppy;     // the mount point of drive A

    void SetUp() override {
        BankTest::SetUp();
        elsewhere = dir.file("elsewhere");
        floppy = dir.file("floppy");
        std::filesystem::create_directories(elsewhere);
        std::filesystem::create_directories(floppy + "/sub");
        ::unsetenv("KMODULI_DRIVE_A");
        ::unsetenv("KMODULI_DRIVE_B");
    }
    void TearDown() override {
        ::unsetenv("KMODULI_DRIVE_A");
        ::unsetenv("KMODULI_DRIVE_B");
        BankTest::TearDown();
    }
    // Entry 0 on drive A: in /sub/ (which lacks the file), entry 1 the current directory.
    void useFloppyLocation() {
        ::setenv("KMODULI_DRIVE_A", floppy.c_str(), 1);
        settings.dataLocations[0] = DataLocation{"A:", "/sub/"};
        settings.dataLocations[1] = DataLocation{"", ""};
        settings.firstDataLocation = 0;
    }
};

TEST_F(LocationTest, ProgramDirectoryComesFirst) {
    writeSealedFile(elsewhere + "/RASOS", "OMA\r\n");
    writeSealedFile(dir.file("RASOS"), "NYKYINEN\r\n");
    settings.dataLocations[0] = DataLocation{"", elsewhere};  // without a trailing slash
    ASSERT_EQ(openDataFile(language, dataFile, settings, "RASOS", true), 0);
    EXPECT_EQ(dataFile.path, elsewhere + "/RASOS");
    char line[31];
    readLine(dataFile, line, 30);
    EXPECT_STREQ(line, "OMA");
}

TEST_F(LocationTest, FileOnlyInTheCurrentDirectoryOpensFromEntry1) {
    writeSealedFile(dir.file("RAMAA"), "X\r\n");
    settings.dataLocations[0] = DataLocation{"", elsewhere + "/"};
    ASSERT_EQ(openDataFile(language, dataFile, settings, "RAMAA", true), 0);
    EXPECT_EQ(dataFile.path, "RAMAA");
    EXPECT_EQ(dataFile.name, "RAMAA");
}

TEST_F(LocationTest, FirstLocationOneSkipsEntry0InTheFirstPass) {
    writeSealedFile(elsewhere + "/RALII", "X\r\n");
    settings.dataLocations[0] = DataLocation{"", elsewhere + "/"};
    settings.firstDataLocation = 1;
    EXPECT_EQ(openDataFile(language, dataFile, settings, "RALII", true), -1);
}

TEST_F(LocationTest, MissingWithoutDrivesGivesMinusOneAtOnce) {
    EXPECT_EQ(openDataFile(language, dataFile, settings, "RASOS", true), -1);
    EXPECT_EQ(g_script.tones, 0);
    EXPECT_EQ(screenText().find_first_not_of("\n "), std::string::npos) << "nothing is printed";
}

TEST_F(LocationTest, LongDirectoryNamesAreKept) {
    std::string deep = elsewhere + "/" + std::string(70, 'd') + "/Mixed_Case";
    std::filesystem::create_directories(deep);
    writeSealedFile(deep + "/RABES", "X\r\n");
    settings.dataLocations[0] = DataLocation{"", deep + "/"};
    ASSERT_EQ(openDataFile(language, dataFile, settings, "RABES", true), 0);
    EXPECT_EQ(dataFile.path, deep + "/RABES");
}

// A bank copied from another system with lower-case names still loads, and the file that was
// found is the one marked read-only.
TEST_F(LocationTest, DataFileIsFoundWhateverTheCaseOfItsName) {
    for (const char* onDisk : {"rasos", "Rasos", "rAsOs"}) {
        SCOPED_TRACE(onDisk);
        std::filesystem::remove_all(elsewhere);
        std::filesystem::create_directories(elsewhere);
        writeSealedFile(elsewhere + "/" + onDisk, "OMA\r\n");
        settings.dataLocations[0] = DataLocation{"", elsewhere + "/"};
        ASSERT_EQ(openDataFile(language, dataFile, settings, "RASOS", true), 0);
        EXPECT_EQ(dataFile.path, elsewhere + "/" + onDisk);
        EXPECT_EQ(dataFile.name, "RASOS");
        readAllBytes();
        EXPECT_EQ(fileAttributes(elsewhere + "/" + onDisk) & attrReadOnly, attrReadOnly);
    }
}

// Two files that fit one name in the program's directory are named and passed over; the search
// goes on in the current directory.
TEST_F(LocationTest, ClashingNamesAreReportedAndPassedOver) {
    writeSealedFile(elsewhere + "/rasos", "PIENI\r\n");
    writeSealedFile(elsewhere + "/Rasos", "ISO\r\n");
    settings.dataLocations[0] = DataLocation{"", elsewhere + "/"};
    EXPECT_EQ(openDataFile(language, dataFile, settings, "RASOS", true), -1);
    EXPECT_EQ(screenRowTrimmed(1), "Nimeä vastaa kaksi tiedostoa: 'Rasos' ja 'rasos'");
    EXPECT_EQ(attrAt(1, 1), 0x0D);
    writeSealedFile(dir.file("RASOS"), "NYKYINEN\r\n");
    ASSERT_EQ(openDataFile(language, dataFile, settings, "RASOS", true), 0);
    EXPECT_EQ(dataFile.path, "RASOS");
}

// The upper-case name itself beside one in another case (RAMAA and ramaa): both are named and
// neither is used, the same as any other two that fit.
TEST_F(LocationTest, TheUpperCaseNameBesideAnotherIsAClashToo) {
    writeSealedFile(elsewhere + "/RAMAA", "ISO\r\n");
    writeSealedFile(elsewhere + "/ramaa", "PIENI\r\n");
    settings.dataLocations[0] = DataLocation{"", elsewhere + "/"};
    settings.firstDataLocation = 0;
    EXPECT_EQ(openDataFile(language, dataFile, settings, "RAMAA", true), -1);
    EXPECT_EQ(screenRowTrimmed(1), "Nimeä vastaa kaksi tiedostoa: 'RAMAA' ja 'ramaa'");
    EXPECT_EQ(attrAt(1, 1), 0x0D);
}

// Only a regular file is opened: a FIFO (which would wait for a writer), a directory or a device
// in the program's directory is passed over at once.
TEST_F(LocationTest, NotARegularFileIsPassedOverWithoutWaiting) {
    ASSERT_EQ(::mkfifo((elsewhere + "/RASOS").c_str(), 0644), 0);
    std::filesystem::create_directories(elsewhere + "/RAMAA");
    ASSERT_EQ(::symlink("/dev/zero", (elsewhere + "/RALII").c_str()), 0);
    writeSealedFile(dir.file("RALII"), "NYKYINEN\r\n");
    settings.dataLocations[0] = DataLocation{"", elsewhere + "/"};
    ::alarm(20);  // an open that waits on the FIFO ends the test binary
    EXPECT_EQ(openDataFile(language, dataFile, settings, "RASOS", true), -1);
    EXPECT_EQ(openDataFile(language, dataFile, settings, "RAMAA", true), -1);
    ASSERT_EQ(openDataFile(language, dataFile, settings, "RALII", true), 0);
    ::alarm(0);
    EXPECT_EQ(dataFile.path, "RALII");
}

TEST_F(LocationTest, DisketteOnAMappedDriveIsAskedFor) {
    writeSealedFile(floppy + "/RASOS", "LEVYKE\r\n");
    useFloppyLocation();
    recordKeyMoments();
    scriptKeys("\r");
    ASSERT_EQ(openDataFile(language, dataFile, settings, "RASOS", true), 0);
    EXPECT_EQ(dataFile.path, "A:/RASOS");
    const KeyMoment& asked = momentAtKey(0);
    EXPECT_EQ(momentRow(asked, 2), "Aseta levy-yksikköön A: levyke, jolla on tiedosto RASOS");
    EXPECT_EQ(momentRow(asked, 25), "                Enter  Levyke asetettu │ Esc  Levykettä ei löydy");
    EXPECT_EQ(g_script.tones, 1);
    EXPECT_EQ(screenRowTrimmed(2), "") << "the prompt line is erased";
    EXPECT_EQ(screenRowTrimmed(25), "") << "the hint is taken back";
    char line[31];
    readLine(dataFile, line, 30);
    EXPECT_STREQ(line, "LEVYKE");
}

TEST_F(LocationTest, DisketteStillMissingIsAskedAgainUntilEsc) {
    useFloppyLocation();
    languages.currentLanguage = LanguageSwedish;
    recordKeyMoments();
    scriptExtended(KeyF1);  // an extended key counts as "the diskette is in"
    scriptKeys("\x1b");
    EXPECT_EQ(openDataFile(language, dataFile, settings, "RAPAN", true), -1);
    EXPECT_EQ(keyMoments().size(), 3u) << "F1 (two codes), then Esc at the second prompt";
    EXPECT_EQ(momentRow(momentAtKey(2), 2), "Lägg i diskettenhet A: den diskett, som innehåller filen RAPAN");
    EXPECT_EQ(g_script.tones, 2);
    EXPECT_EQ(screenText().find("RAPAN"), std::string::npos) << "Esc clears the window";
}

TEST_F(LocationTest, DisketteLocationIsTriedFirstWithoutPrompt) {
    writeSealedFile(floppy + "/sub/RASOS", "ALI\r\n");
    useFloppyLocation();
    ASSERT_EQ(openDataFile(language, dataFile, settings, "RASOS", true), 0);
    EXPECT_EQ(dataFile.path, "A:/sub/RASOS");
    EXPECT_EQ(g_script.tones, 0);
}

TEST_F(LocationTest, FileReadToItsEndBecomesReadOnly) {
    writeSealedFile(dir.file("RASOS"), "X\r\n");
    ASSERT_EQ(openDataFile(language, dataFile, settings, "RASOS", true), 0);
    EXPECT_EQ(fileAttributes(dir.file("RASOS")) & attrReadOnly, 0);
    readAllBytes();
    EXPECT_EQ(fileAttributes(dir.file("RASOS")) & attrReadOnly, attrReadOnly);
}

TEST_F(LocationTest, NotOfficialFileIsMarkedAllTheSameButOneWithoutEndMarkerIsNot) {
    writeFileBytes(dir.file("BAD"), "X\x1A\x00\x00");
    writeFileBytes(dir.file("OPEN"), "X");
    ASSERT_EQ(openDataFile(language, dataFile, settings, "BAD", false), 0);
    readAllBytes();
    ASSERT_EQ(openDataFile(language, dataFile, settings, "OPEN", false), 0);
    readAllBytes();
    EXPECT_EQ(fileAttributes(dir.file("BAD")) & attrReadOnly, attrReadOnly);
    EXPECT_EQ(fileAttributes(dir.file("OPEN")) & attrReadOnly, 0);
}

TEST_F(LocationTest, AlreadyReadOnlyFileIsReadAndLeftAlone) {
    writeSealedFile(dir.file("RASOS"), "X\r\n");
    ::chmod(dir.file("RASOS").c_str(), 0440);
    ASSERT_EQ(openDataFile(language, dataFile, settings, "RASOS", true), 0);
    EXPECT_EQ(readAllBytes(), "X\r\n");
    struct stat st {};
    ::stat(dir.file("RASOS").c_str(), &st);
    EXPECT_EQ(st.st_mode & 07777, 0440u);
}

TEST_F(LocationTest, ProbeBits) {
    EXPECT_EQ(probeWriteProtect('C', true), 1);
    EXPECT_EQ(probeWriteProtect('A', true), 2) << "no mount point: the drive cannot be read";
    ::setenv("KMODULI_DRIVE_B", floppy.c_str(), 1);
    EXPECT_EQ(probeWriteProtect('B', true), 0) << "a writable mount point";
    EXPECT_EQ(probeWriteProtect('b', false), 0);
}

// A read-only filesystem mounted somewhere in this machine, or "" when there is none.
std::string readOnlyMount() {
    std::ifstream mounts("/proc/self/mounts");
    std::string device, point, type, options, rest;
    while (mounts >> device >> point >> type >> options && std::getline(mounts, rest)) {
        if ((options == "ro" || options.rfind("ro,", 0) == 0) && std::filesystem::is_directory(point) &&
            access(point.c_str(), R_OK | X_OK) == 0)
            return point;
    }
    return "";
}

TEST_F(LocationTest, ReadOnlyFilesystemOnAMappedDriveIsWriteProtected) {
    const std::string mount = readOnlyMount();
    if (mount.empty()) GTEST_SKIP() << "no read-only filesystem mounted here";
    ::setenv("KMODULI_DRIVE_A", mount.c_str(), 1);
    EXPECT_EQ(probeWriteProtect('A', true), 4);
    EXPECT_EQ(probeWriteProtect('A', false), 0) << "without write-back nothing is asked";
}

}  // namespace
