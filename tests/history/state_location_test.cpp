// SPDX-License-Identifier: MIT
// Where the history is kept, and state folders that cannot be used.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "history/history_file.h"
#include "history/state_location.h"
#include "support/test_support.h"

// Pins down where the history is kept and what happens when that place cannot be used. Settings go
// through chooseStateLocation to a kind and a folder, prepareStateFolder then makes or checks the
// folder, and appendAnswer writes to the path that historyPathIn builds from it. The folder tests
// work on real directories, so their results depend on permissions and mounts as well as on the
// code.
TEST(StateLocation, OptionsThenEnvironmentThenDefaults) {
    struct Case {
        const char* what;
        StateSettings settings;
        StateLocationKind kind;
        const char* folder;
    };
    // Null means not given, while an empty string counts as a value: for --state and KMODULI_STATE
    // it turns the history off, but an empty XDG value falls through to the home folder. A
    // relative path is kept for --state ("mine") and skipped for XDG. The trailing slash goes from
    // "/srv/k/", yet "/" stays whole.
    const Case cases[] = {
        {"defaults", {false, nullptr, nullptr, nullptr, "/home/oh2xyz"}, StateInFolder, "/home/oh2xyz/.local/state/kmoduli"},
        {"XDG", {false, nullptr, nullptr, "/var/state", "/home/h"}, StateInFolder, "/var/state/kmoduli"},
        {"relative XDG is ignored", {false, nullptr, nullptr, "state", "/home/h"}, StateInFolder, "/home/h/.local/state/kmoduli"},
        {"empty XDG is ignored", {false, nullptr, nullptr, "", "/home/h"}, StateInFolder, "/home/h/.local/state/kmoduli"},
        {"KMODULI_STATE", {false, nullptr, "/srv/k/", "/var/state", "/home/h"}, StateInFolder, "/srv/k"},
        {"--state over KMODULI_STATE", {false, "mine", "/srv/k", "/var/state", "/home/h"}, StateInFolder, "mine"},
        {"empty KMODULI_STATE", {false, nullptr, "", "/var/state", "/home/h"}, StateTurnedOff, ""},
        {"empty --state", {false, "", "/srv/k", nullptr, "/home/h"}, StateTurnedOff, ""},
        {"--no-history over all", {true, "mine", "/srv/k", "/var/state", "/home/h"}, StateTurnedOff, ""},
        {"no HOME", {false, nullptr, nullptr, nullptr, nullptr}, StateNoHome, ""},
        {"the root folder", {false, "/", nullptr, nullptr, nullptr}, StateInFolder, "/"},
    };
    for (const Case& c : cases) {
        StateLocation location = chooseStateLocation(c.settings);
        EXPECT_EQ(location.kind, c.kind) << c.what;
        EXPECT_EQ(location.folder, c.folder) << c.what;
        EXPECT_EQ(stateLocationProblem(location.kind) == nullptr, c.kind == StateInFolder) << c.what;
    }
    EXPECT_EQ(historyPathIn("/srv/k"), "/srv/k/history.txt");
}

TEST(StateFolder, IsMadeWithTheFoldersAboveIt) {
    TempDir dir;
    const std::string folder = dir.file("a/b/kmoduli");
    ASSERT_EQ(prepareStateFolder(folder), StateFolderReady);
    struct stat st {};
    ASSERT_EQ(::stat(folder.c_str(), &st), 0);
    // The mask drops the file type bits, leaving the permissions: the owner alone may enter.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(prepareStateFolder(folder), StateFolderReady);  // and again, once it stands
    EXPECT_EQ(appendAnswer(historyPathIn(folder), AnswerRecord{}), HistoryWritten);
}

TEST(StateFolder, FoldersThatCannotBeUsedSayWhy) {
    TempDir dir;
    writeFileBytes(dir.file("plain"), "x");
    EXPECT_EQ(prepareStateFolder(dir.file("plain")), StateFolderNotFolder);
    // Here a regular file stands where a parent folder is needed, so creation fails; above, the
    // path itself exists and is the wrong type.
    EXPECT_EQ(prepareStateFolder(dir.file("plain/kmoduli")), StateFolderCannotCreate);
    EXPECT_EQ(prepareStateFolder(""), StateFolderCannotCreate);
    for (StateFolderResult r : {StateFolderCannotCreate, StateFolderNotWritable, StateFolderNotFolder})
        EXPECT_NE(stateFolderProblem(r), nullptr);
    EXPECT_EQ(stateFolderProblem(StateFolderReady), nullptr);
}

// A read-only folder: by its permissions (not for root, who may write anyway) and on a
// read-only file system where one is mounted.
TEST(StateFolder, AReadOnlyFolderIsNotWritable) {
    TempDir dir;
    bool tried = false;
    if (::geteuid() != 0) {
        const std::string folder = dir.file("locked");
        // Mode 0500 lets the owner list and enter the folder but not create files in it.
        ASSERT_EQ(::mkdir(folder.c_str(), 0500), 0);
        EXPECT_EQ(prepareStateFolder(folder), StateFolderNotWritable);
        EXPECT_EQ(appendAnswer(historyPathIn(folder), AnswerRecord{}), HistoryWriteFailed);
        ::chmod(folder.c_str(), 0700);
        tried = true;
    }
    std::ifstream mounts("/proc/self/mounts");
    std::string device, point, type, options;
    while (mounts >> device >> point >> type >> options) {
        // Reads off the two fields left on the mount line, which would otherwise be taken as the
        // next device; device is free for reuse here.
        std::getline(mounts, device);
        // Matches "ro" or "ro,relatime" but not "rw,errors=remount-ro".
        if ((options == "ro" || options.rfind("ro,", 0) == 0) && ::access(point.c_str(), X_OK) == 0) {
            EXPECT_EQ(prepareStateFolder(point), StateFolderNotWritable) << point;
            EXPECT_EQ(appendAnswer(historyPathIn(point), AnswerRecord{}), HistoryWriteFailed) << point;
            tried = true;
            break;
        }
    }
    if (!tried) GTEST_SKIP() << "running as root with no read-only file system mounted";
}
