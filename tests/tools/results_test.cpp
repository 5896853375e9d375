// SPDX-License-Identifier: MIT
// kmoduli-data results over answer files written by the program itself: the table and the CSV
// compared whole with golden files, and every kind of file that must be named on stderr: an
// edited answer, an edited result line, a reference not in the bank, a cut file, another kind
// of file.
#include <sys/stat.h>

#include <filesystem>
#include <sstream>

#include "results_fixture.h"
#include "support/golden_files.h"

namespace {

// Compares with tests/tools/golden/<name>; KMODULI_WRITE_GOLDEN=1 writes it instead.
void expectGolden(const std::string& name, const std::string& text) {
    const std::string path = std::string(KMODULI_SOURCE_DIR) + "/tests/tools/golden/" + name;
    if (writingGoldenFiles()) {
        writeFileBytes(path, text);
        return;
    }
    const std::string expected = readFileBytes(path);
    if (expected == text) {
        clearFailedFile(name);
        return;
    }
    EXPECT_EQ(text, expected) << "golden file " << path
                              << leaveFailedFile(path, name, text, GoldenBytes::Utf8Text);
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

int columnsOf(const std::string& utf8) {
    int n = 0;
    for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
    return n;
}

// Replaces the first occurrence of a code page 437 text in a file.
void editFile(const std::string& path, const std::string& from, const std::string& to) {
    std::string bytes = readFileBytes(path);
    std::size_t at = bytes.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    bytes.replace(at, from.size(), to);
    writeFileBytes(path, bytes);
}

const std::string allCorrect(18, 'c');
// Five wrong in part 0 (knocked out), one unanswered and one wrong in part 2.
const std::string knockedOut = "wwwwwc" "cccccc" "wc?ccc";

TEST_F(ResultsTest, TheDaysFilesInOneTableAndOneCsv) {
    const std::string first = takeExam(LanguageFinnish, "Virtanen Matti", allCorrect);
    const std::string second = takeExam(LanguageFinnish, "Äijälä Åsa", knockedOut);
    const std::string third = takeExam(LanguageFinnish, "Öhman, Pekka \"Pekkis\"", "ccccwc" "cccwcc" "cc??cc",
                                       "Ähtäri", "Ville Valvoja");
    const std::string fourth = takeExam(LanguageFinnish, "Aalto Anna", std::string(18, '?'));
    // Named in another order than the table's: rows go by the examinee (Å, Ä, Ö after Z).
    ToolRun table = runToolWords({"results", "--bank", dir.path, third, first, second, fourth});
    EXPECT_EQ(table.status, toolSuccess) << table.err;
    EXPECT_EQ(table.err, "");
    expectGolden("results_fi.txt", table.out);
    for (const std::string& line : linesOf(table.out)) EXPECT_LE(columnsOf(line), 80) << line;

    ToolRun csv = runToolWords({"results", "--csv", third, first, second, fourth});
    EXPECT_EQ(csv.status, toolSuccess) << csv.err;
    expectGolden("results_fi.csv", csv.out);
}

TEST_F(ResultsTest, SwedishFilesGetSwedishHeadingsAndAMixedSetTheFirstFilesLanguage) {
    const std::string swedish = takeExam(LanguageSwedish, "Sjöberg Göran", knockedOut, "Vasa", "Stig Övervakare");
    const std::string finnish = takeExam(LanguageFinnish, "Virtanen Matti", allCorrect);
    ToolRun table = runToolWords({"results", "--bank", dir.path, swedish, finnish});
    EXPECT_EQ(table.status, toolSuccess) << table.err;
    expectGolden("results_sv.txt", table.out);
    ToolRun finnishFirst = runToolWords({"results", finnish, swedish});
    EXPECT_EQ(linesOf(finnishFirst.out).at(0).substr(0, 10), "Tutkittava");
    EXPECT_NE(finnishFirst.out.find("Sjöberg Göran"), std::string::npos);
}

struct EditCase {
    const char* what;
    std::string from, to;  // UTF-8, turned into code page 437
    bool withBank;
    std::string where;  // ":line: problem" expected on stderr after the file name
};

TEST_F(ResultsTest, AFileChangedAfterTheExamIsFlaggedWithItsFirstDisagreement) {
    const EditCase cases[] = {
        {"a + turned - without the result lines, seen by the bank", "02003+%", "02003-%", true,
         ":12: the mark after 02003 is not the one for the answer - when the bank's answer is +"},
        {"an edited result line", "Tulos 11/18", "Tulos 17/18", false,
         ":7: the result says 17/18, the answers give 11/18"},
        {"an edited partial result", "Osatulos 4/6.", "Osatulos 6/6.", false,
         ":20: the partial result says 6/6, the answers give 4/6"},
        // The first disagreement in the file's order: the total comes before the part.
        {"a wrong answer marked correct", "21001-V", "21001-%", false,
         ":7: the result says 11/18, the answers give 12/18"},
        {"the knock-out line taken out", "      Hätäliikenteessä 5 virhettä\r\n\r\n      RASOS",
         "\r\n      RASOS", false, ":8: no knock-out line, where the answers give 5 wrong in the emergency-traffic part"},
        {"a reference not in the bank", "01002+W", "01009+W", true,
         ":12: the bank's RASOS has no statement 01009"},
        {"a part from another bank", "RAMAA KOE OSA 1", "RAMAA MUU OSA 1", true,
         ":14: RAMAA of the bank is 'KOE OSA 1', not 'MUU OSA 1'"},
        {"an answer that is none", "22001+%", "22001x%", false,
         ":21: the answer of 22001 is 'x', neither + nor - nor a blank"},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string edited = takeExam(LanguageFinnish, "Äijälä Åsa", knockedOut);
        const std::string untouched = takeExam(LanguageFinnish, "Virtanen Matti", allCorrect);
        editFile(edited, toCp437(c.from), toCp437(c.to));
        std::vector<std::string> words{"results"};
        if (c.withBank) words.insert(words.end(), {"--bank", dir.path});
        words.insert(words.end(), {edited, untouched});
        ToolRun run = runToolWords(words);
        EXPECT_EQ(run.status, toolFailure);
        EXPECT_EQ(run.err, edited + c.where + "\n");
        const std::vector<std::string> lines = linesOf(run.out);
        ASSERT_GE(lines.size(), 7u);
        // The edited file keeps its row, flagged; the other one is not.
        EXPECT_NE(lines[5].find("Äijälä Åsa"), std::string::npos);
        EXPECT_EQ(lines[6].substr(lines[6].size() - 8), "muutettu") << lines[6];
        EXPECT_EQ(lines[4].find("muutettu"), std::string::npos) << lines[4];
        std::filesystem::remove(edited);
        std::filesystem::remove(untouched);
    }
}

TEST_F(ResultsTest, AnEditedAnswerPassesWithoutTheBankWhenItsMarkStillFits) {
    // '+%' turned '-%' keeps every count: only the bank's sign can tell.
    const std::string file = takeExam(LanguageFinnish, "Virtanen Matti", allCorrect);
    editFile(file, "01001+%", "01001-%");
    EXPECT_EQ(runToolWords({"results", file}).status, toolSuccess);
    EXPECT_EQ(runToolWords({"results", "--bank", dir.path, file}).status, toolFailure);
    // KMODULI_DATA names the bank when --bank does not, as for the program.
    ScopedEnv data("KMODULI_DATA", dir.path);
    EXPECT_EQ(runToolWords({"results", file}).status, toolFailure);
}

struct RefusedCase {
    const char* what;
    std::string name;
    std::string bytes;  // empty with a directory
    std::string message;
};

TEST_F(ResultsTest, FilesThatAreNoAnswerFilesAreNamedAndTheOthersStillReported) {
    const std::string good = takeExam(LanguageFinnish, "Virtanen Matti", allCorrect);
    const std::string whole = readFileBytes(good);
    const std::size_t pageEnd = whole.find("\r\f");
    const RefusedCase cases[] = {
        {"cut in the rows", "CUT1", whole.substr(0, pageEnd - 20), "CUT1: the file is cut short after line 18"},
        {"cut in the answered paper", "CUT2", whole.substr(0, pageEnd + 300),
         "CUT2: the file is cut short: the answered exam paper after line 19 does not end as the program ends it"},
        {"cut in its first line", "CUT3", whole.substr(0, 12), "CUT3: the file is cut short after line 0"},
        {"a data file", "RASOS.TXT", readFileBytes("RASOS"), "RASOS.TXT:1: not an answer file: line 1 is not the title of one"},
        {"empty", "EMPTY", "", "EMPTY:1: the file is empty, not an answer file"},
        {"a garbled head", "HEAD", whole.substr(0, whole.find("      Tutkinnon")) + "x\r\n" + whole.substr(pageEnd),
         "HEAD:4: not the supervisor line as the program writes it"},
        {"a directory", "DIR", "", "DIR: cannot read: not a regular file"},
    };
    std::vector<std::string> words{"results"};
    std::string expected;
    for (const RefusedCase& c : cases) {
        if (c.name == "DIR")
            std::filesystem::create_directory(c.name);
        else
            writeFileBytes(c.name, c.bytes);
        words.push_back(c.name);
        expected += c.message + "\n";
    }
    words.push_back(good);
    words.push_back("/dev/null");
    expected += "/dev/null: cannot read: not a regular file\n";
    ToolRun run = runToolWords(words);
    EXPECT_EQ(run.status, toolFailure);
    EXPECT_EQ(run.err, expected);
    EXPECT_NE(run.out.find("Virtanen Matti 18/18"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Tiedostoja 1, hyväksyttyjä 1"), std::string::npos) << run.out;
}

TEST_F(ResultsTest, LongNamesAreCutToTheWidthAndKeptWholeInTheCsv) {
    const std::string name = "Äyräpää-Könönen Annamaria Eveliina Ilona";  // 40 characters
    const std::string place = "Pohjois-Pohjanmaan Ylikiiminki kylätalo";
    const std::string file = takeExam(LanguageFinnish, name, allCorrect, place, "Pitkänimisen Valvojan Nimi Monessa Osa",
                                      "TUTKINTO 0123456789 0123456789 012345678");
    ToolRun table = runToolWords({"results", file});
    for (const std::string& line : linesOf(table.out)) EXPECT_LE(columnsOf(line), 80) << line;
    EXPECT_EQ(table.out.find(name), std::string::npos);
    EXPECT_NE(table.out.find("Äyräpää-Könönen"), std::string::npos);
    ToolRun csv = runToolWords({"results", "--csv", file});
    EXPECT_NE(csv.out.find("," + name + "," + place + ","), std::string::npos) << csv.out;
}

TEST_F(ResultsTest, TheBankIsReadButNeverChanged) {
    const std::string file = takeExam(LanguageFinnish, "Virtanen Matti", allCorrect);
    for (const char* part : {"RASOS", "RAMAA", "RALII"}) ::chmod(part, 0644);
    EXPECT_EQ(runToolWords({"results", "--bank", dir.path, file}).status, toolSuccess);
    for (const char* part : {"RASOS", "RAMAA", "RALII"}) {
        struct stat st {};
        ASSERT_EQ(::stat(part, &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0644u) << part;
    }
}

TEST_F(ResultsTest, ABankThatCannotServeIsNamed) {
    const std::string file = takeExam(LanguageFinnish, "Virtanen Matti", allCorrect);
    std::filesystem::create_directory("tyhja");
    ToolRun empty = runToolWords({"results", "--bank", "tyhja", file});
    // The current directory is the second place the program looks, as here: the bank is found.
    EXPECT_EQ(empty.status, toolSuccess);
    EXPECT_EQ(empty.err, "") << empty.err;
    std::filesystem::create_directory("elsewhere");
    std::filesystem::current_path("elsewhere");
    ToolRun none = runToolWords({"results", "--bank", "../tyhja", "../" + file});
    EXPECT_EQ(none.status, toolFailure);
    EXPECT_EQ(none.err, "kmoduli-data: the bank ../tyhja holds no statement files of the answer files' language\n");
    ToolRun missing = runToolWords({"results", "--bank", "../puuttuu", "../" + file});
    EXPECT_EQ(missing.err, "kmoduli-data: the bank ../puuttuu is not a directory\n");
    std::filesystem::current_path("..");
}

TEST_F(ResultsTest, Usage) {
    for (const std::vector<std::string>& words :
         {std::vector<std::string>{"results"}, {"results", "--csv"}, {"results", "--bank"}, {"results", "--x", "F"},
          {"results", "--bank=", "F"}})
        EXPECT_EQ(runToolWords(words).status, toolUsage);
}

}  // namespace
