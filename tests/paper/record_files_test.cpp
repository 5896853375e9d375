// SPDX-License-Identifier: MIT
// The statement reference file and the answer file of an official exam.
//
// Golden files (tests/paper/golden/):
// - reference_60.bin: the reference file of a 60-statement exam of all three parts: the
//   identification line, each part line (data file name and identification) followed by its
//   references one a line, CR FF at the end.
// - answer_file.bin: the answer file E260307.000 of an exam of a 10-statement part-0 run with two
//   wrong answers and an 8-statement part-1 run: the head with the date in column 39, "Tulos",
//   the knock-out line (again after the second run's partial result), the references in rows of
//   up to 7 filled column by column (the 10-statement run as two rows of 5), each with its answer
//   and mark, CR FF, then the exam paper with the answers in the boxes and the examinee's name and
//   place over the underlines.
#include "paper/record_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "bank/bank.h"
#include "paper_fixture.h"
#include "platform/browser_storage.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/keys.h"
#include "platform/system.h"
#include "quiz/quiz_list.h"
#include "support/record_support.h"

namespace {

class RecordFilesTest : public PaperTest {
protected:
    void SetUp() override {
        PaperTest::SetUp();
        g_recordFilesEdge = RecordFilesEdge{};
        g_clockState.fixed = true;
        g_clockState.date = CalendarDate{7, 3, 2026};
    }
    void TearDown() override {
        g_recordFilesEdge = RecordFilesEdge{};
        PaperTest::TearDown();
    }

    // The whole quota bank (60 statements) in bank order.
    void listWholeQuotaBank() {
        fixtureQuotaBank(bank);
        std::vector<int> all;
        for (int i = 0; i < bank.statementCount; ++i) all.push_back(i);
        listStatements(all);
    }

    std::string referenceFileBytes() {
        Output out = papertest::fileOutput(dir.file("viite"));
        EXPECT_TRUE(writeReferenceFile(quiz, languages.outputLanguage, bank, out));
        return readFileBytes(dir.file("viite"));
    }

    std::string listWithPrefix() {
        Output out = papertest::fileOutput(dir.file("list"));
        writeReferenceList(quiz, languages.outputLanguage, bank, documentPrefix, out);
        closeOutput(out);
        return readFileBytes(dir.file("list"));
    }
};

TEST_F(RecordFilesTest, AnswerMarks) {
    struct Case {
        bool partZero;
        char answer, sign;
        const char* expected;
    } cases[] = {
        {true, '+', '+', "+%   "},  {false, '-', '-', "-%   "}, {true, '-', '+', "-W   "},
        {false, '+', '-', "+V   "}, {true, '?', '+', " V   "},  {false, '?', '-', " V   "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.answer) + c.sign);
        Output out = papertest::fileOutput(dir.file("mark"));
        writeAnswerMark(out, c.partZero, c.answer, c.sign);
        closeOutput(out);
        EXPECT_EQ(readFileBytes(dir.file("mark")), c.expected);
    }
}

TEST_F(RecordFilesTest, HeadPutsTheDateInColumn39) {
    struct Case {
        Language language;
        const char* place;
        std::string expectedLine;
    } cases[] = {
        {LanguageFinnish, "", toCp437("      Tutkintopaikkakunta: ") + "  " + std::string(9, ' ') + "7.3.2026"},
        {LanguageFinnish, "Tampere", toCp437("      Tutkintopaikkakunta: Tampere  ") + "  7.3.2026"},
        {LanguageFinnish, "Kauhajoki", toCp437("      Tutkintopaikkakunta: Kauhajoki  ") + "7.3.2026"},
        {LanguageSwedish, "", "      Examensort: " + std::string(2 + 18, ' ') + "7.3.2026"},
    };
    std::snprintf(quiz.particulars.identification, 41, "007");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place);
        useLanguage(c.language);
        Output out = papertest::fileOutput(dir.file("head"));
        writeFileHead(quiz, journal, language, out, documentPrefix, c.place, "Valvoja", "Nimi");
        closeOutput(out);
        std::vector<std::string> lines = papertest::crlfLines(readFileBytes(dir.file("head")));
        ASSERT_EQ(lines.size(), 6u);
        EXPECT_EQ(lines[1], "");
        EXPECT_EQ(lines[2], c.expectedLine);
        EXPECT_EQ(lines[2].find("7.3.2026"), 38u);
        EXPECT_EQ(lines[5], "\n");
    }
}

