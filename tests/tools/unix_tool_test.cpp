// SPDX-License-Identifier: MIT
// kmoduli-data in a pipeline: - for standard input and output, several sources sealed into a
// folder in one call, control bytes of a file never reaching the terminal, and a source with
// control bytes refused where they stand.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <random>

#include "file_io.h"
#include "framing.h"
#include "platform/files.h"
#include "source_text.h"
#include "tool_fixture.h"

namespace {

const std::string tool = std::string(KMODULI_BUILD_DIR) + "/kmoduli-data";

bool toolBuilt() { return std::filesystem::exists(tool); }

// The built tool run by the shell with the given redirections; its exit status.
int shell(const std::string& arguments) {
    int status = std::system((tool + " " + arguments).c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(ToolTest, DashIsStandardInputForEveryCommandAndStandardOutputForSeal) {
    if (!toolBuilt()) GTEST_SKIP();
    const std::string source = "ID\n01001 + Hätämerkki\n";
    writeFileBytes("in.txt", source);
    EXPECT_EQ(shell("seal - OUT <in.txt 2>err.txt"), toolSuccess);
    EXPECT_EQ(readFileBytes("OUT"), sealDataContent("ID\n01001 + H\x84t\x84merkki\n"));
    EXPECT_EQ(shell("seal in.txt - >piped 2>err.txt"), toolSuccess);
    EXPECT_EQ(readFileBytes("piped"), readFileBytes("OUT"));
    EXPECT_EQ(shell("seal - - <in.txt >both 2>err.txt"), toolSuccess);
    EXPECT_EQ(readFileBytes("both"), readFileBytes("OUT"));

    EXPECT_EQ(shell("check - <OUT >out.txt 2>err.txt"), toolSuccess);
    EXPECT_EQ(readFileBytes("out.txt"), "-: official\n");
    EXPECT_EQ(shell("show - <OUT >out.txt 2>err.txt"), toolSuccess);
    EXPECT_EQ(readFileBytes("out.txt"), source);
    EXPECT_EQ(readFileBytes("err.txt"), "-: official\n");
    EXPECT_EQ(shell("lint - <in.txt >out.txt 2>err.txt"), toolSuccess);
    EXPECT_EQ(readFileBytes("out.txt").rfind("-: UTF-8 source\n", 0), 0u) << readFileBytes("out.txt");
    // A sealed file is not written on a terminal (script(1) gives the tool one).
    if (std::system("command -v script >/dev/null") == 0) {
        int status = std::system(("script -qec '" + tool + " seal in.txt -' /dev/null >typescript 2>&1").c_str());
        EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, toolFailure);
        EXPECT_NE(readFileBytes("typescript").find("kmoduli-data: seal: standard output is a terminal"),
                  std::string::npos)
            << readFileBytes("typescript");
    }
    // A pipe is read to its end, and no further than the limit.
    EXPECT_EQ(shell("check - </dev/zero >out.txt 2>err.txt"), toolFailure);
    EXPECT_EQ(readFileBytes("err.txt"), "kmoduli-data: cannot read -: larger than 16 MiB, more than any data file holds\n");
}

TEST_F(ToolTest, SealToAFolderSealsEverySourceUnderItsNameBeforeTheFirstDot) {
    std::filesystem::create_directory("pankki");
    writeFileBytes("RASOS.txt", "osa 1\n");
    writeFileBytes("rapan.utf8.txt", "del 1\n");
    writeFileBytes("VIITE", "viite\r\n");
    ToolRun seal = runToolWords({"seal", "--to", "pankki", "RASOS.txt", "rapan.utf8.txt", "VIITE"});
    ASSERT_EQ(seal.status, toolSuccess) << seal.err;
    EXPECT_EQ(seal.err, "");
    EXPECT_EQ(readFileBytes("pankki/RASOS"), sealDataContent("osa 1\n"));
    EXPECT_EQ(readFileBytes("pankki/rapan"), sealDataContent("del 1\n"));
    EXPECT_EQ(readFileBytes("pankki/VIITE"), sealDataContent("viite\r\n"));

    // One refused source is reported; the others are still sealed, and the status says it.
    writeFileBytes("RAMAA.txt", "€\n");
    writeFileBytes("RALII.txt", "osa 3\n");
    setReadOnly("pankki/RASOS");
    ToolRun partly = runToolWords({"seal", "--to=pankki/", "RAMAA.txt", "RASOS.txt", "RALII.txt"});
    EXPECT_EQ(partly.status, toolFailure);
    EXPECT_NE(partly.err.find("kmoduli-data: RAMAA.txt:1:1: U+20AC"), std::string::npos) << partly.err;
    EXPECT_NE(partly.err.find("kmoduli-data: pankki/RAMAA not written\n"), std::string::npos) << partly.err;
    EXPECT_NE(partly.err.find("kmoduli-data: pankki/RASOS is read-only"), std::string::npos) << partly.err;
    EXPECT_FALSE(std::filesystem::exists("pankki/RAMAA"));
    EXPECT_EQ(readFileBytes("pankki/RALII"), sealDataContent("osa 3\n"));
    EXPECT_EQ(runToolWords({"seal", "--force", "--to", "pankki", "RASOS.txt"}).status, toolSuccess);

    ToolRun missing = runToolWords({"seal", "--to", "puuttuu", "RASOS.txt"});
    EXPECT_EQ(missing.status, toolFailure);
    EXPECT_EQ(missing.err, "kmoduli-data: puuttuu: not a folder; nothing sealed\n");
    // A source without an extension sealed into its own folder would replace itself.
    ToolRun itself = runToolWords({"seal", "--to", ".", "VIITE"});
    EXPECT_EQ(itself.status, toolFailure);
    EXPECT_EQ(itself.err, "kmoduli-data: ./VIITE is the source itself; not written\n");
    EXPECT_EQ(readFileBytes("VIITE"), "viite\r\n");
}

struct ControlCase {
    const char* name;
    std::string source;    // UTF-8
    std::string expected;  // the problem, after "in.txt:"
};

TEST_F(ToolTest, ControlBytesInASourceAreErrorsWhereTheyStand) {
    const ControlCase cases[] = {
        {"an escape sequence", "ID\n01001 + v\x1B[2J\n",
         "2:10: control character U+001B (^[) cannot stand in a source: of the controls only tabs, line ends and "
         "form feeds can"},
        {"a bell after letters of both languages", "äå\x07\n",
         "1:3: control character U+0007 (^G) cannot stand in a source: of the controls only tabs, line ends and "
         "form feeds can"},
        {"DEL", "ID\n\n\x7F", "3:1: control character U+007F (^?) cannot stand in a source: of the controls only "
                              "tabs, line ends and form feeds can"},
        {"a C1 control is named, not quoted", "ID \xC2\x9B" "2J\n",
         "1:4: U+009B (a control character) has no code page 437 character"},
    };
    for (const ControlCase& c : cases) {
        SCOPED_TRACE(c.name);
        writeFileBytes("in.txt", c.source);
        ToolRun seal = runToolWords({"seal", "in.txt", "OUT"});
        EXPECT_EQ(seal.status, toolFailure);
        EXPECT_EQ(seal.err, "kmoduli-data: in.txt:" + c.expected + "\nkmoduli-data: OUT not written\n");
        EXPECT_FALSE(std::filesystem::exists("OUT"));
        ToolRun lint = runToolWords({"lint", "in.txt"});
        EXPECT_EQ(lint.status, toolFailure);
        EXPECT_NE(lint.out.find("in.txt:" + c.expected.substr(0, c.expected.find(": ")) + ": error: " +
                                c.expected.substr(c.expected.find(": ") + 2) + "\n"),
                  std::string::npos)
            << lint.out;
    }
    // Tabs, line ends and form feeds have their meaning in a source and are sealed as they are.
    writeFileBytes("in.txt", "ID\r\n01001\t+ v\n\fsivu\r");
    EXPECT_EQ(runToolWords({"seal", "in.txt", "OUT"}).status, toolSuccess);
}

bool hasTerminalControl(const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        unsigned char b = static_cast<unsigned char>(text[i]);
        if ((b < 0x20 && b != '\n' && b != '\r' && b != '\f') || b == 0x7F) return true;
        if (b == 0xC2 && i + 1 < text.size() && (static_cast<unsigned char>(text[i + 1]) & 0xE0) == 0x80) return true;
    }
    return false;
}

TEST_F(ToolTest, ShowAndLintWriteTheControlBytesOfAFileVisibly) {
    // Sealed with --cp437, which keeps every byte: a title and a statement with escape sequences.
    const std::string content = "ID\x1B]0;x\x07\r\n01000 * Ryhm\x84 \x1B[31m\r\n01001 + v\x9B\x08\r\n\f";
    writeFileBytes("RASOS", sealDataContent(content));
    ToolRun show = runToolWords({"show", "RASOS"});
    EXPECT_EQ(show.status, toolSuccess);
    EXPECT_EQ(show.out, "ID^[]0;x^G\r\n01000 * Ryhmä ^[[31m\r\n01001 + v¢^H\r\n\f");
    ToolRun lint = runToolWords({"lint", "RASOS"});
    EXPECT_FALSE(hasTerminalControl(lint.out)) << lint.out;
    EXPECT_FALSE(hasTerminalControl(lint.err)) << lint.err;
    EXPECT_NE(lint.out.find("\"Ryhmä ^[[31m\""), std::string::npos) << lint.out;
    // A lone CR in a data file is ignored by the program; shown, it would hide the line before it.
    writeFileBytes("F", sealDataContent("piilo\rn\x84kyv\x84\r\n"));
    EXPECT_EQ(runToolWords({"show", "F"}).out, "piilo^Mnäkyvä\r\n");
}

struct DocumentCase {
    const char* name;
    std::string printed;  // code page 437 printer stream
    std::string shown;    // UTF-8
};

TEST_F(ToolTest, ShowPrintsADocumentAsThePrinterWouldPrintIt) {
    const DocumentCase cases[] = {
        {"CR LF and a lone LF end lines", "Sivu 1\r\nrivi\r\n\nloppu\r\n", "Sivu 1\nrivi\n\nloppu\n"},
        {"a name printed over its underline after a lone CR",
         "\r\n      ______________________________  __________\r      Matti Meik\x84l\x84inen             "
         "  Lahti\r\n",
         "\n      Matti_Meikäläinen_____________  Lahti_____\n"},
        {"a shorter overprint leaves the rest", "abcdef\rXY\r\n", "XYcdef\n"},
        {"a form feed stands on a line of its own", "sivu 1\r\n\r\fsivu 2\r\n\r\f", "sivu 1\n\f\nsivu 2\n\f\n"},
        {"a form feed ends an unfinished line", "kesken\fseuraava", "kesken\n\f\nseuraava"},
        {"control bytes other than those are shown", "a\x1B[1mb\x07\r\n", "a^[[1mb^G\n"},
    };
    for (const DocumentCase& c : cases) {
        SCOPED_TRACE(c.name);
        writeFileBytes("E261225.000", c.printed);
        ToolRun show = runToolWords({"show", "E261225.000"});
        EXPECT_EQ(show.status, toolSuccess);
        EXPECT_EQ(show.out, c.shown);
        EXPECT_EQ(show.err, "E261225.000: no end marker: shown as a printed document\n");
    }
}

TEST_F(ToolTest, AFileOfManyProblemsListsTheFirstThousandAndCountsTheRest) {
    std::string source = "ID\n";
    for (std::size_t i = 0; i < sourceProblemLimit + 5; ++i) source += "\u20AC\n";
    writeFileBytes("in.txt", source);
    ToolRun seal = runToolWords({"seal", "in.txt", "OUT"});
    EXPECT_EQ(seal.status, toolFailure);
    EXPECT_NE(seal.err.find("kmoduli-data: in.txt:51:1: U+20AC"), std::string::npos);
    EXPECT_EQ(seal.err.find("in.txt:52:1:"), std::string::npos) << "seal shows the first 50";
    EXPECT_NE(seal.err.find("kmoduli-data: in.txt: 955 more problems\n"), std::string::npos) << seal.err;

    ToolRun lint = runToolWords({"lint", "in.txt"});
    EXPECT_NE(lint.out.find("in.txt:1001:1: error: U+20AC"), std::string::npos);
    EXPECT_EQ(lint.out.find("in.txt:1002:1: error: U+20AC"), std::string::npos);
    EXPECT_NE(lint.out.find("in.txt:1002:1: error: 5 more problems from here on are not listed\n"),
              std::string::npos);
}

// The largest memory the built tool took to seal bytes as input, in KiB.
long peakKilobytesSealing(const std::string& input) {
    pid_t child = ::fork();
    if (child == 0) {
        // The refusal's report would fill the test's output.
        int quiet = ::open("/dev/null", O_WRONLY);
        if (quiet >= 0) ::dup2(quiet, STDERR_FILENO);
        ::execl(tool.c_str(), tool.c_str(), "seal", input.c_str(), "OUT", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    struct rusage usage {};
    if (::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) == 127) return -1;
    return usage.ru_maxrss;
}

TEST_F(ToolTest, SealingTakesMemoryInProportionToItsInput) {
    if (!toolBuilt()) GTEST_SKIP();
    // 16 MiB of random bytes: nearly every byte is something a data file cannot hold.
    std::string noise(toolFileLimit, '\0');
    std::mt19937 random(20);
    for (char& b : noise) b = static_cast<char>(random() & 0xFF);
    writeFileBytes("noise", noise);
    writeFileBytes("small", "ID\n");
    long base = peakKilobytesSealing("small");
    long peak = peakKilobytesSealing("noise");
    ASSERT_GT(base, 0);
    ASSERT_GT(peak, 0);
    std::printf("sealing 16 MiB of random bytes: %ld KiB at most, %ld KiB for a tiny file\n", peak, base);
    EXPECT_LT(peak - base, 4 * static_cast<long>(toolFileLimit >> 10));
    // A clean source of the same size is sealed within the same bound.
    std::string clean(toolFileLimit, 'a');
    for (std::size_t i = 79; i < clean.size(); i += 80) clean[i] = '\n';
    writeFileBytes("clean", clean);
    long cleanPeak = peakKilobytesSealing("clean");
    std::printf("sealing 16 MiB of text: %ld KiB at most\n", cleanPeak);
    EXPECT_LT(cleanPeak - base, 4 * static_cast<long>(toolFileLimit >> 10));
}

}  // namespace
