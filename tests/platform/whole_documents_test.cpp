// SPDX-License-Identifier: MIT
// Disk files written whole or not at all, symbolic links at a document's name, devices
// redirected to a file that receive one document after another, and a second keeper of the files
// that can refuse a name.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/atomic_file.h"
#include "platform/files.h"
#include "platform/output.h"
#include "support/test_support.h"
#include "support/ui_support.h"

namespace {

class WholeDocumentTest : public ConsoleTest {
protected:
    TempDir dir;

    // The names in the directory, hidden ones included.
    std::vector<std::string> names() const {
        std::vector<std::string> all;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path))
            all.push_back(entry.path().filename().string());
        std::sort(all.begin(), all.end());
        return all;
    }
};

TEST_F(WholeDocumentTest, NothingReachesTheNameBeforeTheClose) {
    writeFileBytes("OLD.TXT", "the earlier paper");
    Output fresh, replacing;
    ASSERT_TRUE(openOutput(fresh, "NEW.TXT"));
    ASSERT_TRUE(openOutput(replacing, "OLD.TXT"));
    writeOutput(fresh, "new paper", 9);
    writeOutput(replacing, "new paper", 9);
    std::fflush(fresh.file);
    std::fflush(replacing.file);
    // A program stopped here leaves the names as they were.
    EXPECT_FALSE(nameTaken("NEW.TXT"));
    EXPECT_EQ(readFileBytes("OLD.TXT"), "the earlier paper");

    EXPECT_TRUE(closeOutput(fresh));
    EXPECT_TRUE(closeOutput(replacing));
    EXPECT_EQ(readFileBytes("NEW.TXT"), "new paper");
    EXPECT_EQ(readFileBytes("OLD.TXT"), "new paper");
    EXPECT_EQ(names(), (std::vector<std::string>{"NEW.TXT", "OLD.TXT"}));
}

TEST_F(WholeDocumentTest, FailedDocumentIsRemovedAndTheNameLeftAlone) {
    writeFileBytes("OLD.TXT", "the earlier paper");
    for (const char* name : {"OLD.TXT", "NEW.TXT"}) {
        SCOPED_TRACE(name);
        Output out;
        ASSERT_TRUE(openOutput(out, name));
        writeOutput(out, "part of a pap", 13);
        out.failed = true;  // as a write to a full disk leaves it
        EXPECT_FALSE(closeOutput(out));
    }
    EXPECT_EQ(readFileBytes("OLD.TXT"), "the earlier paper");
    EXPECT_EQ(names(), std::vector<std::string>{"OLD.TXT"});
}