TEST_F(RecordFilesTest, ReferenceFileOfSixtyStatements) {
    listWholeQuotaBank();
    std::snprintf(quiz.particulars.identification, 41, "007 1.1.2000 /5");
    std::string file = referenceFileBytes();
    papertest::expectGolden("reference_60.bin", file);

    std::vector<std::string> lines = papertest::crlfLines(file);
    ASSERT_EQ(lines.size(), 1u + 3u + 60u + 1u);
    EXPECT_EQ(lines[0], "007 1.1.2000 /5");
    EXPECT_EQ(lines[1], "RASOS TESTI OSA 0");
    EXPECT_EQ(lines[2], "01001");
    EXPECT_EQ(lines[12], "RAMAA TESTI OSA 1");
    EXPECT_EQ(lines[43], "RALII TESTI OSA 2");
    EXPECT_EQ(lines[63], "29001");
    EXPECT_EQ(lines[64], "\r\f");
}

TEST_F(RecordFilesTest, ReferenceFileFollowsTheRunsAndTheOutputLanguage) {
    fixtureQuotaBank(bank);
    int partTwo = 40, partZero = 0;  // bank order: part 0 holds 0-9, part 2 holds 40-59
    listStatements({partTwo, partTwo + 1, partZero});
    languages.outputLanguage = LanguageSwedish;
    std::vector<std::string> lines = papertest::crlfLines(referenceFileBytes());
    std::vector<std::string> expected = {
        "", "RATRA TESTI OSA 2", "21001", "21002", "RAPAN TESTI OSA 0", "01001", "\r\f"};
    EXPECT_EQ(lines, expected);
}

TEST_F(RecordFilesTest, KnockOutLine) {
    struct Case {
        Language language;
        int wrong;
        const char* expected;  // nullptr: no knock-out line
    } cases[] = {
        {LanguageFinnish, 0, nullptr},
        {LanguageFinnish, 1, "Hätäliikenteessä 1 virhe"},
        {LanguageFinnish, 2, "Hätäliikenteessä 2 virhettä"},
        {LanguageSwedish, 2, "I nödtrafik 2 fel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wrong);
        useLanguage(c.language);
        fixtureQuotaBank(bank);
        listStatements({0, 1, 2, 10});
        for (int i : {0, 1, 2, 10}) bank.statements[i].answer = bank.statements[i].sign;
        for (int i = 0; i < c.wrong; ++i)
            bank.statements[i].answer = bank.statements[i].sign == '+' ? '-' : '+';
        std::vector<std::string> lines = papertest::crlfLines(listWithPrefix());
        auto isKnockOut = [&](const std::string& line) {
            return c.expected ? line == "      " + toCp437(c.expected)
                              : line.find(toCp437("Hätäliikenteessä")) != std::string::npos;
        };
        // After the total and again after the second run's partial result.
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(), isKnockOut), c.expected ? 2 : 0);
        EXPECT_EQ(lines[0], "      Tulos " + std::to_string(4 - c.wrong) + "/4");
    }
}

TEST_F(RecordFilesTest, NothingAnswered) {
    fixtureQuotaBank(bank);
    listStatements({0, 1, 2});
    std::vector<std::string> lines = papertest::crlfLines(listWithPrefix());
    std::vector<std::string> expected = {"      Tulos 0/3",
                                         "",
                                         "      RASOS TESTI OSA 0",
                                         "      Osatulos 0/3.",
                                         "      01001 V   01002 V   01003 V   ",
                                         ""};
    EXPECT_EQ(lines, expected);
}

TEST_F(RecordFilesTest, NoOutputWritesNothing) {
    fixtureQuotaBank(bank);
    listStatements({0});
    Output closed;
    writeReferenceList(quiz, language, bank, "", closed);
    EXPECT_FALSE(closed.failed);
}

