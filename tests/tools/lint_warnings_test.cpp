// SPDX-License-Identifier: MIT
// kmoduli-data lint: lines that look like heads, group titles too long for the load screen or the
// results screen, groups against the drawn exam's quotas, and the order of the statements in the
// two languages of a part.
#include <vector>

#include "tool_fixture.h"

namespace {

// The name is part of the test data: lint takes the part and the language from it, in upper or
// lower case, so the same source gives other warnings under another name.
struct SourceFile {
    std::string name;
    std::string source;  // UTF-8
};

// The status stands last and has a default, so that the many cases without errors can leave it out
// of their braces.
struct WarningCase {
    const char* name;
    std::vector<SourceFile> files;  // linted in this order
    std::vector<std::string> expected;  // whole lines of the report
    std::vector<std::string> absent;    // texts the report must not hold
    int status = toolSuccess;           // errors make lint fail
};

// Groups numbered from first, one after another, with the given numbers of statements.
std::string groups(const std::vector<int>& counts, int first = 1, const std::string& id = "ID") {
    std::string source = id + "\n";
    char head[32];
    for (std::size_t g = 0; g < counts.size(); ++g)
        for (int s = 1; s <= counts[g]; ++s) {
            std::snprintf(head, sizeof head, "%02d%03d + v\n", first + static_cast<int>(g), s);
            source += head;
        }
    return source;
}

std::string titled(const std::string& title) { return "ID\n01000 * " + title + "\n01001 + v\n"; }

// A case is one lint run over all of its files, because the comparison of two languages needs both
// in the same command. The order of the files is kept, for it decides which of them gets the
// warning.
void runCases(const std::vector<WarningCase>& cases) {
    for (const WarningCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> line{"lint"};
        for (const SourceFile& f : c.files) {
            writeFileBytes(f.name, f.source);
            line.push_back(f.name);
        }
        ToolRun lint = runToolWords(line);
        EXPECT_EQ(lint.status, c.status) << lint.out;
        EXPECT_EQ(lint.err, "");
        // These texts must reach the end of their line, while the absent ones below are fragments
        // searched for anywhere in the report; a short fragment there rules out a whole kind of
        // warning.
        for (const std::string& expected : c.expected)
            EXPECT_NE(lint.out.find(expected + "\n"), std::string::npos) << expected << "\n---\n" << lint.out;
        for (const std::string& absent : c.absent)
            EXPECT_EQ(lint.out.find(absent), std::string::npos) << absent << "\n---\n" << lint.out;
        // The files go away before the next case, which may use the same names or the same names
        // in another case of letters.
        for (const SourceFile& f : c.files) std::remove(f.name.c_str());
    }
}

// It is the part common to both forms of the warning, the one for a line that continues an item
// and the one for a line that is skipped.
const char* const looksLikeHead = "looks like an item head";

TEST_F(ToolTest, LintWarnsOfLinesThatLookLikeHeads) {
    // What makes a line suspicious is a number together with a sign. In the first case the total
    // of one statement proves that none of the five odd lines became an item; a tab before the
    // sign counts as white space, so that line is blamed for its four digits. A line before the
    // first item gets two warnings, as it is also skipped text. The last case has numbers of 4, 5
    // and 6 digits that lack a fitting sign, and a frequency range, and must stay silent.
    runCases({
        {"numbers of 4 and 6 digits, signs glued to 5 digits",
         {{"bank.txt",
           "ID\n"
           "01001 + Ensimmäinen väite\n"
           "0100 + neljä numeroa\n"
           "010011 - kuusi numeroa\n"
           "01002+ merkki kiinni numeroissa\n"
           "  01003TP- kirjaimet ja merkki kiinni\n"
           "0100\t* sarkain välissä\n"}},
         {"bank.txt:3: warning: line looks like an item head but is not one (its number has 4 digits, not 5): it "
          "continues the item before",
          "bank.txt:4: warning: line looks like an item head but is not one (its number has 6 digits, not 5): it "
          "continues the item before",
          "bank.txt:5: warning: line looks like an item head but is not one (no white space between its 5 digits "
          "and the sign): it continues the item before",
          "bank.txt:6: warning: line looks like an item head but is not one (no white space between its 5 digits "
          "and the sign): it continues the item before",
          "bank.txt:7: warning: line looks like an item head but is not one (its number has 4 digits, not 5): it "
          "continues the item before",
          "total: 1 group, 1 statement, 0 explanations"},
         {}},
        {"before the first item",
         {{"bank.txt", "ID\n0100 + ennen ensimmäistä\n01001 + v\n"}},
         {"bank.txt:2: warning: line looks like an item head but is not one (its number has 4 digits, not 5): it is "
          "skipped",
          "bank.txt:2: warning: text before the first item head is skipped"},
         {}},
        {"numbers in ordinary text",
         {{"bank.txt",
           "ID\n01001 + Taajuudet\n3500-3800 kHz ja\n1000 kHz sekä\n12345 ilman merkkiä\n01002 + 0100\n"
           "010011 ja teksti\n"}},
         {"bank.txt: 0 errors, 0 warnings"},
         {looksLikeHead}},
    });
}

TEST_F(ToolTest, LintWarnsOfGroupTitlesTooLongForTheScreens) {
    // This and the next text name the two kinds of warning without their numbers, so that an
    // absent check holds for every width and grade.
    const char* const cut = "is cut on the load screen";
    const char* const results = "too long for the results screen";
    // Two widths are measured. The load screen's column shows 22 characters, or 21 for part 3. The
    // results line is the title, a colon, a blank and the grade, in a block of 40: a Finnish title
    // of 22 with "oikeansuuntainen" of 16 makes exactly 40, and one of 23 makes 41. The Swedish
    // "nöjaktigt" has 9 characters, so 29 still fit and 30 do not. When the name tells no part,
    // the limits of all columns are reported, and the longer Finnish grade decides.
    runCases({
        {"22 characters fit part 1's column and the results block",
         {{"RASOS.txt", titled("Hätäliikenne ja turvat")}},
         {"group 01 (line 2): \"Hätäliikenne ja turvat\", 1 statement"},
         {cut, results}},
        {"23 characters in Finnish: cut, and the grade overflows the block",
         {{"RASOS.txt", titled("Hätäliikenne ja turvaus")}},
         {"RASOS.txt:2: warning: group title of 23 characters is cut on the load screen: it shows only the first "
          "22 in the column of part 1 (\"Hätäliikenne ja turvau\")",
          "RASOS.txt:2: warning: group title of 23 characters is too long for the results screen: the line "
          "\"Hätäliikenne ja turvaus: oikeansuuntainen\" takes 41 columns of the part's block of 40"},
         {}},
        {"22 characters in part 3's narrower column",
         {{"RATRA.txt", titled("Bokstaveringsalfabetet")}},
         {"RATRA.txt:2: warning: group title of 22 characters is cut on the load screen: it shows only the first "
          "21 in the column of part 3 (\"Bokstaveringsalfabete\")"},
         {results}},
        {"29 characters in Swedish still leave room for every grade",
         {{"RAPAN.txt", titled("Stationens säkerhet, antenner")}},
         {"RAPAN.txt:2: warning: group title of 29 characters is cut on the load screen: it shows only the first "
          "22 in the column of part 1 (\"Stationens säkerhet, a\")"},
         {results}},
        {"30 characters in Swedish: nöjaktigt, without a blank, overflows",
         {{"RAPAN.txt", titled("Stationens säkerhet och antenn")}},
         {"RAPAN.txt:2: warning: group title of 30 characters is too long for the results screen: the line "
          "\"Stationens säkerhet och antenn: nöjaktigt\" takes 41 columns of the part's block of 40"},
         {}},
        {"a file of no known part is measured in every column and language",
         {{"bank.txt", titled("Hätäliikenne ja turvaus")}},
         {"bank.txt:2: warning: group title of 23 characters is cut on the load screen: it shows only the first 21 "
          "in the column of part 3 (\"Hätäliikenne ja turva\"), 22 in the column of parts 1 and 2 (\"Hätäliikenne "
          "ja turvau\")",
          "bank.txt:2: warning: group title of 23 characters is too long for the results screen: the line "
          "\"Hätäliikenne ja turvaus: oikeansuuntainen\" takes 41 columns of the part's block of 40"},
         {}},
    });
}

TEST_F(ToolTest, LintWarnsOfGroupsAgainstTheExamQuotas) {
    // The bare word matches each of the quota warnings, so the first case rules out all of them at
    // once.
    const char* const quota = "quota";
    // A quota belongs to a group's place in the file, not to its number: the groups of part 2
    // begin from 11 here and are still called the 1st to the 8th. The size of the drawn exam
    // follows by adding up what the groups can give. In part 1, 6 and 3 give 9 instead of 10. In
    // part 2 the eight groups give 28, and the missing quota of 2 would make 30. In part 3, 4 and
    // 1 give 5, and the seven missing quotas add up to the 15 that lack from 20.
    runCases({
        {"part 1 with groups of 7 and 3 fills its quotas", {{"RASOS.txt", groups({7, 3})}}, {}, {quota}},
        {"a third group in part 1 is never examined",
         {{"RASOS.txt", groups({7, 3, 1})}},
         {"RASOS.txt:12: warning: group 03, the 3rd group of part 1, has an exam quota of 0: a drawn exam never "
          "takes its 1 statement"},
         {"fewer than"}},
        {"a group smaller than its quota",
         {{"RASOS.txt", groups({6, 3})}},
         {"RASOS.txt:2: warning: group 01, the 1st group of part 1, has 6 statements, fewer than its exam quota of "
          "7: a drawn exam of part 1 takes 9 statements, not 10"},
         {"quota of 0"}},
        {"a quota whose group is missing",
         {{"RAMAA.txt", groups({2, 3, 2, 3, 8, 2, 6, 2}, 11)}},
         {"RAMAA.txt: warning: the file has 8 groups: the exam quota of its 9th group (2) finds no group, and a "
          "drawn exam of part 2 takes 28 statements, not 30"},
         {"fewer than"}},
        {"quotas of several missing groups",
         {{"RALII.txt", groups({4, 1}, 21)}},
         {"RALII.txt: warning: the file has 2 groups: the exam quotas of its 3rd to 9th groups (2, 3, 2, 4, 2, 1, "
          "1) find no group, and a drawn exam of part 3 takes 5 statements, not 20"},
         {}},
        {"a file of no known part",
         {{"bank.txt", groups({1, 1, 1})}},
         {"part: not known from the file name (RASOS ... RATRA): the exam quotas are not checked"},
         {": warning:"}},
    });
}

TEST_F(ToolTest, LintComparesTheOrderOfTheTwoLanguages) {
    const std::string finnish = groups({7, 3});
    std::string swapped = finnish;
    swapped.replace(swapped.find("01002"), 5, "01003");
    swapped.replace(swapped.find("01003", swapped.find("01003") + 1), 5, "01002");
    std::string flipped = finnish;
    // The blank and the sign are part of the search text, so that the sign changes while the
    // number stays. Only this statement then differs from the Finnish file.
    flipped.replace(flipped.find("01002 +"), 7, "01002 -");
    // The sign is turned at 01004, the statement right after the swapped pair, where the numbers
    // of both files agree again.
    std::string flippedAfterSwap = swapped;
    flippedAfterSwap.replace(flippedAfterSwap.find("01004 +"), 7, "01004 -");
    // The warnings about places and those about the number of statements share these words, so one
    // absent check covers both kinds.
    const char* const copy = "copy in the other language";
    runCases({
        {"the same order", {{"RASOS.txt", finnish}, {"RAPAN.txt", finnish}}, {}, {copy}},
        {"two statements swapped: both places are named",
         {{"RASOS.txt", finnish}, {"RAPAN.txt", swapped}},
         {"RAPAN.txt:3: warning: statement 2 of the file is 01003 here but 01002 in RASOS.txt (line 3): a paper "
          "exam's copy in the other language shows another statement in this place",
          "RAPAN.txt:4: warning: statement 3 of the file is 01002 here but 01003 in RASOS.txt (line 4): a paper "
          "exam's copy in the other language shows another statement in this place"},
         {"RASOS.txt:3: warning", "opposite"}},
        {"the Swedish file given first gets no warning, the Finnish one does",
         {{"rapan.txt", swapped}, {"rasos.txt", finnish}},
         {"rasos.txt:3: warning: statement 2 of the file is 01002 here but 01003 in rapan.txt (line 3): a paper "
          "exam's copy in the other language shows another statement in this place"},
         {"rapan.txt:3: warning"}},
        {"a statement with the other sign is an error",
         {{"RASOS.txt", finnish}, {"RAPAN.txt", flipped}},
         {"RAPAN.txt:3: error: statement 01002 is - here but + in RASOS.txt (line 3): the two languages give it "
          "opposite correct answers",
          "RAPAN.txt: 1 error, 0 warnings"},
         {"RASOS.txt:3: error", copy},
         toolFailure},
        {"signs are compared after a numbering difference too",
         {{"RASOS.txt", finnish}, {"RAPAN.txt", flippedAfterSwap}},
         {"RAPAN.txt:4: warning: statement 3 of the file is 01002 here but 01003 in RASOS.txt (line 4): a paper "
          "exam's copy in the other language shows another statement in this place",
          "RAPAN.txt:5: error: statement 01004 is - here but + in RASOS.txt (line 5): the two languages give it "
          "opposite correct answers"},
         {},
         toolFailure},
        {"a statement fewer",
         {{"RASOS.txt", finnish}, {"RAPAN.txt", groups({7, 2})}},
         {"RAPAN.txt: warning: RASOS.txt has 10 statements, this file 9: a paper exam's copy in the other language "
          "can show other statements"},
         {}},
        {"a statement more",
         {{"RASOS.txt", finnish}, {"RAPAN.txt", groups({7, 4})}},
         {"RAPAN.txt:12: warning: RASOS.txt has 10 statements, this file 11: a paper exam's copy in the other "
          "language can show other statements"},
         {}},
        {"different parts are not compared", {{"RASOS.txt", finnish}, {"RABES.txt", swapped}}, {}, {copy}},
        {"files of the same language are not compared",
         {{"RASOS.txt", finnish}, {"rasos.old.txt", swapped}},
         {},
         {copy}},
    });
}

}  // namespace