TEST_F(WholeDocumentTest, ReplacedFileKeepsItsPermissions) {
    writeFileBytes("KOE.TXT", "old");
    ::chmod("KOE.TXT", 0640);
    ASSERT_TRUE(writeThroughOutput("KOE.TXT", "new"));
    struct stat st {};
    ASSERT_EQ(::stat("KOE.TXT", &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

// Writing replaces the link itself; what it points to, existing or not, is never written.
TEST_F(WholeDocumentTest, SymbolicLinkAtTheNameIsReplacedNotFollowed) {
    std::filesystem::create_directory(dir.file("elsewhere"));
    writeFileBytes(dir.file("elsewhere/target"), "somebody's file");
    ASSERT_EQ(::symlink("elsewhere/target", "KOE.TXT"), 0);
    ASSERT_EQ(::symlink("elsewhere/created", "KAAVAIN.TXT"), 0);
    ASSERT_TRUE(writeThroughOutput("KOE.TXT", "paper"));
    ASSERT_TRUE(writeThroughOutput("KAAVAIN.TXT", "template"));

    EXPECT_EQ(readFileBytes(dir.file("elsewhere/target")), "somebody's file");
    EXPECT_FALSE(nameTaken(dir.file("elsewhere/created")));
    for (const char* name : {"KOE.TXT", "KAAVAIN.TXT"}) {
        EXPECT_FALSE(symbolicLinkAt(name)) << name;
        EXPECT_TRUE(ordinaryFileExists(name)) << name;
    }
    EXPECT_EQ(readFileBytes("KOE.TXT"), "paper");
    EXPECT_EQ(readFileBytes("KAAVAIN.TXT"), "template");
}

TEST_F(WholeDocumentTest, ExclusiveFileNeverReplacesWhatAppearedMeanwhile) {
    Output out;
    ASSERT_TRUE(createOutputExclusive(out, "E0101001"));
    writeOutput(out, "answers", 7);
    writeFileBytes("E0101001", "another exam's answers");
    EXPECT_FALSE(closeOutput(out));
    EXPECT_EQ(readFileBytes("E0101001"), "another exam's answers");
    EXPECT_EQ(names(), std::vector<std::string>{"E0101001"});

    // A link at the name, even one that leads nowhere, takes the name as well.
    ASSERT_EQ(::symlink("nowhere", "E0101002"), 0);
    EXPECT_FALSE(createOutputExclusive(out, "E0101002"));
    EXPECT_FALSE(nameTaken("nowhere"));
}

TEST_F(WholeDocumentTest, DeviceAtTheNameIsWrittenDirectly) {
    ASSERT_TRUE(writeThroughOutput("/dev/null", "paper"));
    struct stat st {};
    ASSERT_EQ(::lstat("/dev/null", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
    ASSERT_EQ(::mkfifo("PIPE", 0600), 0);
    EXPECT_TRUE(isSpecialFile("PIPE"));
    EXPECT_FALSE(isSpecialFile("NO.TXT"));
}

TEST_F(WholeDocumentTest, DirectoryAtTheNameCannotBeWritten) {
    std::filesystem::create_directory(dir.file("SUB.DIR"));
    Output out;
    EXPECT_FALSE(openOutput(out, "SUB.DIR"));
    EXPECT_EQ(out.kind, OutputClosed);
    EXPECT_EQ(names(), std::vector<std::string>{"SUB.DIR"});
}

// A device pointed at a file has every document appended to it, as a print queue would, also
// the first one of a run and whatever the file held before; each document arrives whole at the
// close, nothing of it before.
TEST_F(WholeDocumentTest, RedirectedDeviceHasEveryDocumentAppendedWhole) {
    for (const char* device : {"PRN", "LPT1"}) {
        SCOPED_TRACE(device);
        const std::string target = dir.file(std::string(device) + ".out");
        writeFileBytes(target, "before the run\n");
        ScopedEnv env(std::string("KMODULI_") + device, target);
        ASSERT_TRUE(writeThroughOutput(device, "paper\r\f"));
        Output out;
        ASSERT_TRUE(openOutput(out, device));
        writeOutput(out, "templ", 5);
        writeOutput(out, "ate\r\f", 5);
        EXPECT_EQ(readFileBytes(target), "before the run\npaper\r\f") << "a half document arrived";
        ASSERT_TRUE(closeOutput(out));
        EXPECT_EQ(readFileBytes(target), "before the run\npaper\r\ftemplate\r\f");
    }
}

// The reasons an output cannot be opened, each with its problem code and what it concerns.
TEST_F(WholeDocumentTest, AnOutputThatCannotBeOpenedSaysWhy) {
    std::filesystem::create_directory(dir.file("SUB.DIR"));
    struct Case {
        const char* name;
        const char* environment;  // KMODULI_LPT1, or null
        std::string target;       // the name opened
        OutputProblem problem;
        std::string detail;
    };
    const std::vector<Case> cases = {
        {"no directory", nullptr, dir.file("no/such/KOE.TXT"), OutputProblemNoDirectory, dir.file("no/such/KOE.TXT")},
        {"a directory at the name", nullptr, dir.file("SUB.DIR"), OutputProblemDirectory, dir.file("SUB.DIR")},
        {"no print command", "|kmoduli-no-such-command -P x", "LPT1", OutputProblemNoCommand,
         "kmoduli-no-such-command"},
        {"redirected into no directory", "/nonexistent/kmoduli/lpt1", "LPT1", OutputProblemNoDirectory,
         "/nonexistent/kmoduli/lpt1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.environment)
            ::setenv("KMODULI_LPT1", c.environment, 1);
        else
            ::unsetenv("KMODULI_LPT1");
        Output out;
        EXPECT_FALSE(openOutput(out, c.target));
        EXPECT_EQ(out.kind, OutputClosed);
        EXPECT_EQ(out.problem, c.problem);
        EXPECT_EQ(out.problemDetail, c.detail);
    }
    ::unsetenv("KMODULI_LPT1");
}

// A FIFO at a document's name is opened without waiting: with nobody reading it is refused at
// once, with a reader the document goes through it.
TEST_F(WholeDocumentTest, FifoAtTheNameNeverBlocks) {
    ASSERT_EQ(::mkfifo("PIPE", 0600), 0);
    Output out;
    EXPECT_FALSE(openOutput(out, "PIPE"));
    EXPECT_EQ(out.problem, OutputProblemNoReader);

    const int reader = ::open("PIPE", O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    ASSERT_TRUE(writeThroughOutput("PIPE", "paper\r\f"));
    char got[16] = {};
    EXPECT_EQ(::read(reader, got, sizeof got), 7);
    EXPECT_STREQ(got, "paper\r\f");
    ::close(reader);

    ScopedEnv env("KMODULI_COM2", dir.file("PIPE"));  // a port pointed at it: the same
    EXPECT_FALSE(openOutput(out, "COM2"));
    EXPECT_EQ(out.problem, OutputProblemNoReader);
}

// A second keeper of the files (the web edition's storage): what it saw, and what it answers.
struct KeeperCall {
    std::string bytes, finalPath;
    PublishMode mode = PublishReplacing;
};
std::vector<KeeperCall> keeperCalls;
int keeperAnswer = Published;

int recordingKeeper(const std::string& temporaryPath, const std::string& finalPath, PublishMode mode) {
    keeperCalls.push_back({readFileBytes(temporaryPath), finalPath, mode});
    return keeperAnswer;
}

class KeeperTest : public WholeDocumentTest {
protected:
    void SetUp() override {
        WholeDocumentTest::SetUp();
        keeperCalls.clear();
        g_fileKeeperEdge.keep = recordingKeeper;
    }
    void TearDown() override {
        g_fileKeeperEdge.keep = nullptr;
        WholeDocumentTest::TearDown();
    }
};

TEST_F(KeeperTest, KeeperSeesTheWholeDocumentAndItsAnswerDecidesTheName) {
    struct Case {
        const char* label;
        bool exclusive;
        int answer;
        bool named;
    };
    const Case cases[] = {
        {"kept, replacing", false, Published, true},
        {"kept, exclusive", true, Published, true},
        {"refused as a full disk", false, PublishFailed, false},
        {"refused as a full disk, exclusive", true, PublishFailed, false},
        {"name taken in another keeper", true, PublishNameTaken, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        writeFileBytes("OLD.TXT", "the earlier paper");
        std::remove("E0101001");
        keeperCalls.clear();
        keeperAnswer = c.answer;
        const char* name = c.exclusive ? "E0101001" : "OLD.TXT";
        Output out;
        ASSERT_TRUE(c.exclusive ? createOutputExclusive(out, name) : openOutput(out, name));
        writeOutput(out, "new paper", 9);
        EXPECT_EQ(closeOutput(out), c.named);
        ASSERT_EQ(keeperCalls.size(), 1u);
        EXPECT_EQ(keeperCalls[0].bytes, "new paper");  // complete before it is named
        EXPECT_EQ(keeperCalls[0].finalPath, name);
        EXPECT_EQ(keeperCalls[0].mode, c.exclusive ? PublishExclusive : PublishReplacing);
        if (c.exclusive)
            EXPECT_EQ(nameTaken(name), c.named);
        else
            EXPECT_EQ(readFileBytes(name), c.named ? "new paper" : "the earlier paper");
        // A refused document leaves no temporary file behind.
        std::vector<std::string> expected{"OLD.TXT"};
        if (c.exclusive && c.named) expected.insert(expected.begin(), "E0101001");
        EXPECT_EQ(names(), expected);
    }
}

TEST_F(KeeperTest, FailedWriteNeverReachesTheKeeper) {
    Output out;
    ASSERT_TRUE(openOutput(out, "NEW.TXT"));
    writeOutput(out, "part of a pap", 13);
    out.failed = true;
    EXPECT_FALSE(closeOutput(out));
    EXPECT_TRUE(keeperCalls.empty());
}

}  // namespace