// The answers of an exam: part 0 (10 statements) with two wrong and one unanswered, part 1 (8)
// with one wrong.
void answerTheExam(QuizState& quiz, StatementBank& bank) {
    fixtureQuotaBank(bank);
    std::vector<int> list;
    for (int i = 0; i < 18; ++i) list.push_back(i);
    quiz.list.count = 0;
    for (int i : list) quiz.list.entries[quiz.list.count++] = static_cast<std::int16_t>(i);
    for (int i : list) bank.statements[i].answer = bank.statements[i].sign;
    auto flip = [&](int i) {
        bank.statements[i].answer = bank.statements[i].sign == '+' ? '-' : '+';
    };
    flip(2);
    flip(5);
    bank.statements[7].answer = '?';
    flip(12);
    std::snprintf(quiz.particulars.identification, 41, "007 7.3.2026 /1");
    std::snprintf(quiz.particulars.place, 41, "Tampere");
    std::snprintf(quiz.particulars.supervisor, 41, "Ville Valvoja");
    std::snprintf(quiz.particulars.examinee, 41, "Maija Mallikas");
}

TEST_F(RecordFilesTest, AnswerFile) {
    answerTheExam(quiz, bank);
    scriptKeys("\r");
    EXPECT_EQ(runUntilEnd([&] { writeAnswerFile(quiz, journal, language, bank); }), -1);
    EXPECT_EQ(screenRowTrimmed(1), "Tentin vastaukset ovat nyt tiedostossa E260307.000");
    EXPECT_EQ(screenRowTrimmed(25), std::string(34, ' ') + "Enter  Jatka");
    std::string file = readFileBytes(dir.file("E260307.000"));
    papertest::expectGolden("answer_file.bin", file);

    std::vector<std::string> lines = papertest::crlfLines(file);
    ASSERT_GT(lines.size(), 16u);
    EXPECT_EQ(lines[0], toCp437("      Radioamatööritutkinto 007 7.3.2026 /1"));
    EXPECT_EQ(lines[2], toCp437("      Tutkintopaikkakunta: Tampere    7.3.2026"));
    EXPECT_EQ(lines[3], "      Tutkinnon valvoja: Ville Valvoja");
    EXPECT_EQ(lines[4], "      Tutkittavan nimi: Maija Mallikas");
    EXPECT_EQ(lines[5], "\n      Tulos 14/18");
    EXPECT_EQ(lines[6], toCp437("      Hätäliikenteessä 2 virhettä"));
    EXPECT_EQ(lines[7], "");
    EXPECT_EQ(lines[8], "      RASOS TESTI OSA 0");
    EXPECT_EQ(lines[9], "      Osatulos 7/10.");
    // Rows of 5, filled column by column: entries 1, 3, 5, 7, 9 and 2, 4, 6, 8, 10.
    EXPECT_EQ(lines[10], "      01001+%   01003-W   01005+%   01007+%   02002-%   ");
    EXPECT_EQ(lines[11], "      01002-%   01004-%   01006+W   02001 V   02003+%   ");
    EXPECT_EQ(lines[13], "      RAMAA TESTI OSA 1");
    EXPECT_EQ(lines[14], "      Osatulos 7/8.");
    EXPECT_EQ(lines[15], toCp437("      Hätäliikenteessä 2 virhettä"));
    EXPECT_EQ(lines[16], "      11001+%   12001-V   12003+%   13002-%   ");
    EXPECT_EQ(lines[17], "      11002-%   12002-%   13001+%   14001+%   ");
    EXPECT_EQ(lines[18], "\r\f" + toCp437("      Radioamatööritutkinto 007 7.3.2026 /1") +
                             std::string(69 - 43, ' ') + "sivu 1(1)");
    EXPECT_NE(file.find("\r      Maija Mallikas" + std::string(16, ' ') + "  Tampere\r\n"),
              std::string::npos);
    EXPECT_NE(file.find("3. ( -) (01003)"), std::string::npos);
    EXPECT_NE(file.find("8. (  ) (02001)"), std::string::npos);
    EXPECT_EQ(file.substr(file.size() - 4), "\r\n\r\f");
}

TEST_F(RecordFilesTest, AnswerFileNamesAreTakenInTurn) {
    answerTheExam(quiz, bank);
    g_clockState.date = CalendarDate{1, 1, 2000};
    for (const char* expected : {"E000101.000", "E000101.001"}) {
        resetConsole();
        scriptKeys("\r");
        runUntilEnd([&] { writeAnswerFile(quiz, journal, language, bank); });
        EXPECT_EQ(screenRowTrimmed(1),
                  std::string("Tentin vastaukset ovat nyt tiedostossa ") + expected);
        EXPECT_TRUE(ordinaryFileExists(expected));
    }
    std::filesystem::remove(dir.file("E000101.000"));
    resetConsole();
    scriptKeys("\r");
    runUntilEnd([&] { writeAnswerFile(quiz, journal, language, bank); });
    EXPECT_EQ(screenRowTrimmed(1), "Tentin vastaukset ovat nyt tiedostossa E000101.000");
}

