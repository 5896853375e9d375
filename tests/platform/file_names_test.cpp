// SPDX-License-Identifier: MIT
// File names on a case-sensitive file system: the directory part, letter case folding and the
// search for an existing file whatever the case of its name.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/file_names.h"
#include "platform/files.h"
#include "support/test_support.h"
#include "support/ui_support.h"

namespace {

// Checks how a typed name is matched to a file on a case-sensitive disk. splitDirectoryPart cuts
// off the directory, sameNameIgnoringCase compares names by folded letters, and findFileAnyCase
// searches one directory with such a comparison. The directory is used as typed and only the last
// part is matched freely. Exactly one fitting regular file is a find, and two or more are a clash
// that returns no path. Most tests run over tables whose rows pair an input with its expected
// result.
struct SplitCase {
    const char* path;
    const char* directory;
    const char* name;
};

TEST(FileNames, DirectoryPartEndsAtTheLastSlashOrBehindADrive) {
    const std::vector<SplitCase> cases = {
        {"viite.txt", "", "viite.txt"},
        {"/tmp/x/out.txt", "/tmp/x/", "out.txt"},
        {"../v.txt", "../", "v.txt"},
        {"./Koe.Txt", "./", "Koe.Txt"},
        {"sub.d/koe", "sub.d/", "koe"},
        {"sub/", "sub/", ""},
        {"A:KOE", "A:", "KOE"},
        {"a:/sub/koe", "a:/sub/", "koe"},
        {"", "", ""},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.path);
        // Both start as "x", so a case that expects an empty part fails if the function leaves
        // that string unassigned.
        std::string directory = "x", name = "x";
        splitDirectoryPart(c.path, directory, name);
        EXPECT_EQ(directory, c.directory);
        EXPECT_EQ(name, c.name);
    }
}

TEST(FileNames, UpperCaseTouchesOnlyAsciiLetters) {
    // Only a to z change. Bytes from 0x80 up pass through untouched, so the result is the same
    // whether a name is in code page 437 or UTF-8.
    EXPECT_EQ(asciiUpperCased("viite.txt"), "VIITE.TXT");
    EXPECT_EQ(asciiUpperCased("tentti\x84.txt"), "TENTTI\x84.TXT");  // code page 437 ä stays
    EXPECT_EQ(asciiUpperCased("räkna"), "RäKNA");                    // UTF-8 ä stays
    EXPECT_EQ(asciiUpperCased("a1-_{}"), "A1-_{}");
}

// One pair of names and whether they count as equal. Each pair is compared in both orders, so a
// rule that folds only one side fails.
struct FoldCase {
    const char* a;
    const char* b;
    bool same;
};

TEST(FileNames, CaseFoldingCoversAsciiAndLatinLetters) {
    // The signs ÷ and × lie 0x20 apart in Unicode, just as ä and Ä do, so folding by that offset
    // alone would wrongly join them. The lone bytes 0xE4 and 0xC4 are ä and Ä in Latin-1 but not
    // valid UTF-8, so they stay different, while the ASCII x behind such a byte still folds.
    const std::vector<FoldCase> cases = {
        {"viite.txt", "VIITE.TXT", true},
        {"Viite.Txt", "vIITE.tXT", true},
        {"räkna.txt", "RÄKNA.TXT", true},
        {"åäö", "ÅÄÖ", true},
        {"æøéü", "ÆØÉÜ", true},
        {"ö", "o", false},
        {"÷", "×", false},  // signs, not letters
        {"a", "ab", false},
        {"ab", "a", false},
        {"", "", true},
        {"\xff", "\xdf", false},  // bytes that are not UTF-8 stand for themselves
        {"\xe4x", "\xe4X", true},
        {"\xe4", "\xc4", false},
    };
    for (const FoldCase& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        EXPECT_EQ(sameNameIgnoringCase(c.a, c.b), c.same);
        EXPECT_EQ(sameNameIgnoringCase(c.b, c.a), c.same);
    }
}

// Builds a small tree whose names differ in case, with a directory, a FIFO and a symbolic link
// among them. The relative names work because the temporary directory is the current one while a
// test runs.
class FindFileTest : public ConsoleTest {
protected:
    TempDir dir;
    void SetUp() override {
        ConsoleTest::SetUp();
        for (const char* name : {"viite.txt", "UPPER.TXT", "both.txt", "BOTH.TXT", "Kaksi.txt",
                                 "kaksi.TXT", "Äänet.txt", "Sub/inner.txt", "Sub/RASOS",
                                 "floppy/work/rasos"}) {
            std::string path = name;
            std::size_t slash = path.rfind('/');
            if (slash != std::string::npos) {
                // Makes the first component, then the whole parent: "floppy", then "floppy/work".
                // For "Sub/inner.txt" both calls name "Sub", and the failure of the second is
                // ignored. Deeper paths would need more steps.
                std::string parent = path.substr(0, slash);
                ::mkdir(parent.substr(0, parent.find('/')).c_str(), 0755);
                ::mkdir(parent.c_str(), 0755);
            }
            writeFileBytes(name, name);
        }
        ::mkdir("kansio.txt", 0755);
        ::mkfifo("putki.txt", 0644);
        EXPECT_EQ(::symlink("viite.txt", "linkki.txt"), 0);
    }
};

