// SPDX-License-Identifier: MIT
// kmoduli-data and the files around it: seal replaces only regular files, every command reads
// only regular files of a bounded size without blocking, and an output that cannot be written
// (a full disk) gives a non-zero status. Device nodes are made privately in the test's own
// directory when the tests run as root; /dev is never written.
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <streambuf>

#include "file_io.h"
#include "framing.h"
#include "text/startup_texts.h"
#include "tool_fixture.h"

namespace {

bool runningAsRoot() { return ::geteuid() == 0; }

// A character device like the system's zero (1, 5) or full (1, 7) device, made in the current
// directory; false when the tests do not run as root.
bool makeDeviceNode(const char* name, unsigned minor) {
    return runningAsRoot() && ::mknod(name, S_IFCHR | 0666, makedev(1, minor)) == 0;
}

mode_t typeOf(const char* name) {
    struct stat status {};
    if (::lstat(name, &status) != 0) return 0;
    return status.st_mode & S_IFMT;
}

int entriesHere() {
    int n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
        (void)entry;
        ++n;
    }
    return n;
}

TEST_F(ToolTest, SealReplacesNothingButARegularFile) {
    writeFileBytes("in.txt", "ID\n01001 + v\n");
    writeFileBytes("kept.txt", "vanha");
    ASSERT_EQ(::mkfifo("fifo", 0666), 0);
    std::filesystem::create_directory("folder");
    std::filesystem::create_symlink("kept.txt", "link");
    std::vector<std::pair<const char*, mode_t>> targets{{"fifo", S_IFIFO}, {"folder", S_IFDIR}, {"link", S_IFLNK}};
    // As root, rename() would put the output in the place of a device node.
    if (makeDeviceNode("full", 7)) targets.emplace_back("full", S_IFCHR);
    const int entries = entriesHere();
    for (const auto& [target, type] : targets) {
        SCOPED_TRACE(target);
        ToolRun seal = runToolWords({"seal", "in.txt", target});
        EXPECT_EQ(seal.status, toolFailure);
        EXPECT_EQ(seal.err, std::string("kmoduli-data: cannot write ") + target +
                                ": not a regular file; only a regular file is replaced\n");
        EXPECT_EQ(typeOf(target), type);
        EXPECT_EQ(entriesHere(), entries);  // no temporary file left beside it
    }
    EXPECT_EQ(readFileBytes("kept.txt"), "vanha");
    // A new name and a regular file are written as before.
    EXPECT_EQ(runToolWords({"seal", "in.txt", "NEW"}).status, toolSuccess);
    EXPECT_EQ(runToolWords({"seal", "in.txt", "kept.txt"}).status, toolSuccess);
    EXPECT_EQ(readFileBytes("kept.txt"), sealDataContent("ID\n01001 + v\n"));
}

TEST_F(ToolTest, EveryCommandReadsOnlyRegularFilesOfBoundedSize) {
    ASSERT_EQ(::mkfifo("fifo", 0666), 0);  // no writer: opening it must not wait for one
    std::filesystem::create_directory("folder");
    {
        std::FILE* big = std::fopen("big", "wb");
        ASSERT_NE(big, nullptr);
        std::fclose(big);
        std::filesystem::resize_file("big", toolFileLimit + 1);  // sparse: costs no disk
    }
    std::vector<std::pair<const char*, std::string>> inputs{
        {"fifo", "not a regular file"},
        {"folder", "not a regular file"},
        {"big", "larger than 16 MiB, more than any data file holds"},
    };
    // A private node of the zero device: read as it is, it would grow the memory without end.
    if (makeDeviceNode("zero", 5)) inputs.emplace_back("zero", "not a regular file");
    for (const auto& [input, reason] : inputs) {
        SCOPED_TRACE(input);
        const std::string cannot = std::string("kmoduli-data: cannot read ") + input + ": " + reason + "\n";
        ToolRun check = runToolWords({"check", input});
        EXPECT_EQ(check.status, toolFailure);
        EXPECT_EQ(check.out, "");
        EXPECT_EQ(check.err, cannot);
        for (const char* command : {"show", "lint"}) {
            ToolRun run = runToolWords({command, input});
            EXPECT_EQ(run.status, toolFailure) << command;
            EXPECT_EQ(run.err, cannot) << command;
            EXPECT_EQ(run.out, "") << command;
        }
        ToolRun guide = runToolWords({"lint", "--guide", input});
        EXPECT_EQ(guide.err, cannot);
        ToolRun seal = runToolWords({"seal", input, "OUT"});
        EXPECT_EQ(seal.status, toolFailure);
        EXPECT_EQ(seal.err, cannot);
        EXPECT_FALSE(std::filesystem::exists("OUT"));
    }
    // The limit itself is still read.
    std::filesystem::resize_file("big", toolFileLimit);
    EXPECT_EQ(runToolWords({"check", "big"}).out, "big: not official: no end marker\n");
}

