// SPDX-License-Identifier: MIT
// kmoduli-data lint: the report on a small bank with one of every problem, the limits, sealed
// files against sources, and that linting leaves the program's state and the file alone.
#include <cstdlib>
#include <filesystem>

#include "bank/bank.h"
#include "framing.h"
#include "platform/console.h"
#include "platform/files.h"
#include "tool_fixture.h"

namespace {

// A small bank: two groups, a group number that comes back, and one of every problem lint knows.
std::string fixtureSource() {
    std::string longLine = "01003 + ";
    for (int i = 0; i < 45; ++i) longLine += "sana ";
    longLine += "loppu";  // 238 characters
    return "KERHON OMA HARJOITUSPANKKI 2\"v1\n"
           "Johdanto, jota ohjelma ei lue.\n"
           "01000 * Ensimmäinen ryhmä\n"
           "01001 + Hätäliikenteen lähetys-\n"
           "ja vastaanottovuorot sovitaan etukäteen.\n"
           "01001 ! Selitys kuuluu väitteelle.\n"
           "01001 ! Toinen selitys hylätään.\n"
           "01002 - Radioamatööri-\r\n"
           "asema on aina linja-\n"
           "auto.\n"
           "01000 * Sama ryhmä uudelleen\n"
           "01002 + Sama viitenumero.\n"
           "02000 * Toinen ryhmä\n"
           "02001 ! Selitys ryhmän otsikon perään hylätään.\n"
           "02001 + " +
           std::string(55, 'A') + " liian pitkä ensimmäiseksi sanaksi.\n" + longLine +
           "\n"
           "03001 -\n"
           "jatkuu edellistä väitettä.\n";
}

const char* const fixtureReport =
    "bank.txt: UTF-8 source\n"
    "identification: \"KERHON OMA HARJOITUSPANKKI 2\" (28 characters)\n"
    "version: \"v\"\n"
    "part: not known from the file name (RASOS ... RATRA): the exam quotas are not checked\n"
    "group 01 (line 3): \"Ensimmäinen ryhmä\", 3 statements\n"
    "group 02 (line 13): \"Toinen ryhmä\", 1 statement\n"
    "group 01 (line 16): no title, 1 statement\n"
    "total: 3 groups, 5 statements, 1 explanation (2 rejected)\n"
    "bank.txt:1: warning: line 1 has 31 characters; the program reads only the first 30 and skips \"1\"\n"
    "bank.txt:1: warning: identification of 28 characters: reference files of this bank cannot be read back "
    "(a part line holds the file name, a blank and at most 24 characters)\n"
    "bank.txt:2: warning: text before the first item head is skipped\n"
    "bank.txt:4: warning: line-end hyphen dropped: \"lähetys-\" and \"ja\" become \"lähetysja\"\n"
    "bank.txt:7: error: explanation rejected: it follows another explanation\n"
    "bank.txt:8: warning: line-end hyphen dropped: \"Radioamatööri-\" and \"asema\" become "
    "\"Radioamatööriasema\"\n"
    "bank.txt:11: warning: group title ignored: group 01 is already in progress\n"
    "bank.txt:12: warning: reference number 01002 again (first on line 8)\n"
    "bank.txt:14: error: explanation rejected: it follows a group title\n"
    "bank.txt:15: error: word of 55 characters is longer than the 54 of a statement's first display line: "
    "\"AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA\"; the program breaks it\n"
    "bank.txt:16: error: line of 238 characters: the program keeps 200 and loses "
    "\"na sana sana sana sana sana sana loppu\"\n"
    "bank.txt:16: warning: group 01 begins again (first on line 3)\n"
    "bank.txt:17: warning: item head without text: it begins no item, and the lines after it continue the "
    "item before\n"
    "bank.txt: 4 errors, 9 warnings\n";

TEST_F(ToolTest, LintReportsGroupsCountsAndEveryProblemOfTheFixture) {
    writeFileBytes("bank.txt", fixtureSource());
    ToolRun lint = runToolWords({"lint", "bank.txt"});
    EXPECT_EQ(lint.out, fixtureReport);
    EXPECT_EQ(lint.err, "");
    EXPECT_EQ(lint.status, toolFailure);
}

TEST_F(ToolTest, LintOfTheSealedFixtureTellsTheSameAndLeavesTheFileWritable) {
    writeFileBytes("bank.txt", fixtureSource());
    ASSERT_EQ(runToolWords({"seal", "bank.txt", "BANK"}).status, toolSuccess);
    ToolRun lint = runToolWords({"lint", "BANK"});
    std::string expected = fixtureReport;
    for (std::size_t at = expected.find("bank.txt"); at != std::string::npos;
         at = expected.find("bank.txt", at))
        expected.replace(at, 8, "BANK");
    expected.replace(0, expected.find('\n'), "BANK: data file, official");
    EXPECT_EQ(lint.out, expected);
    EXPECT_EQ(fileAttributes(dir.file("BANK")) & attrReadOnly, 0);
}

struct LintCase {
    const char* name;
    std::string source;
    int status;
    std::string expectedLine;  // a line the report holds
};

std::string numbered(int count, int perGroup) {
    std::string source = "ID\n";
    char head[32];
    for (int i = 0; i < count; ++i) {
        std::snprintf(head, sizeof head, "%02d%03d + v\n", i / perGroup, i % perGroup);
        source += head;
    }
    return source;
}

TEST_F(ToolTest, LintFindsLimitsAndSparesWhatIsAllowed) {
    const LintCase cases[] = {
        {"clean", "KERHO\"1.0\n01000 * Ryhmä\n01001 + Väite.\n01001 ! Selitys.\n", toolSuccess,
         "file.txt: 0 errors, 0 warnings"},
        {"warnings only", "KERHO\n01001 + EU-\nmaa ja hätä-\nliikenne\n", toolSuccess,
         "file.txt:3: warning: line-end hyphen dropped: \"hätä-\" and \"liikenne\" become \"hätäliikenne\""},
        {"kept hyphens give no warning", "KERHO\n01001 + EU-\nmaa ja linja-\nauto\n", toolSuccess,
         "file.txt: 0 errors, 0 warnings"},
        {"version over 20", "ID\"123456789012345678901\n01001 + v\n", toolFailure,
         "file.txt:1: error: version of 21 characters; the program keeps the first 20: "
         "\"12345678901234567890\""},
        {"ten groups", numbered(10, 1), toolFailure,
         "file.txt:11: error: a 10th group begins here: the program keeps 9 groups and drops the rest of the "
         "file"},
        {"nine groups", numbered(9, 1), toolSuccess, "total: 9 groups, 9 statements, 0 explanations"},
        {"3001 statements", numbered(3001, 1000), toolFailure,
         "file.txt:3002: error: more than 3000 statements (the limit of the three files of a language "
         "together): "
         "the program drops this one and the rest of the file"},
        {"hyphen at a display line's end stays", "ID\n01001 + Alku " + std::string(48, 'b') + "-\nasema\n",
         toolSuccess, "file.txt: 0 errors, 0 warnings"},
        {"word of 63 characters", "ID\n01001 + Alku\n" + std::string(63, 'b') + "\n", toolFailure,
         "file.txt:3: error: word of 63 characters is longer than the 62 of a display line: \"" +
             std::string(63, 'b') + "\"; the program breaks it"},
        {"word of 62 characters fits later lines", "ID\n01001 + Alku\n" + std::string(62, 'b') + "\n",
         toolSuccess, "total: 1 group, 1 statement, 0 explanations"},
        {"empty content", "", toolSuccess, "file.txt: warning: the file holds no items"},
        {"character code page 437 lacks", "ID\n01001 + Hinta 5 €.\n", toolFailure,
         "file.txt:2:17: error: U+20AC '€' has no code page 437 character"},
    };
    for (const LintCase& c : cases) {
        SCOPED_TRACE(c.name);
        writeFileBytes("file.txt", c.source);
        ToolRun lint = runToolWords({"lint", "file.txt"});
        EXPECT_EQ(lint.status, c.status) << lint.out;
        EXPECT_NE(lint.out.find(c.expectedLine + "\n"), std::string::npos) << lint.out;
    }
}

TEST_F(ToolTest, LintOfASealedFileNotOfficialIsAnError) {
    writeFileBytes("F", sealDataContent("ID\n01001 + v\n") + "x");
    ToolRun lint = runToolWords({"lint", "F"});
    EXPECT_EQ(lint.status, toolFailure);
    EXPECT_NE(
        lint.out.find("F: error: not official: 1 byte after the checksum; the program ends when it reads "
                      "this file\n"),
        std::string::npos)
        << lint.out;
    EXPECT_NE(lint.out.find("total: 1 group, 1 statement"), std::string::npos);
}

TEST_F(ToolTest, LintPutsTheProgramStateBack) {
    // Lint's temporary copy goes under TMPDIR, here a folder of the test's own.
    std::filesystem::create_directory("tmp");
    const char* previousTmp = std::getenv("TMPDIR");
    std::string savedTmp = previousTmp ? previousTmp : "";
    ::setenv("TMPDIR", dir.file("tmp").c_str(), 1);
    settings.dataLocations = {DataLocation{"", "/nowhere/"}, DataLocation{"", ""}};
    languages.currentLanguage = LanguageSwedish;
    scriptKeys("x");
    putText("ruutu"_cp);
    writeFileBytes("bank.txt", fixtureSource());
    runToolWords({"lint", "bank.txt"});
    EXPECT_EQ(settings.dataLocations[0].directory, "/nowhere/");
    EXPECT_EQ(languages.currentLanguage, LanguageSwedish);
    EXPECT_EQ(screenRowTrimmed(1), "ruutu");
    EXPECT_EQ(readKey(), 'x');  // still the test's scripted keyboard
    EXPECT_TRUE(std::filesystem::is_empty("tmp"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), std::filesystem::directory_iterator()),
              2);
    if (previousTmp)
        ::setenv("TMPDIR", savedTmp.c_str(), 1);
    else
        ::unsetenv("TMPDIR");
}