namespace {

// The bundled demonstration bank and guides: no errors, and no warning but the hyphens that the
// join rule drops, which lint lists for the author to see.
TEST_F(ToolTest, TheBundledBankAndGuidesAreLintClean) {
    // The files are read from the source tree, whose path the build gives, and not from the test's
    // own folder.
    const std::string data = std::string(KMODULI_SOURCE_DIR) + "/data/";
    std::vector<std::string> line{"lint"};
    // All eight go into one run, so the two languages of each part are compared as well; a
    // difference between them would show up as a warning that the loop below does not accept.
    for (const char* name : {"RASOS", "RAPAN", "RAMAA", "RABES", "RALII", "RATRA", "RAOPAS", "RAGUIDE"})
        line.push_back(data + name + ".txt");
    ToolRun lint = runToolWords(line);
    EXPECT_EQ(lint.status, toolSuccess);
    EXPECT_EQ(lint.err, "");
    std::istringstream report(lint.out);
    int files = 0;
    for (std::string row; std::getline(report, row);) {
        // Both forms are needed to know a file's closing line: with exactly one error it says "1
        // error", and a search for the plural alone would pass it by uncounted.
        if (row.find(" errors, ") != std::string::npos || row.find(" error, ") != std::string::npos) {
            ++files;
            // The colon and blank before the 0 keep "10 errors" from being taken for none.
            EXPECT_NE(row.find(": 0 errors, "), std::string::npos) << row;
        } else if (row.find(": warning: ") != std::string::npos) {
            // Rows that are neither closing lines nor warnings, such as groups and totals, are
            // passed over.
            EXPECT_NE(row.find(": warning: line-end hyphen dropped: "), std::string::npos) << row;
        }
    }
    // Without this count the test would pass on an empty report, as the loop would have found
    // nothing to object to.
    EXPECT_EQ(files, 8);
}

}  // namespace