// An output stream whose every write fails, as on a full disk.
struct FullDisk : std::streambuf {
    int overflow(int) override { return traits_type::eof(); }
};

TEST_F(ToolTest, AnOutputThatCannotBeWrittenGivesAFailure) {
    writeFileBytes("RASOS", sealDataContent("ID\r\n01001 + v\r\n"));
    writeFileBytes("RAOPAS.txt", "OPAS\n");
    const std::vector<std::vector<std::string>> lines{
        {"show", "RASOS"}, {"check", "RASOS"}, {"lint", "RASOS"}, {"lint", "RAOPAS.txt"}, {"--help"}, {"--version"},
    };
    for (const auto& words : lines) {
        SCOPED_TRACE(testing::PrintToString(words));
        FullDisk disk;
        std::ostream out(&disk);
        std::ostringstream err;
        std::vector<const char*> argv{"kmoduli-data"};
        for (const std::string& word : words) argv.push_back(word.c_str());
        EXPECT_EQ(runTool(static_cast<int>(argv.size()), argv.data(), out, err), toolFailure);
        EXPECT_NE(err.str().find("kmoduli-data: cannot write the output\n"), std::string::npos) << err.str();
    }
}

// The built tool with its standard output on the full device, the way a shell redirects it.
int statusOfToolInShell(const std::string& arguments) {
    const std::string tool = std::string(KMODULI_BUILD_DIR) + "/kmoduli-data";
    int status = std::system((tool + " " + arguments + " 2>err.txt").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(ToolTest, TheToolOnAFullDiskEndsWithStatus1) {
    if (!std::filesystem::exists(std::string(KMODULI_BUILD_DIR) + "/kmoduli-data")) GTEST_SKIP();
    writeFileBytes("RASOS", sealDataContent("ID\r\n01001 + v\r\n"));
    EXPECT_EQ(statusOfToolInShell("show RASOS >out.txt"), 0);
    EXPECT_EQ(readFileBytes("out.txt"), "ID\r\n01001 + v\r\n");
    for (const char* arguments : {"show RASOS", "check RASOS", "lint RASOS", "--version"}) {
        SCOPED_TRACE(arguments);
        EXPECT_EQ(statusOfToolInShell(std::string(arguments) + " >/dev/full"), toolFailure);
        EXPECT_NE(readFileBytes("err.txt").find("kmoduli-data: cannot write the output"), std::string::npos);
    }
}

TEST_F(ToolTest, VersionAndHelp) {
    for (const char* option : {"--version", "-V"}) {
        ToolRun version = runToolWords({option});
        EXPECT_EQ(version.status, toolSuccess);
        EXPECT_EQ(version.out, std::string("kmoduli-data ") + programVersion + "\n");
    }
    ToolRun help = runToolWords({"--help"});
    EXPECT_EQ(help.status, toolSuccess);
    for (const char* line : {"kmoduli-data seal [--force] [--cp437] INPUT OUTPUT",
                             "kmoduli-data seal [--force] [--cp437] --to FOLDER SOURCE...", "kmoduli-data check FILE...",
                             "kmoduli-data lint [--guide] FILE...", "kmoduli-data show FILE",
                             "kmoduli-data --help | --version"})
        EXPECT_NE(help.out.find(line), std::string::npos) << line;
    // The format documents it points to are there.
    for (const char* document : {"docs/bank-format.md", "docs/exam-files.md"}) {
        EXPECT_NE(help.out.find(document), std::string::npos) << document;
        EXPECT_TRUE(std::filesystem::exists(std::string(KMODULI_SOURCE_DIR) + "/" + document)) << document;
    }
}

}  // namespace