// The expected path joins the directory as typed with the name as stored on disk. It is empty for
// a missing file and for a clash.
struct FindCase {
    std::string directory;
    std::string name;
    int result;
    std::string path;  // the file found
};

TEST_F(FindFileTest, TheOneEntryThatFitsWhateverItsCase) {
    const std::string here = dir.path + "/";
    const std::vector<FindCase> cases = {
        {"", "viite.txt", FileFound, "viite.txt"},
        {"", "VIITE.TXT", FileFound, "viite.txt"},
        {"", "Viite.Txt", FileFound, "viite.txt"},
        {"", "upper.txt", FileFound, "UPPER.TXT"},
        {"", "both.txt", FileNameClash, ""},  // both.txt and BOTH.TXT: neither, even when typed exactly
        {"", "BOTH.TXT", FileNameClash, ""},
        {"", "Both.txt", FileNameClash, ""},
        {"", "äänet.txt", FileFound, "Äänet.txt"},  // UTF-8 letters fold too
        {"", "ÄÄNET.TXT", FileFound, "Äänet.txt"},
        {"", "linkki.TXT", FileFound, "linkki.txt"},
        {"", "kansio.txt", FileMissing, ""},  // a directory is not a file
        {"", "putki.txt", FileMissing, ""},   // nor is a FIFO
        {"", "nothing.txt", FileMissing, ""},
        {"", "", FileMissing, ""},
        {"Sub/", "INNER.TXT", FileFound, "Sub/inner.txt"},
        {"Sub/", "rasos", FileFound, "Sub/RASOS"},
        {"sub/", "inner.txt", FileMissing, ""},  // the directory is used as typed
        {here + "Sub/", "Inner.txt", FileFound, here + "Sub/inner.txt"},
        {"./Sub/../", "VIITE.txt", FileFound, "./Sub/../viite.txt"},
        {"missing/", "viite.txt", FileMissing, ""},
    };
    for (const FindCase& c : cases) {
        SCOPED_TRACE(c.directory + c.name);
        const FoundFile found = findFileAnyCase(c.directory, c.name);
        EXPECT_EQ(found.result, c.result);
        EXPECT_EQ(found.path, c.path);
        // The one-argument form splits the joined string itself and must agree, also where the
        // name or the directory is empty.
        EXPECT_EQ(findFileAnyCase(c.directory + c.name).path, c.path);  // the same for a path
    }
}

TEST_F(FindFileTest, TwoMatchesAreAClashAndNeitherIsChosen) {
    const FoundFile found = findFileAnyCase("", "kaksi.txt");
    EXPECT_EQ(found.result, FileNameClash);
    EXPECT_EQ(found.path, "");
    // The clashing names come in byte order, whatever order the directory lists them in: 'K' sorts
    // before 'k'. Once KAKSI.TXT exists it comes first, because 'A' sorts before 'a', and the
    // first two of the three are reported.
    EXPECT_EQ(found.clashing[0], "Kaksi.txt");
    EXPECT_EQ(found.clashing[1], "kaksi.TXT");
    // The upper-case name among them, or the name typed exactly, is a clash all the same.
    writeFileBytes("KAKSI.TXT", "x");
    for (const char* typed : {"kaksi.txt", "Kaksi.txt", "KAKSI.TXT"}) {
        SCOPED_TRACE(typed);
        const FoundFile three = findFileAnyCase("", typed);
        EXPECT_EQ(three.result, FileNameClash);
        EXPECT_EQ(three.path, "");
        EXPECT_EQ(three.clashing[0], "KAKSI.TXT");
        EXPECT_EQ(three.clashing[1], "Kaksi.txt");
    }
}

TEST_F(FindFileTest, ADriveLetterStandsForItsMountPoint) {
    ScopedEnv env("KMODULI_DRIVE_A", dir.file("floppy"));
    const FoundFile atRoot = findFileAnyCase("A:/work/", "RASOS");
    EXPECT_EQ(atRoot.result, FileFound);
    // The path keeps the drive letter as typed and not the mount point, so a caller has to map it
    // before passing it to a system call.
    EXPECT_EQ(atRoot.path, "A:/work/rasos");
    // "A:" without a slash means the drive's current directory. With the process inside the mount,
    // that is floppy/work, where rasos lies.
    ASSERT_EQ(::chdir("floppy/work"), 0);
    EXPECT_EQ(findFileAnyCase("A:", "RASOS").path, "A:rasos");  // the drive's current directory
    ASSERT_EQ(::chdir(dir.path.c_str()), 0);
}

}  // namespace