TEST_F(RecordFilesTest, AnExistingFileIsNeverOverwritten) {
    answerTheExam(quiz, bank);
    writeFileBytes(dir.file("E260307.000"), "earlier exam");
    setReadOnly(dir.file("E260307.000"));
    std::filesystem::create_directory(
        dir.file("E260307.001"));  // not a file, but the name is taken
    scriptKeys("\r");
    runUntilEnd([&] { writeAnswerFile(quiz, journal, language, bank); });
    EXPECT_EQ(screenRowTrimmed(1), "Tentin vastaukset ovat nyt tiedostossa E260307.002");
    EXPECT_EQ(readFileBytes(dir.file("E260307.000")), "earlier exam");
}

bool neverCreated(Output&, const std::string&) {
    return false;
}

TEST_F(RecordFilesTest, CannotCreateAsksAgainUntilTheAnswersAreReallyDropped) {
    answerTheExam(quiz, bank);
    g_recordFilesEdge.createAnswerOutput = neverCreated;
    scriptKeys("k\r");   // again, at the same name
    scriptKeys("\x1b" "e"); // Esc, but not dropped after all
    // Esc, and dropped: only by the letter itself, not by a K typed ahead of the question nor by
    // Left (0 and 75, a 'K'), which beeps.
    scriptKeys("\x1b");
    scriptKey('K', true);
    scriptExtended(KeyLeft);
    scriptKeys("k");
    bool written = true;
    EXPECT_EQ(runUntilEnd([&] { written = writeAnswerFile(quiz, journal, language, bank); }), -1);
    EXPECT_EQ(keysLeft(), 0u);
    EXPECT_FALSE(written);
    EXPECT_EQ(screenRowTrimmed(1), "kirjoittaminen ei onnistu tiedostoon E260307.000");
    EXPECT_EQ(screenRowTrimmed(2), "Tarkista, onko levyke kirjoitussuojattu K");
    EXPECT_EQ(screenRowTrimmed(3), "Toinen hakemisto tai nimi (Enter: sama):");
    EXPECT_EQ(screenRowTrimmed(4), "kirjoittaminen ei onnistu tiedostoon E260307.000");
    EXPECT_EQ(screenRowTrimmed(5), "Tarkista, onko levyke kirjoitussuojattu ESC");
    EXPECT_EQ(screenRowTrimmed(6), "Hylätäänkö vastaukset todella? K/E E");
    EXPECT_EQ(screenRowTrimmed(7), "kirjoittaminen ei onnistu tiedostoon E260307.000");
    EXPECT_EQ(screenRowTrimmed(8), "Tarkista, onko levyke kirjoitussuojattu ESC");
    EXPECT_EQ(screenRowTrimmed(9), "Hylätäänkö vastaukset todella? K/E K");
    EXPECT_EQ(screenRowTrimmed(10), "");
    EXPECT_FALSE(ordinaryFileExists("E260307.000"));
    EXPECT_EQ(g_script.tones, 1);  // Left's beep
    // The reason stands with each question in its record.
    const ScreenRecord* asked = toldRecordWithLine(ScreenYesNo, "kirjoittaminen ei onnistu tiedostoon E260307.000");
    ASSERT_NE(asked, nullptr) << toldRecordsJson();
    EXPECT_EQ(cp437ToUtf8(asked->question), "Tarkista, onko levyke kirjoitussuojattu");
}

