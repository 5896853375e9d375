// SPDX-License-Identifier: MIT
// Reading an exam back from a statement reference file: the same list after writing it, the
// language switch for a file of the other language, and every way a file is refused.
#include "support/bank_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>

#include "bank/bank.h"
#include "bank/data_file.h"
#include "paper/exam_from_file.h"
#include "paper/paper_series.h"
#include "paper/record_files.h"
#include "paper_fixture.h"
#include "platform/console.h"
#include "platform/system.h"
#include "quiz/exam_journal.h"
#include "quiz/quiz.h"
#include "quiz/quiz_list.h"
#include "quiz/reference_reader.h"

namespace {

class ReferenceReaderTest : public PaperTest {
protected:
    void SetUp() override {
        PaperTest::SetUp();
        useDataDirectory(settings, dir);
    }

    std::vector<int> listed() const {
        return std::vector<int>(quiz.list.entries.begin(),
                                quiz.list.entries.begin() + quiz.list.count);
    }

    void writeReferences(const std::string& bytes) { writeFileBytes(dir.file("VIITE.TXT"), bytes); }

    // Writes the current list as VIITE.TXT the way the paper series does.
    void saveList() {
        Output out = papertest::fileOutput(dir.file("VIITE.TXT"));
        ASSERT_TRUE(writeReferenceFile(quiz, language, bank, out));
    }

    // What the last read gave besides its result.
    static inline ReferenceReading reading;