namespace {

// The indented block of docs/bank-format.md that follows the line holding `after`, without its
// indentation; empty lines inside it are kept.
std::string documentBlock(const std::string& document, const std::string& after) {
    std::size_t at = document.find(after);
    // An empty result means that the text was not found or that no indented block follows it; the
    // caller tests the content before using it.
    if (at == std::string::npos) return "";
    std::istringstream lines(document.substr(document.find('\n', at) + 1));
    std::string block, line;
    while (std::getline(lines, line)) {
        // Four blanks at the start make a line part of the block, and deeper indentation is kept
        // beyond them. Empty lines before the block are skipped and those inside it are added,
        // while the first other line ends the reading, even when the block has not begun.
        if (line.rfind("    ", 0) == 0)
            block += line.substr(4) + "\n";
        else if (!line.empty())
            break;
        else if (!block.empty())
            block += "\n";
    }
    while (block.size() > 1 && block.compare(block.size() - 2, 2, "\n\n") == 0) block.pop_back();
    // Empty lines between the block and the next paragraph were added before it was known that
    // nothing follows them; they have been taken off, so that the block ends with a single newline
    // and can be compared exactly.
    return block;
}

// The format document's worked example says what lint makes of it; so it must stay.
TEST_F(ToolTest, TheWorkedExampleOfTheFormatDocumentLintsAsShown) {
    // The document itself is the test data, so rewording one of the two lead-in lines below, or
    // the example, makes this test fail until both agree again.
    const std::string document = readFileBytes(std::string(KMODULI_SOURCE_DIR) + "/docs/bank-format.md");
    const std::string source = documentBlock(document, "empty directory, `RASOS.txt`:");
    const std::string shown = documentBlock(document, "Lint tells what the program will make of it:");
    // These two checks stop the test when a block was not found or is another one; otherwise an
    // empty source would be linted and the failure would point at the wrong place.
    ASSERT_NE(source.find("KERHO OSA 1"), std::string::npos) << source;
    ASSERT_EQ(shown.rfind("$ kmoduli-data lint RASOS.txt\n", 0), 0u) << shown;
    writeFileBytes("RASOS.txt", source);
    ToolRun lint = runToolWords({"lint", "RASOS.txt"});
    EXPECT_EQ(lint.status, toolSuccess);
    // The first line of the block is the command as typed, and the comparison begins after its
    // newline. The rest must equal the report to the last character.
    EXPECT_EQ(lint.out, shown.substr(shown.find('\n') + 1));
    // The example goes on to a sealed file, so the source must also pass through seal and come out
    // as one that check calls official.
    ASSERT_EQ(runToolWords({"seal", "RASOS.txt", "RASOS"}).status, toolSuccess);
    EXPECT_EQ(runToolWords({"check", "RASOS"}).out, "RASOS: official\n");
}

}  // namespace