// In a browser that gives the page no storage no diskette is to be checked and no other place
// would do: said once in the browser's words (the page has downloaded the file), never asked.
TEST_F(RecordFilesTest, ABrowserWithoutStorageSaysSoOnceAndAsksNothing) {
    answerTheExam(quiz, bank);
    g_recordFilesEdge.createAnswerOutput = neverCreated;
    g_browserStorageEdge.state = [] { return BrowserStorageRefused; };
    scriptKeys("\r");
    bool written = true;
    EXPECT_EQ(runUntilEnd([&] { written = writeAnswerFile(quiz, journal, language, bank); }), -1);
    g_browserStorageEdge = BrowserStorageEdge{};
    EXPECT_EQ(keysLeft(), 0u);
    EXPECT_FALSE(written);
    EXPECT_EQ(screenRowTrimmed(1), "kirjoittaminen ei onnistu tiedostoon E260307.000");
    EXPECT_EQ(screenRowTrimmed(2), "Selain ei anna tälle sivulle tallennustilaa (estetty tai täynnä).");
    EXPECT_EQ(screenRowTrimmed(3), "Vastaukset ladattiin laitteellesi tiedostona E260307.000");
    EXPECT_EQ(screenRowTrimmed(4), "");
    ASSERT_FALSE(g_script.screens.empty());
    const ScreenRecord& told = g_script.screens.back();
    EXPECT_EQ(told.kind, ScreenNotice);
    EXPECT_TRUE(recordHasLine(told, "Vastaukset ladattiin laitteellesi tiedostona E260307.000")) << toldRecordsJson();
}

// A directory that cannot be written (a full disk, a read-only one): the examiner names another
// directory, where the day's first free name is taken, or a name of their own.
TEST_F(RecordFilesTest, AnotherDirectoryOrNameTakesTheAnswers) {
    struct Case {
        const char* name;
        const char* typed;     // at the prompt for another place
        const char* expected;  // the file written, relative to the test's directory
    };
    const Case cases[] = {
        {"DirectoryWithSlash", "muu/", "muu/E260307.000"},
        {"DirectoryWithoutSlash", "muu", "muu/E260307.001"},
        {"NameOfItsOwn", "muu/vastaus.txt", "muu/VASTAUS.TXT"},
    };
    std::filesystem::create_directory(dir.file("muu"));
    std::filesystem::create_directory(dir.file("E260307.000"));  // the day's name is unusable here
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetConsole();
        answerTheExam(quiz, bank);
        g_recordFilesEdge.createAnswerOutput = [](Output& out, const std::string& name) {
            // The current directory is full: only other directories take files.
            return name.find('/') != std::string::npos && createOutputExclusive(out, name);
        };
        scriptKeys("e");
        scriptKeys(c.typed);
        scriptKeys("\r\r");
        bool written = false;
        EXPECT_EQ(runUntilEnd([&] { written = writeAnswerFile(quiz, journal, language, bank); }), -1);
        EXPECT_EQ(keysLeft(), 0u);
        EXPECT_TRUE(written);
        EXPECT_EQ(screenRowTrimmed(4), "Tentin vastaukset ovat nyt tiedostossa " +
                                           std::string(c.expected).substr(0, 4) +
                                           std::string(c.expected).substr(4));
        const std::string file = readFileBytes(dir.file(c.expected));
        EXPECT_EQ(papertest::crlfLines(file)[0], toCp437("      Radioamatööritutkinto 007 7.3.2026 /1"));
    }
    // A name the rules refuse is said so, and asked again.
    resetConsole();
    answerTheExam(quiz, bank);
    g_recordFilesEdge.createAnswerOutput = neverCreated;
    scriptKeys("evastaus.exe\r\r\x1bk");
    EXPECT_EQ(runUntilEnd([&] { writeAnswerFile(quiz, journal, language, bank); }), -1);
    EXPECT_EQ(screenRowTrimmed(4), "Kelvoton tiedoston nimi");
    EXPECT_EQ(screenRowTrimmed(5), "Toinen hakemisto tai nimi (Enter: sama):");
}

TEST_F(RecordFilesTest, AnInterruptedExamIsMarkedInTheHead) {
    answerTheExam(quiz, bank);
    scriptKeys("\r");
    EXPECT_EQ(runUntilEnd([&] { writeAnswerFile(quiz, journal, language, bank, true); }), -1);
    const std::vector<std::string> lines =
        papertest::crlfLines(readFileBytes(dir.file("E260307.000")));
    ASSERT_GT(lines.size(), 7u);
    EXPECT_EQ(lines[4], "      Tutkittavan nimi: Maija Mallikas");
    EXPECT_EQ(lines[5], toCp437("      Tentti keskeytyi; vastaukset sellaisina kuin ne jäivät"));
    EXPECT_EQ(lines[6], "\n      Tulos 14/18");
}

