// SPDX-License-Identifier: MIT
// loadBank at its limits: 3000 statements, 9 groups per file, a full text store, a full column,
// and memory shortage with the choice between regulations and traffic.
#include <unistd.h>

#include <cstring>

#include "bank/bank.h"
#include "bank_fixture.h"

namespace {

// Drives loadBank to its limits with part files made for each case, then checks the bank's records
// and what each part's column shows. A test writes its files first, sets a memory limit where it
// needs one, and calls load with the keys the screen will ask for. The limit is worked out from
// the sizes of the files on disk, so it must be set after they are written. The helpers read the
// console cell by cell within one column, so text in a neighbouring column cannot satisfy a check.
class LimitsTest : public BankTest {
protected:
    // The content starts with the identification line. The file is sealed because loadBank ends
    // the program on a file without its end marker.
    void writePart(int part, const std::string& content, Language language = LanguageFinnish) {
        writeSealedFile(dir.file(partFileName(part, language)), content);
    }
    // Bytes loadBank asks for to hold a part's texts: the length of the file on disk, seal
    // included, plus 4096. It looks up the Finnish file name, so that file must exist already.
    long storeSize(int part) const {
        return static_cast<long>(readFileBytes(dir.file(partFileName(part, LanguageFinnish))).size()) + 4096;
    }
    // The rows of a part's column from row 5 down, full width, joined: wrapped messages read whole.
    std::string column(int part) const {
        const int first[] = {1, 28, 55}, last[] = {27, 54, 80};
        std::string bytes;
        // Rows are joined at full width with nothing between them, so a message the window broke
        // in the middle of a word can be found as one string.
        for (int row = 5; row <= 24; ++row)
            for (int c = first[part]; c <= last[part]; ++c) bytes += static_cast<char>(cellAt(c, row).ch);
        // The conversion comes last, as one character can become several UTF-8 bytes and the cells
        // must be counted before that.
        return cp437ToUtf8(bytes);
    }
    // One row of a part's column, trailing blanks removed.
    static std::string columnRow(int part, int row) {
        const int first[] = {1, 28, 55}, last[] = {27, 54, 80};
        std::string bytes;
        for (int c = first[part]; c <= last[part]; ++c) bytes += static_cast<char>(cellAt(c, row).ch);
        while (!bytes.empty() && bytes.back() == ' ') bytes.pop_back();
        return cp437ToUtf8(bytes);
    }
    // Reads a column from a recorded moment. cellAt looks at g_console, so the recorded state is
    // put there for the call and the present one is put back, or later checks would read the old
    // screen.
    static std::string columnRow(const KeyMoment& moment, int part, int row) {
        const ConsoleState now = g_console;
        g_console = moment.console;
        std::string text = columnRow(part, row);
        g_console = now;
        return text;
    }
    bool columnHas(int part, const std::string& utf8) const {
        return column(part).find(utf8) != std::string::npos;
    }
    // Loads the Finnish bank with the given keys and returns 3 when parts 0 and 1 are both there,
    // 1 for part 0 alone and 2 for part 1 alone. The last key has to end the final wait.
    int load(const char* keys = "\r") {
        scriptKeys(keys);
        // No load gives 99, so the value shows that loadBank did not return.
        int result = 99;
        EXPECT_EQ(runUntilEnd([&] { result = exitStatusOf(loadBank(bank, settings, LanguageFinnish, settings.lineWidth, languages.currentLanguage)); }), -1);
        // A leftover key means that a wait or question the test expected did not come.
        EXPECT_EQ(keysLeft(), 0u);
        return result;
    }
};

// Builds count statement lines of one group, such as "01000 + v0". The number starts again at 000
// after 999 to keep its three digits, while the text goes on counting: statement 1000 reads "01000
// + v1000".
std::string statements(int group, int count, char sign = '+') {
    std::string s;
    char line[40];
    for (int i = 0; i < count; ++i) {
        std::snprintf(line, sizeof line, "%02d%03d %c v%d\r\n", group, i % 1000, sign, i);
        s += line;
    }
    return s;
}

TEST_F(LimitsTest, ThreeThousandStatementsAcrossParts) {
    writePart(0, "A\r\n" + statements(1, 1500));
    // 1500 + 1499 + 1 makes exactly 3000, so the statement numbered 999 is the last one kept and
    // the two after it are over the limit.
    writePart(1, "B\r\n" + statements(11, 1499) + "11999 + kolmastuhannes\r\n11998 + yli\r\n11997 - yli\r\n");
    writePart(2, "C\r\n" + statements(21, 10));
    EXPECT_EQ(load(), 3);
    EXPECT_EQ(bank.statementCount, 3000);
    EXPECT_EQ(cp437ToUtf8(bank.statements[2999].text), "kolmastuhannes");
    EXPECT_EQ(bank.parts[1].groups[0].statementCount, 1500);
    // Part 2 still gets its group, with a count of 0, though none of its statements is stored.
    EXPECT_EQ(bank.parts[2].groupCount, 1);
    EXPECT_EQ(bank.parts[2].groups[0].statementCount, 0);
    EXPECT_FALSE(columnHas(0, "Väitteitä on yli"));
    EXPECT_TRUE(columnHas(1, "Väitteitä on yli 3000; hylkään loput"));
    EXPECT_TRUE(columnHas(2, "Väitteitä on yli 3000; hylkään loput")) << "again at the next part's first";
    // Two statements are dropped in part 1, but the first and the last place where the message is
    // found are the same.
    EXPECT_EQ(column(1).find("Väitteitä on yli"), column(1).rfind("Väitteitä on yli")) << "once per column";
    expectBankInvariants(bank);
}

TEST_F(LimitsTest, TenthGroupOfAFileIsDropped) {
    std::string content = "A\r\n";
    for (int g = 1; g <= 9; ++g) content += statements(g, 2);
    // The tenth group comes with a title, a statement and an explanation, and an eleventh follows:
    // everything after the ninth is to be passed over, whatever kind of line it is.
    content += "10000 * Kymmenes\r\n10001 + pois\r\n10001 ! pois\r\n" + statements(11, 3);
    writePart(0, content);
    writePart(1, fixturePartContent(1));
    EXPECT_EQ(load(), 3);
    const BankPart& part = bank.parts[0];
    ASSERT_EQ(part.groupCount, 9);
    for (int g = 0; g < 9; ++g) {
        EXPECT_EQ(part.groups[g].number, g + 1);
        EXPECT_EQ(part.groups[g].statementCount, 2);
    }
    EXPECT_EQ(bank.statements[17].lineCount, 1) << "the dropped title adds no line";
    EXPECT_EQ(bank.parts[1].groupCount, 2) << "the next file loads as usual";
    // Nine groups of two statements from part 0, and the three of part 1.
    EXPECT_EQ(bank.statementCount, 18 + 3);
    EXPECT_TRUE(columnHas(0, "Väiteryhmiä on yli 9; hylkään loput"));
    // The message row comes after the ninth group's row, in light magenta.
    EXPECT_EQ(screenRowTrimmed(17), "      9                 2");
    EXPECT_EQ(cellAt(1, 18).attr, LightMagenta);
    EXPECT_TRUE(columnHas(0, "Yhteensä                18"));
    expectBankInvariants(bank);
}

TEST_F(LimitsTest, TenthGroupStartedByAStatementInSwedish) {
    languages.currentLanguage = LanguageSwedish;
    std::string content = "A\r\n";
    // Here the tenth group has no title line, so the limit has to be noticed at a statement.
    for (int g = 1; g <= 10; ++g) content += statements(g, 1);
    writeSealedFile(dir.file("RAPAN"), content);
    scriptKeys("\r");
    // loadBank is called directly because load always asks for the Finnish files.
    loadBank(bank, settings, LanguageSwedish, settings.lineWidth, languages.currentLanguage);
    EXPECT_EQ(bank.parts[0].groupCount, 9);
    EXPECT_EQ(bank.statementCount, 9);
    EXPECT_TRUE(columnHas(0, "Påståendegrupperna är fler än 9; jag kasserar resten"));
    expectBankInvariants(bank);
}

TEST_F(LimitsTest, FullTextStoreStopsThePartSafely) {
    // Every 200-character word takes four display lines and three CR LF: the texts outgrow the
    // file's length + 4096 bytes.
    std::string content = "A\r\n01001 + alku\r\n";
    // Each word takes 201 bytes in the file and at least 206 in the store, 200 plus three CR LF.
    // Over 1000 words that is 5000 bytes more, past the 4096 to spare.
    for (int i = 0; i < 1000; ++i) content += std::string(200, static_cast<char>('a' + i % 26)) + "\n";
    content += "01002 + myöhempi\r\n";
    writePart(0, content);
    writePart(1, fixturePartContent(1));
    EXPECT_EQ(load(), 3);
    EXPECT_TRUE(bank.textLost);
    ASSERT_EQ(bank.parts[0].groupCount, 1);
    EXPECT_EQ(bank.parts[0].groups[0].statementCount, 1) << "the statement after the full store is dropped";
    const Statement& s = bank.statements[0];
    // The line count stops at 255, although the stored text runs to far more lines than that.
    EXPECT_EQ(s.lineCount, 255);
    const std::size_t length = std::strlen(s.text);
    // Strictly less, because the terminating zero must also lie inside the store.
    EXPECT_LT(s.text + length, bank.parts[0].textStore + bank.parts[0].textStoreSize);
    EXPECT_GT(length, static_cast<std::size_t>(bank.parts[0].fileLength)) << "the store was used to its end";
    EXPECT_EQ(bank.statementCount, 1 + 3);
    expectBankInvariants(bank);
}

TEST_F(LimitsTest, FullColumnWaitsForAKeyBeforeItsFooter) {
    std::string content = "A\r\n";
    // The heading, the labels and an empty row after each take four rows, the 13 rejections rows 5
    // to 17 and the group row 18. That leaves the cursor on row 19 of 20, where the footer waits.
    for (int i = 0; i < 13; ++i) content += "01001 ! hylätty\r\n";
    content += "01001 + ainoa\r\n";
    writePart(0, content);
    recordKeyMoments();
    // The x answers the wait for the full column and Enter the final one, which makes the two key
    // moments below.
    EXPECT_EQ(load("x\r"), 1);
    ASSERT_EQ(keyMoments().size(), 2u);
    EXPECT_EQ(columnRow(momentAtKey(0), 0, 7), "Väiteryhmä       Väitteitä") << "before the key";
    EXPECT_EQ(columnRow(0, 6), "Väiteryhmä       Väitteitä") << "row 2 of the column scrolled away";
    EXPECT_EQ(columnRow(0, 8), "Seloste hylätty!");
    EXPECT_EQ(columnRow(0, 21), "      1                 1");
    EXPECT_EQ(columnRow(0, 22), std::string(26, '-'));
    EXPECT_EQ(columnRow(0, 23), "Yhteensä                 1");
    EXPECT_EQ(columnRow(1, 5), "Tiedosto 'RAMAA' on") << "the next column is not moved";
}

TEST_F(LimitsTest, NoMemoryForAnyPart) {
    writeFixtureBank(settings, dir);
    g_memoryState.limit = 0;
    EXPECT_EQ(load(), 3) << "parts without texts still count as present";
    EXPECT_EQ(bank.statementCount, 0);
    EXPECT_EQ(columnRow(0, 7), "Muisti ei riitä teksteille");
    // The message is 35 characters long: 27 fit on the first row and 8 go to the next. It breaks
    // at the edge of the window, not at a blank.
    EXPECT_EQ(columnRow(1, 7), "Muisti ei riitä kaikille te");
    EXPECT_EQ(columnRow(1, 8), "ksteille");
    EXPECT_EQ(columnRow(2, 7), "Muisti ei riitä kaikille t");
    EXPECT_FALSE(screenHas("Väiteryhmä")) << "no labels";
    EXPECT_FALSE(screenHas("Yhteensä")) << "no footers";
    EXPECT_FALSE(screenHas("Valitse")) << "part 0 holds no memory to give";
    for (int p = 0; p < 3; ++p) {
        // The length and the identification are known even without memory for the texts, which is
        // why the part counts as present.
        EXPECT_GT(bank.parts[p].fileLength, 0);
        EXPECT_EQ(bank.parts[p].groupCount, 0);
        EXPECT_EQ(bank.parts[p].textStore, nullptr);
    }
    EXPECT_STREQ(bank.parts[1].identification, "TESTI OSA 1");
}

// Sets up three parts where giving up part 0 frees enough room for either of the others, so that a
// shortage leads to the question.
class MemoryChoiceTest : public LimitsTest {
protected:
    // Part 0 is long, parts 1 and 2 short.
    void SetUp() override {
        // The base class goes first, since writePart needs the directory it prepares.
        LimitsTest::SetUp();
        writePart(0, fixturePartContent(0) + std::string(3000, ' ') + "\r\n");
        writePart(1, fixturePartContent(1));
        writePart(2, fixturePartContent(2));
    }
};

TEST_F(MemoryChoiceTest, Part1KeptReleasesPart0) {
    // One byte too little for parts 0 and 1 together: part 0 loads, part 1 fails, and the question
    // comes in part 1's column.
    g_memoryState.limit = storeSize(0) + storeSize(1) - 1;
    recordKeyMoments();
    EXPECT_EQ(load("m\r"), 2);
    const KeyMoment& asked = momentAtKey(0);
    EXPECT_EQ(columnRow(1, 7), "Muisti ei riitä kaikille te");
    EXPECT_EQ(columnRow(asked, 1, 9), "Valitse:");
    EXPECT_EQ(columnRow(asked, 1, 10), "Määräykset vai Liikenne? M/");
    EXPECT_EQ(columnRow(asked, 1, 11), "L");
    // A length of -1 marks a part as absent, the same as a missing file, so the result is 2.
    EXPECT_EQ(bank.parts[0].fileLength, -1);
    EXPECT_NE(bank.parts[1].textStore, nullptr);
    EXPECT_EQ(bank.statementCount, 4) << "part 1's three and part 2's one";
    // The two records of part 0 are gone and the array starts with part 1 again.
    EXPECT_EQ(bank.statements[0].part, 1);
    for (int row = 5; row <= 24; ++row) EXPECT_EQ(columnRow(0, row), "") << "part 0's column is cleared";
    EXPECT_EQ(columnRow(1, 9), "Väiteryhmä       Väitteitä") << "the prompt is gone, labels follow";
    expectBankInvariants(bank);
}

TEST_F(MemoryChoiceTest, TrafficKeptWhilePart1FailsLeavesPart1WithoutTexts) {
    g_memoryState.limit = storeSize(0) + storeSize(1) - 1;
    EXPECT_EQ(load("L\r"), 2);
    // Part 0 is given up for part 2 here, while part 1 stays without texts but present, so the
    // result is again 2.
    EXPECT_EQ(bank.parts[0].fileLength, -1);
    EXPECT_EQ(bank.parts[1].textStore, nullptr);
    EXPECT_EQ(bank.parts[1].groupCount, 0);
    EXPECT_NE(bank.parts[2].textStore, nullptr);
    ASSERT_EQ(bank.statementCount, 1);
    EXPECT_EQ(bank.statements[0].part, 2);
    expectBankInvariants(bank);
}

TEST_F(MemoryChoiceTest, Part2KeptMovesPart1StatementsDown) {
    // Now parts 0 and 1 fit and part 2 is one byte short, so the question comes after part 1's
    // statements are already stored.
    g_memoryState.limit = storeSize(0) + storeSize(1) + storeSize(2) - 1;
    // Only the language of the screen changes. load still asks for the Finnish bank, so the texts
    // checked below are Finnish.
    useLanguage(LanguageSwedish);  // the keys are B and T in Swedish
    EXPECT_EQ(load("t\r"), 2);
    EXPECT_EQ(bank.parts[0].fileLength, -1);
    ASSERT_EQ(bank.statementCount, 4);
    EXPECT_EQ(bank.statements[0].part, 1);
    // Part 1's records moved from index 2 to index 0, and their text pointers must still lead to
    // the same texts.
    EXPECT_EQ(cp437ToUtf8(bank.statements[0].text), "Lupa tarvitaan.");
    EXPECT_EQ(bank.statements[3].part, 2);
    expectBankInvariants(bank);
}

TEST_F(MemoryChoiceTest, RegulationsKeptWhilePart2FailsReleasesNothing) {
    g_memoryState.limit = storeSize(0) + storeSize(1) + storeSize(2) - 1;
    EXPECT_EQ(load("x\rM\r"), 3) << "x and Enter beep; M answers";
    EXPECT_EQ(g_script.tones, 2);
    // Parts 0 and 1 keep their 2 + 3 statements, and part 2 stays present without texts.
    EXPECT_EQ(bank.statementCount, 5);
    EXPECT_EQ(bank.parts[2].textStore, nullptr);
    EXPECT_GT(bank.parts[2].fileLength, 0);
    expectBankInvariants(bank);
}

TEST_F(MemoryChoiceTest, NoQuestionWhenReleasingPart0MakesNoRoom) {
    writePart(0, fixturePartContent(0));
    writePart(1, fixturePartContent(1) + std::string(3000, ' ') + "\r\n");
    ::unlink(dir.file("RALII").c_str());
    // Part 1 needs more than the whole limit, so it would not fit even with part 0 gone. The one
    // scripted Enter belongs to the final wait.
    g_memoryState.limit = storeSize(0) + 100;
    EXPECT_EQ(load(), 3);
    EXPECT_FALSE(screenHas("Valitse"));
    EXPECT_NE(bank.parts[0].textStore, nullptr);
    EXPECT_EQ(bank.statementCount, 2);
    expectBankInvariants(bank);
}

// When part 2 finds no memory, whether the question comes is decided by part 0 against part 1,
// not against part 2: part 0 longer than part 1 asks, shorter (with little memory free) does not.
TEST_F(LimitsTest, Part2ShortageWeighsPart0AgainstPart1) {
    struct Case {
        const char* name;
        std::size_t padding0, padding1, padding2;  // blanks added to each part's file
        const char* keys;
        bool asked;
    };
    // In the first case the question comes although part 2 is the longest of the three, and in the
    // second it does not although part 2 is the shortest.
    const Case cases[] = {
        {"part 0 longer than part 1, shorter than part 2", 1000, 0, 3000, "M\r", true},
        {"part 0 shorter than part 1, longer than part 2", 2000, 3000, 0, "\r", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        releaseBank(bank);  // its blocks go back before the memory record starts afresh
        resetCommonState();
        languages.currentLanguage = LanguageFinnish;
        const std::size_t padding[] = {c.padding0, c.padding1, c.padding2};
        for (int part = 0; part < 3; ++part)
            writePart(part, fixturePartContent(part) + std::string(padding[part], ' ') + "\r\n");
        // Part 2 needs at least 4096 bytes and finds 100. The sizes are read from the files just
        // written, so the limit has to be set anew for each case.
        g_memoryState.limit = storeSize(0) + storeSize(1) + 100;  // part 2 finds no room
        recordKeyMoments();
        EXPECT_EQ(load(c.keys), 3);
        ASSERT_EQ(keyMoments().size(), c.asked ? 2u : 1u);
        bool questionShown = false;
        // Without a question the first key moment is the final wait, so the search through part
        // 2's column finds nothing.
        for (int row = 5; row <= 24; ++row)
            questionShown = questionShown || columnRow(momentAtKey(0), 2, row) == "Valitse:";
        EXPECT_EQ(questionShown, c.asked);
        EXPECT_EQ(bank.parts[2].textStore, nullptr);
        EXPECT_NE(bank.parts[0].textStore, nullptr) << "the answer M keeps part 0 and part 1";
        expectBankInvariants(bank);
    }
}

}  // namespace