TEST_F(ToolTest, LintOfAMissingFileFails) {
    ToolRun lint = runToolWords({"lint", "MISSING"});
    EXPECT_EQ(lint.status, toolFailure);
    EXPECT_EQ(lint.err, "kmoduli-data: cannot read MISSING: No such file or directory\n");
}

}  // namespace

struct MarkerCase {
    const char* what;
    std::string source;  // UTF-8
    const char* place;   // "LINE:COLUMN"
};

// A 0x1A among a source's lines is an error of that source where it stands, for lint as for
// seal; it does not make the source a data file.
TEST_F(ToolTest, LintNamesAnEndMarkerInsideASourceWhereSealDoes) {
    const MarkerCase cases[] = {
        {"inside a statement, letters of both languages before it", "ID\"1.0\n01000 * Ryhmä\n01001 + Hätä\x1Aä å\n01002 - b\n",
         "3:13"},
        {"at the start of a line", "ID\"1.0\n01001 + v\n\x1A\n01002 - w\n", "3:1"},
    };
    for (const MarkerCase& c : cases) {
        SCOPED_TRACE(c.what);
        writeFileBytes("in.txt", c.source);
        const std::string message = std::string("in.txt:") + c.place + ": byte 0x1A (the end marker) cannot stand in the content";
        ToolRun seal = runToolWords({"seal", "in.txt", "OUT"});
        EXPECT_EQ(seal.err.substr(0, seal.err.find('\n')), "kmoduli-data: " + message);
        ToolRun lint = runToolWords({"lint", "in.txt"});
        EXPECT_EQ(lint.status, toolFailure);
        EXPECT_NE(lint.out.find("in.txt: UTF-8 source"), std::string::npos) << lint.out;
        EXPECT_NE(lint.out.find(std::string("in.txt:") + c.place + ": error: byte 0x1A (the end marker) cannot stand in the content\n"),
                  std::string::npos)
            << lint.out;
        // The source's own letters, not code page 437 read as UTF-8.
        EXPECT_EQ(lint.out.find("not official"), std::string::npos) << lint.out;
    }
}