// Creates the file as asked, but its writes go to a full disk the first `failures` times.
int failuresLeft = 0;
bool createOnFullDisk(Output& out, const std::string& name) {
    if (!createOutputExclusive(out, name)) return false;
    if (failuresLeft > 0) {
        --failuresLeft;
        std::fclose(out.file);
        out.file = std::fopen("/dev/full", "wb");
    }
    return out.file != nullptr;
}

TEST_F(RecordFilesTest, WriteErrorIsNotReportedAsWritten) {
    answerTheExam(quiz, bank);
    g_recordFilesEdge.createAnswerOutput = createOnFullDisk;
    failuresLeft = 1;
    scriptKeys("e\r\r");
    EXPECT_EQ(runUntilEnd([&] { writeAnswerFile(quiz, journal, language, bank); }), -1);
    EXPECT_EQ(screenRowTrimmed(1), "kirjoittaminen ei onnistu tiedostoon E260307.000");
    EXPECT_EQ(screenRowTrimmed(2), "Tarkista, onko levyke kirjoitussuojattu E");
    EXPECT_EQ(screenRowTrimmed(3), "Toinen hakemisto tai nimi (Enter: sama):");
    // The retry writes the whole file under the same name.
    EXPECT_EQ(screenRowTrimmed(4), "Tentin vastaukset ovat nyt tiedostossa E260307.000");
    EXPECT_EQ(papertest::crlfLines(readFileBytes(dir.file("E260307.000")))[0],
              toCp437("      Radioamatööritutkinto 007 7.3.2026 /1"));

    // Given up with Escape: no incomplete file is left behind.
    resetConsole();
    std::filesystem::remove(dir.file("E260307.000"));
    failuresLeft = 1;
    scriptKeys("\x1bk");
    runUntilEnd([&] { writeAnswerFile(quiz, journal, language, bank); });
    EXPECT_EQ(screenRowTrimmed(2), "Tarkista, onko levyke kirjoitussuojattu ESC");
    EXPECT_FALSE(ordinaryFileExists("E260307.000"));
}

// Creates the file as asked; another program then takes the same name before it is complete.
bool createAndLoseTheName(Output& out, const std::string& name) {
    if (!createOutputExclusive(out, name)) return false;
    if (name == "E260307.000") writeFileBytes(name, "another exam");
    return true;
}

TEST_F(RecordFilesTest, NameTakenWhileWritingGoesToTheNextName) {
    answerTheExam(quiz, bank);
    g_recordFilesEdge.createAnswerOutput = createAndLoseTheName;
    scriptKeys("\r");
    EXPECT_EQ(runUntilEnd([&] { writeAnswerFile(quiz, journal, language, bank); }), -1);
    EXPECT_EQ(keysLeft(), 0u);
    EXPECT_EQ(screenRowTrimmed(1), "Tentin vastaukset ovat nyt tiedostossa E260307.001");
    EXPECT_EQ(readFileBytes(dir.file("E260307.000")), "another exam");
    std::string file = readFileBytes(dir.file("E260307.001"));
    EXPECT_EQ(papertest::crlfLines(file)[0], toCp437("      Radioamatööritutkinto 007 7.3.2026 /1"));
    EXPECT_EQ(file.substr(file.size() - 2), "\r\f");
}

// With all 1000 names of the day taken the answers go to the first free E<yymmdd>-<nnn>.TXT,
// a name that is really tried.
TEST_F(RecordFilesTest, AllNamesOfTheDayTaken) {
    answerTheExam(quiz, bank);
    for (int n = 0; n < 1000; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "E260307.%03d", n);
        writeFileBytes(dir.file(name), "");
    }
    writeFileBytes(dir.file("E260307-000.TXT"), "");
    scriptKeys("\r");
    EXPECT_EQ(runUntilEnd([&] { writeAnswerFile(quiz, journal, language, bank); }), -1);
    EXPECT_EQ(keysLeft(), 0u);
    EXPECT_EQ(screenRowTrimmed(1), "Tentin vastaukset ovat nyt tiedostossa E260307-001.TXT");
    EXPECT_EQ(papertest::crlfLines(readFileBytes(dir.file("E260307-001.TXT")))[0],
              toCp437("      Radioamatööritutkinto 007 7.3.2026 /1"));
}

}  // namespace