    int read() {
        int result = -3;
        int status = runUntilEnd([&] { result = readReferenceFile(quiz, languages, banks, reading); });
        EXPECT_EQ(status, -1) << "the program ended";
        return result;
    }
};

bool screenShows(const std::string& text) {
    return screenText().find(text) != std::string::npos;
}

// The row holding the text, or 0.
int rowOf(const std::string& text) {
    for (int row = 1; row <= 25; ++row)
        if (screenRowTrimmed(row) == text) return row;
    return 0;
}

TEST_F(ReferenceReaderTest, SixtyStatementsReadBackToTheSameList) {
    fixtureQuotaBank(bank);
    std::vector<int> original;
    for (int i = 0; i < bank.statementCount; ++i) original.push_back(i);
    std::reverse(original.begin(), original.begin() + 10);  // any order within a part
    listStatements(original);
    std::snprintf(quiz.particulars.identification, 41, "007 1.1.2000 /5");
    saveList();
    quiz = QuizState{};

    scriptKeys("viite.txt\re\r");
    EXPECT_EQ(read(), 0);
    EXPECT_EQ(listed(), original);
    EXPECT_EQ(quiz.selected.count, 3);
    EXPECT_EQ(quiz.selected.parts, (std::array<int, 3>{0, 1, 2}));
    EXPECT_EQ(quiz.selected.listedCounts[0][0], 7);
    EXPECT_EQ(quiz.selected.listedCounts[1][4], 8);
    EXPECT_STREQ(quiz.particulars.identification, "007 1.1.2000 /5");
    EXPECT_FALSE(quiz.officialExam);
    // Written without end marker and checksum: not official, 3 s, then accepted.
    EXPECT_GT(rowOf("Väittämätiedosto  VIITE.TXT"), 0);
    EXPECT_GT(rowOf("Tutkinto 007 1.1.2000 /5"), 0);
    EXPECT_GT(rowOf("Tiedosto 'VIITE.TXT' ei ole virallinen."), 0);
    EXPECT_GT(rowOf("Luin ja hyväksyin 60 tenttiväitettä!"), 0);
    EXPECT_EQ(std::count(g_script.pauses.begin(), g_script.pauses.end(), 3000), 1);
}

// The reader gives back the file it read, for the composer to hand to the exam's journal; the
// journal is not told by the reader itself.
TEST_F(ReferenceReaderTest, TheFileReadIsGivenBackNotPutInTheJournal) {
    fixtureQuotaBank(bank);
    listStatements({0, 1, 2});
    saveList();
    quiz = QuizState{};
    scriptKeys("viite.txt\re\r");
    EXPECT_EQ(read(), 0);
    EXPECT_EQ(reading.fileName, "VIITE.TXT");
    EXPECT_EQ(std::filesystem::path(reading.filePath).filename(), "VIITE.TXT");
    EXPECT_FALSE(reading.declaredOfficial);
    EXPECT_FALSE(reading.waited);
    EXPECT_EQ(journal.referenceName, "");
    EXPECT_EQ(journal.referencePath, "");

    scriptKeys("puuttuu.txt\re\r");
    EXPECT_EQ(read(), -1);
    EXPECT_EQ(reading.fileName, "") << "a file that could not be opened is not given back";
    EXPECT_TRUE(reading.waited);
}

TEST_F(ReferenceReaderTest, PartsSharingOneIdentificationReadTheirOwnLines) {
    fixtureQuotaBank(bank);
    for (BankPart& part : bank.parts) std::snprintf(part.identification, 31, "YHTEINEN");
    listStatements({0, 1, 10, 11, 40});
    saveList();
    quiz = QuizState{};
    scriptKeys("viite.txt\re\r");
    EXPECT_EQ(read(), 0);
    EXPECT_EQ(listed(), (std::vector<int>{0, 1, 10, 11, 40}));
}

TEST_F(ReferenceReaderTest, TypedIdentificationKeepsNoLineEndOrEndMarkerAndReadsBack) {
    // Ctrl-L (a form feed ends a line for the reader) and Ctrl-Z (the end marker) at the exam
    // identification are refused with a beep, so the written file reads back.
    fixtureQuotaBank(bank);
    listStatements({0, 1, 10, 11, 40});
    scriptKeys("007\x0C 1.1\x1A.2000\r");
    PaperSeriesState series;
    EXPECT_EQ(runUntilEnd([&] { askExamIdentification(quiz, series, language); }), -1);
    EXPECT_STREQ(quiz.particulars.identification, "007 1.1.2000");
    EXPECT_EQ(g_script.tones, 2);
    saveList();
    quiz = QuizState{};
    scriptKeys("viite.txt\re\r");
    EXPECT_EQ(read(), 0);
    EXPECT_EQ(listed(), (std::vector<int>{0, 1, 10, 11, 40}));
    EXPECT_STREQ(quiz.particulars.identification, "007 1.1.2000");
}

TEST_F(ReferenceReaderTest, ReferencesInAnyOrderAndTwice) {
    fixtureQuotaBank(bank);
    writeReferences("Kaksoiset\r\nRASOS TESTI OSA 0\r\n\r\n01003\r\n01001\r\n01003\r\n\r\f");
    scriptKeys("viite.txt\re\r");
    EXPECT_EQ(read(), 0);
    EXPECT_EQ(listed(), (std::vector<int>{2, 0, 2}));
    EXPECT_EQ(quiz.selected.listedCounts[0][0], 3);
    EXPECT_GT(rowOf("Luin ja hyväksyin 3 tenttiväitettä!"), 0);
}

TEST_F(ReferenceReaderTest, EscapeCancels) {
    fixtureQuotaBank(bank);
    struct Case {
        const char* keys;
        const char* name;
    } cases[] = {
        {"\x1b", "at the file name"},
        {"puuttuu.txt\r\x1b", "at the official question, before any file is opened"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetConsole();
        scriptKeys(c.keys);
        EXPECT_EQ(read(), 27);
        EXPECT_FALSE(screenShows("ei löydy"));
    }
    // Escape at the closing question, after the whole file was read.
    resetConsole();
    writeReferences("ID\r\nRASOS TESTI OSA 0\r\n01001\r\n");
    scriptKeys("viite.txt\rex\x1b");  // another key only beeps
    int tones = g_script.tones;
    EXPECT_EQ(read(), 27);
    EXPECT_EQ(g_script.tones, tones + 1);
}

TEST_F(ReferenceReaderTest, MissingFile) {
    fixtureQuotaBank(bank);
    scriptKeys("puuttuu.txt\rk\r");
    EXPECT_EQ(read(), -1);
    EXPECT_GT(rowOf("Tiedosto 'PUUTTUU.TXT' ei löydy"), 0);
    EXPECT_FALSE(quiz.officialExam);
}

TEST_F(ReferenceReaderTest, RefusedFiles) {
    struct Case {
        const char* name;
        std::string content;
        const char* message;  // nullptr: none of its own
        bool magenta;
    } cases[] = {
        {"no line 2", "ID\r\n", nullptr, false},
        {"line 2 without a blank", "ID\r\nRASOS\r\n", "Väittämätiedosto VIITE.TXT virheellinen",
         false},
        {"line 2 names no data file", "ID\r\nRAXYZ TESTI OSA 0\r\n",
         "Väittämätiedosto VIITE.TXT virheellinen", false},
        {"another bank", "ID\r\nRASOS MUU PANKKI\r\n",
         "Väittämät ovat eri tietopankista, en voi käyttää niitä!", true},
        {"four digits", "ID\r\nRASOS TESTI OSA 0\r\n0100\r\n",
         "Väittämät ovat eri tietopankista, en voi käyttää niitä!", true},
        {"five digits and a blank", "ID\r\nRASOS TESTI OSA 0\r\n01001 \r\n",
         "Väittämät ovat eri tietopankista, en voi käyttää niitä!", true},
        {"a data file name of the wrong part", "ID\r\nRAMAA TESTI OSA 0\r\n",
         "Väittämät ovat eri tietopankista, en voi käyttää niitä!", true},
        {"more part lines than three parts",
         "ID\r\nRASOS TESTI OSA 0\r\n01001\r\nRAMAA TESTI OSA 1\r\n11001\r\nRALII TESTI OSA 2\r\n"
         "21001\r\nRALII TESTI OSA 2\r\n21002\r\n",
         "Väittämätiedosto VIITE.TXT virheellinen", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetConsole();
        g_script.pauses.clear();
        fixtureQuotaBank(bank);
        writeReferences(c.content);
        scriptKeys("viite.txt\re");
        EXPECT_EQ(read(), -1);
        EXPECT_FALSE(quiz.officialExam);
        EXPECT_FALSE(screenShows("Luin ja"));
        if (c.message) {
            int row = rowOf(c.message);
            ASSERT_GT(row, 0) << screenText();
            EXPECT_EQ(attrAt(1, row) & 0x0F, c.magenta ? 13 : 7);
            if (c.magenta) {
                EXPECT_EQ(g_script.pauses.back(), 3000);
            }
        }
    }
}

// A reference file that came from another system with a lower-case name, in a directory of its
// own, is read whatever the case it is typed in; the screens show the name upper-cased.
TEST_F(ReferenceReaderTest, FileWithALowerCaseNameIsReadAsTyped) {
    fixtureQuotaBank(bank);
    std::filesystem::create_directories(dir.file("Kokeet"));
    const std::string bytes = "Pienin kirjaimin\r\nRASOS TESTI OSA 0\r\n01002\r\n\r\f";
    writeFileBytes(dir.file("viite.txt"), bytes);
    writeFileBytes(dir.file("Kokeet/viite.txt"), bytes);
    struct Case {
        const char* typed;
        const char* shown;
    } cases[] = {
        {"viite.txt", "VIITE.TXT"},
        {"VIITE.TXT", "VIITE.TXT"},
        {"Viite.Txt", "VIITE.TXT"},
        {"Kokeet/VIITE.txt", "Kokeet/VIITE.TXT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        resetConsole();
        quiz = QuizState{};
        scriptKeys(c.typed);
        scriptKeys("\re\r");
        EXPECT_EQ(read(), 0);
        EXPECT_EQ(listed(), (std::vector<int>{1}));
        EXPECT_GT(rowOf(std::string("Väittämätiedosto  ") + c.shown), 0);
        EXPECT_GT(rowOf(std::string("Tiedosto '") + c.shown + "' ei ole virallinen."), 0);
        EXPECT_FALSE(screenShows("ei löydy"));
    }
    EXPECT_FALSE(std::filesystem::exists(dir.file("VIITE.TXT")));
}

TEST_F(ReferenceReaderTest, TwoFilesThatFitTheNameAreNamedNotGuessed) {
    fixtureQuotaBank(bank);
    writeFileBytes(dir.file("viite.txt"), "A\r\nRASOS TESTI OSA 0\r\n01001\r\n\r\f");
    writeFileBytes(dir.file("Viite.txt"), "B\r\nRASOS TESTI OSA 0\r\n01002\r\n\r\f");
    scriptKeys("VIITE.TXT\re\r");
    EXPECT_EQ(read(), -1);
    // Once for the data directory and once for the current one (here the same directory).
    EXPECT_GT(rowOf("Nimeä vastaa kaksi tiedostoa: 'Viite.txt' ja 'viite.txt'"), 0);
    EXPECT_GT(rowOf("Tiedosto 'VIITE.TXT' ei löydy"), 0);
    EXPECT_EQ(quiz.list.count, 0);
}

// A FIFO, a directory or a device typed as the reference file is refused like a missing file, at
// once (a FIFO without a writer would otherwise hold the program in open()).
TEST_F(ReferenceReaderTest, NotARegularFileIsRefusedWithoutWaiting) {
    fixtureQuotaBank(bank);
    ASSERT_EQ(::mkfifo(dir.file("PUTKI.TXT").c_str(), 0644), 0);
    std::filesystem::create_directories(dir.file("KANSIO.TXT"));
    ::alarm(20);  // a read that waits on the FIFO ends the test binary
    struct Case {
        const char* typed;
        const char* shown;
    } cases[] = {{"putki.txt", "PUTKI.TXT"}, {"kansio.txt", "KANSIO.TXT"}, {"/dev/zero", "/dev/ZERO"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        resetConsole();
        scriptKeys(c.typed);
        scriptKeys("\re\r");
        EXPECT_EQ(read(), -1);
        EXPECT_GT(rowOf(std::string("Tiedosto '") + c.shown + "' ei löydy"), 0);
    }
    ::alarm(0);
}

TEST_F(ReferenceReaderTest, PartsInTheWrongOrderFailOnTheEarlierPart) {
    fixtureQuotaBank(bank);
    writeReferences("ID\r\nRAMAA TESTI OSA 1\r\n11001\r\nRASOS TESTI OSA 0\r\n01001\r\n");
    scriptKeys("viite.txt\rk\r");  // official: the not-found reference keeps it so
    EXPECT_EQ(read(), -1);
    int row = rowOf("Väittämää TESTI OSA 0 01001 ei löydy tietopankista!");
    ASSERT_GT(row, 0) << screenText();
    EXPECT_EQ(attrAt(1, row) & 0x0F, 13);
    EXPECT_EQ(screenRowTrimmed(25).find("Enter  Jatka") != std::string::npos, true);
    EXPECT_TRUE(quiz.officialExam);
}

TEST_F(ReferenceReaderTest, FullListNamesTheFile) {
    fixtureQuotaBank(bank);
    std::string content = "ID\r\nRASOS TESTI OSA 0\r\n";
    for (int i = 0; i <= maxStatements; ++i) content += "01001\r\n";
    writeReferences(content);
    scriptKeys("viite.txt\re\r");
    EXPECT_EQ(read(), -1);
    int row = rowOf("Väittämätiedosto VIITE.TXT virheellinen");
    ASSERT_GT(row, 0) << screenText();
    EXPECT_EQ(attrAt(1, row) & 0x0F, 13);
    EXPECT_EQ(quiz.list.count, maxStatements);
    EXPECT_FALSE(quiz.officialExam);
}

// With the bank loaded from data files of both languages.
class ReferenceReaderBankTest : public ReferenceReaderTest {
protected:
    void SetUp() override {
        ReferenceReaderTest::SetUp();
        papertest::writeBilingualBank(settings, dir);
        scriptKeys("\r");
        ASSERT_EQ(runUntilEnd([&] { ASSERT_EQ(loadLanguageBank(banks, LanguageFinnish), loadFinished(true, true)); }), -1);
        resetConsole();
    }
};

TEST_F(ReferenceReaderBankTest, FileInTheOtherLanguageSwitchesTheLanguage) {
    writeReferences("Svenskt prov\r\nRAPAN PROV DEL 0\r\n01002\r\nRATRA PROV DEL 2\r\n22003\r\n");
    // Read, switch and load the Swedish bank, then the file is named again.
    scriptKeys(
        "viite.txt\re"
        "\r"
        "viite.txt\rn"
        "\r");
    EXPECT_EQ(read(), 0);
    EXPECT_EQ(languages.currentLanguage, LanguageSwedish);
    EXPECT_EQ(languages.outputLanguage, LanguageSwedish);
    const StatementBank& bank = banks.of(languages.currentLanguage);  // the screen's
    EXPECT_STREQ(bank.parts[0].identification, "PROV DEL 0");
    ASSERT_EQ(quiz.list.count, 2);
    EXPECT_EQ(bank.statements[quiz.list.entries[1]].number, 3);
    EXPECT_EQ(quiz.selected.parts[1], 2);
    // The second pass asks in Swedish, over the load screen, and does not announce the file again.
    EXPECT_TRUE(screenShows("Ge filnamn för exampåståelsernas referansfil: viite.txt"));
    EXPECT_GT(rowOf("Officiell exam? J/N  N"), 0);
    EXPECT_FALSE(screenShows("Påståelsefilen"));
    EXPECT_GT(rowOf("Exam Svenskt prov"), 0);
    EXPECT_GT(rowOf("Läst och godkännt 2 exampåståelser!"), 0);
}

TEST_F(ReferenceReaderBankTest, OfficialExamWritesDatedAnswerFilesInTurn) {
    g_clockState.fixed = true;
    g_clockState.date = CalendarDate{1, 1, 2000};
    quiz.examMode = true;
    writeFileBytes(dir.file("VIITE.TXT"),
                   sealDataContent("Virallinen 1\r\nRASOS KOE OSA 0\r\n01001\r\n01002\r\n"));
    for (const char* expected : {"E000101.000", "E000101.001"}) {
        SCOPED_TRACE(expected);
        resetConsole();
        scriptKeys("viite.txt\rk\r");                     // official, accepted
        scriptKeys("Tampere\rkValvoja\rkTutkittava\rk");  // the particulars
        scriptKeys("++");                                 // one right, one wrong
        scriptExtended(68);
        scriptKeys("\r");
        int ended = -3;
        EXPECT_EQ(runUntilEnd([&] { ended = runExamFromFile(quiz, journal, languages, banks, history); }), -1);
        EXPECT_EQ(ended, 68);
        EXPECT_EQ(keysLeft(), 0u);
        EXPECT_EQ(screenRowTrimmed(1),
                  std::string("Tentin vastaukset ovat nyt tiedostossa ") + expected);
        std::vector<std::string> lines = papertest::crlfLines(readFileBytes(dir.file(expected)));
        ASSERT_GT(lines.size(), 11u);
        EXPECT_EQ(lines[0], toCp437("      Radioamatööritutkinto Virallinen 1"));
        EXPECT_EQ(lines[2].substr(38), "1.1.2000");
        EXPECT_EQ(lines[4], "      Tutkittavan nimi: Tutkittava");
        EXPECT_EQ(lines[5], "\n      Tulos 1/2");
        EXPECT_EQ(lines[6], toCp437("      Hätäliikenteessä 1 virhe"));
        EXPECT_EQ(lines[10], "      01001+%   01002+W   ");
    }
}

}  // namespace
