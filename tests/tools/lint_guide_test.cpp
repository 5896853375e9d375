// SPDX-License-Identifier: MIT
// kmoduli-data lint of guides: the pages as the program's viewer keeps them, the store of 4096
// bytes, the four pages, page breaks by length, long lines, and guides found by their names.
#include "framing.h"
#include "guide/guide.h"
#include "tool_fixture.h"

namespace {

// count lines "<prefix> 1" ... "<prefix> count".
std::string numberedLines(const std::string& prefix, int count) {
    // Numbering from 1 makes the number in the text equal to the line number when these lines open
    // the file: of 30 lines, "rivi 25" is the one reported as guide.txt:25. A count of 0 gives an
    // empty string.
    std::string lines;
    for (int i = 1; i <= count; ++i) lines += prefix + " " + std::to_string(i) + "\n";
    return lines;
}

// The tool's return value follows errors alone: the cases that bring a warning and no error still
// want toolSuccess, and one error is enough for toolFailure.
struct GuideCase {
    const char* name;
    std::string source;  // UTF-8
    int status;
    std::vector<std::string> expected;  // whole lines of the report
};

// The byte totals can be worked out by hand. In the fifth page case the lines "1" to "4" take 2
// bytes each with their NULs, 8 in all. In the long line case "OPAS" takes 5 bytes and the 80 kept
// characters 81, together 86; its length of 82 counts Ä and Ö as one character each, though UTF-8
// stores them in two bytes.
TEST_F(ToolTest, LintOfAGuideFollowsTheViewersPagesAndStore) {
    const std::string width79(79, 'y');
    std::string full;  // 52 lines of 79 characters, each kept with its NUL: the 52nd does not fit
    for (int i = 0; i < 52; ++i) full += (i > 0 && i % 24 == 0 ? "*" : "") + width79 + "\n";
    // Order matters to none of these cases: each one overwrites guide.txt and gets a lint run of
    // its own.
    const GuideCase cases[] = {
        {"pages broken by asterisks",
         "OPAS\nrivi\n*SIVU 2\nrivi\n**SIVU 3\n",
         toolSuccess,
         {"guide.txt: UTF-8 source, guide", "page 1 (line 1): 2 lines", "page 2 (line 3): 2 lines",
          "page 3 (line 5): 1 line",
          // 5 + 5 + 7 + 5 + 7 bytes: each line with its NUL, the asterisks not kept
          "total: 3 pages of at most 4, 5 lines, 29 of the guide store's 4096 bytes",
          "guide.txt: 0 errors, 0 warnings"}},
        {"24 lines fill a page without a warning",
         numberedLines("rivi", 24) + "*SIVU 2\n",
         toolSuccess,
         {"page 1 (line 1): 24 lines", "page 2 (line 25): 1 line", "guide.txt: 0 errors, 0 warnings"}},
        {"the 25th line begins a page by itself",
         numberedLines("rivi", 30),
         toolSuccess,
         {"page 2 (line 25): 6 lines",
          "guide.txt:25: warning: page 1 is full after 24 lines: this line begins page 2 without a page break (a "
          "line beginning with \"*\")"}},
        {"a fifth page",
         "1\n*2\n*3\n*4\n*5\nviides\n",
         toolFailure,
         {"total: 4 pages of at most 4, 4 lines, 8 of the guide store's 4096 bytes",
          "guide.txt:5: error: a 5th page begins here: the guide keeps 4 pages and drops this line and the rest"}},
        {"a full store",
         full,
         toolFailure,
         {"page 3 (line 49): 3 lines", "total: 3 pages of at most 4, 51 lines, 4080 of the guide store's 4096 bytes",
          "guide.txt:52: error: the guide store of 4096 bytes is full: the guide drops this line and the rest"}},
        {"a line longer than 80 characters",
         "OPAS\n" + std::string(80, 'a') + "ÄÖ\n",
         toolFailure,
         {"total: 1 page of at most 4, 2 lines, 86 of the guide store's 4096 bytes",
          "guide.txt:2: error: line of 82 characters: the guide shows the first 80 and drops \"ÄÖ\""}},
        {"a page break on the first line",
         "*OPAS\nrivi\n",
         toolSuccess,
         {"page 1 (line 1): 0 lines", "page 2 (line 1): 2 lines",
          "guide.txt:1: warning: the guide begins with a page break (\"*\"): its first page is empty"}},
        {"an empty guide",
         "",
         toolSuccess,
         {"total: 0 pages of at most 4, 0 lines, 0 of the guide store's 4096 bytes",
          "guide.txt: warning: the guide is empty: the viewer shows one empty page"}},
        {"a form feed ends a line as a line feed does",
         "eka\fsama rivi\ntoinen\n",
         toolSuccess,
         {"page 1 (line 1): 3 lines", "total: 1 page of at most 4, 3 lines, 21 of the guide store's 4096 bytes"}},
        {"a NUL byte",
         std::string("OPAS\nri\0vi\n", 11),
         toolFailure,
         {"guide.txt:2:3: error: NUL byte (0x00) cannot stand in the content: the program would end the text "
          "there"}},
    };
    for (const GuideCase& c : cases) {
        SCOPED_TRACE(c.name);
        writeFileBytes("guide.txt", c.source);
        // The name guide.txt is not one of the guide names, so the option is what makes lint read
        // the file as pages; its heading then tells no language.
        ToolRun lint = runToolWords({"lint", "--guide", "guide.txt"});
        EXPECT_EQ(lint.status, c.status) << lint.out;
        EXPECT_EQ(lint.err, "");
        // The newline added to the text pins the end of the report line, so that "1 line" cannot
        // be satisfied by "1 lines" or by a line that goes on. The beginning is not pinned.
        for (const std::string& expected : c.expected)
            EXPECT_NE(lint.out.find(expected + "\n"), std::string::npos) << expected << "\n---\n" << lint.out;
    }
}

// One run takes three files, and each must be classified by its own name: a lower case name with
// an extension, a sealed file with the bare name, and a statement source that must not become a
// guide.
TEST_F(ToolTest, GuidesAreKnownByTheirNamesAndSealedGuidesAreRead) {
    writeFileBytes("raopas.txt", "OPAS\n*SIVU 2\n");
    writeFileBytes("RAGUIDE", sealDataContent("GUIDE\r\n"));
    writeFileBytes("RASOS.txt", "ID\n01001 + v\n");
    ToolRun lint = runToolWords({"lint", "raopas.txt", "RAGUIDE", "RASOS.txt"});
    EXPECT_EQ(lint.status, toolSuccess) << lint.out;
    // Heading and page lines are looked up as one string, which also proves that they follow each
    // other directly in the report.
    EXPECT_NE(lint.out.find("raopas.txt: UTF-8 source, guide (Finnish, RAOPAS)\n"
                            "page 1 (line 1): 1 line\npage 2 (line 2): 1 line\n"),
              std::string::npos)
        << lint.out;
    EXPECT_NE(lint.out.find("RAGUIDE: data file, official, guide (Swedish, RAGUIDE)\npage 1 (line 1): 1 line\n"),
              std::string::npos)
        << lint.out;
    // The newline straight after "source" is the point here: a file taken for a guide would have
    // ", guide" in between.
    EXPECT_NE(lint.out.find("RASOS.txt: UTF-8 source\n"), std::string::npos) << lint.out;

    // A guide that is not official ends the program when the viewer reads it.
    writeFileBytes("RAGUIDE", sealDataContent("GUIDE\r\n") + "x");
    // The extra byte lies outside the sealed content, yet it alone turns the result into a
    // failure.
    ToolRun unofficial = runToolWords({"lint", "RAGUIDE"});
    EXPECT_EQ(unofficial.status, toolFailure);
    EXPECT_NE(unofficial.out.find("RAGUIDE: error: not official: 1 byte after the checksum; the program ends "
                                  "when it reads this file\n"),
              std::string::npos)
        << unofficial.out;
}

// --guide makes guides of the files after it only: a statement source before it is still linted
// as the part its name gives.
TEST_F(ToolTest, GuideOptionCountsForTheFilesAfterIt) {
    writeFileBytes("RASOS.txt", "ID\n01000 * T\n01001 + v\n");
    writeFileBytes("my-guide.txt", "OPAS\n");
    ToolRun lint = runToolWords({"lint", "RASOS.txt", "--guide", "my-guide.txt"});
    EXPECT_EQ(lint.status, toolSuccess) << lint.out;
    // The identification directly after the heading shows that the file was read as statements,
    // for the reports of guides begin with their pages.
    EXPECT_NE(lint.out.find("RASOS.txt: UTF-8 source\nidentification: \"ID\""), std::string::npos) << lint.out;
    EXPECT_NE(lint.out.find("my-guide.txt: UTF-8 source, guide\n"), std::string::npos) << lint.out;
    // This search has no newline after it, so it also catches a heading that goes on with a
    // language and a name.
    EXPECT_EQ(lint.out.find("RASOS.txt: UTF-8 source, guide"), std::string::npos) << lint.out;
}

}  // namespace
