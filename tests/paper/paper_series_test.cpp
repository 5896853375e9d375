// SPDX-License-Identifier: MIT
// The examiner's paper series driven through the scripted console: which questions each mode
// asks, where the documents go, the messages that announce them, and the failures that the
// examiner must be told about.
#include "paper/paper_series.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <optional>

#include "bank/bank.h"
#include "bank/data_file.h"
#include "paper/record_files.h"
#include "paper_fixture.h"
#include "platform/console.h"
#include "platform/system.h"
#include "quiz/quiz_list.h"
#include "support/quiz_support.h"
#include "text/cp437.h"

namespace {

using papertest::DeviceRedirect;

class PaperSeriesTest : public PaperTest {
protected:
    void SetUp() override {
        PaperTest::SetUp();
        useSpreadRandomSequence();
        recordKeyMoments();
    }

    // Every printed document is appended here (the printer takes UTF-8).
    std::string printed() const { return readFileBytes(dir.file("printer")); }
    std::string printerTarget() const { return "|cat >> " + dir.file("printer"); }

    PaperSeriesState series;  // the running program's paper series

    int run(bool hidden) {
        return runUntilEnd([&] { runPaperExamSeries(quiz, journal, banks, series, languages, hidden); });
    }
};

// The screen's trimmed rows, top to bottom.
std::vector<std::string> rows() {
    std::vector<std::string> all;
    for (int row = 1; row <= 25; ++row) all.push_back(screenRowTrimmed(row));
    return all;
}

// The rows appear on the screen in this order (others may stand between them).
void expectRowsInOrder(const std::vector<std::string>& expected) {
    std::vector<std::string> screen = rows();
    auto at = screen.begin();
    for (const std::string& row : expected) {
        auto found = std::find(at, screen.end(), row);
        if (found == screen.end()) {
            ADD_FAILURE() << "row \"" << row << "\" missing (in order); screen:\n" << screenText();
            return;
        }
        at = found + 1;
    }
}

bool screenShows(const std::string& text) {
    return screenText().find(text) != std::string::npos;
}

std::size_t countOf(const std::string& bytes, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = bytes.find(what); at != std::string::npos; at = bytes.find(what, at + 1))
        ++n;
    return n;
}

TEST_F(PaperSeriesTest, NormalSeriesAsksEveryQuestion) {
    fixtureStandardBank(bank, 1);
    DeviceRedirect printer("PRN", printerTarget());
    scriptKeys("a007 1.1.2000 /5\r1 2 3\r");
    scriptKeys(
        "k"
        "e"
        "k"
        "tkaavain.txt\r"
        "e");  // printer; no references; template to a file
    EXPECT_EQ(run(false), -1);

    expectRowsInOrder({
        "Valitut osat: 1 2 3",
        "Kirjoittimelle vai Tiedostoksi? K/T  K",
        "Kirjoitan koeväittämät paperille",
        "Talletanko väittämien viitteet?  K/E  E",
        "Haluatko oikeiden vastausten kaavaimen? K/E  K",
        "Kirjoittimelle vai Tiedostoksi? K/T  T",
        "Nimeä kaavaintekstin tiedosto: kaavain.txt",
        "Kirjoitan kaavaimen tiedostoon KAAVAIN.TXT",
        "Haluatko väittämät myös ruotsiksi? K/E  E",
    });
    // The source question stood with its hint below it in light red.
    const KeyMoment& atSource = momentAtKey(0);
    int y = momentCursorRow(atSource);
    EXPECT_EQ(momentRow(atSource, y),
              "Arvonko väittämät, Luenko tiedostosta vai Valitsetko? A/L/V");
    EXPECT_EQ(momentRow(atSource, y + 1), "Pätevyystutkija: Valitse aina A");
    ConsoleState now = g_console;
    g_console = atSource.console;
    EXPECT_EQ(attrAt(1, y + 1) & 0x0F, 12);
    g_console = now;
    // The identification's four hint lines.
    const KeyMoment& atIdentification = momentAtKey(1);
    int iy = momentCursorRow(atIdentification);
    EXPECT_EQ(momentRow(atIdentification, iy), "Tutkinnon viite:");
    EXPECT_EQ(momentRow(atIdentification, iy + 3),
              "Esim. 007 1.1.2000 /5, jos kyseessä on viides tutkintotilaisuus");

    std::string paper = printed();
    EXPECT_EQ(paper.rfind("      Radioamatööritutkinto 007 1.1.2000 /5", 0), 0u);
    EXPECT_EQ(countOf(paper, "(  )"), 20u);  // the drawn exam: every group of the bank once
    std::string templ = readFileBytes(dir.file("KAAVAIN.TXT"));
    EXPECT_EQ(countOf(templ, "( +)") + countOf(templ, "( -)"), 20u);
    EXPECT_EQ(templ.substr(templ.size() - 2), "\r\f");
    EXPECT_EQ(languages.outputLanguage, LanguageFinnish);
}

TEST_F(PaperSeriesTest, HiddenSeriesAsksOnlyIdentificationAndCopy) {
    fixtureStandardBank(bank, 1);
    DeviceRedirect printer("PRN", printerTarget());
    scriptKeys("ID 1\re");
    EXPECT_EQ(run(true), -1);
    EXPECT_EQ(keysLeft(), 0u);

    expectRowsInOrder({
        "Tutkinnon viite: ID 1",
        "Kirjoitan koeväittämät paperille",
        "Kirjoitan kaavaimen paperille",
        "Haluatko väittämät myös ruotsiksi? K/E  E",
    });
    for (const char* unasked :
         {"Arvonko", "Kirjoittimelle", "Talletanko", "Haluatko oikeiden", "Valitut osat"})
        EXPECT_FALSE(screenShows(unasked)) << unasked;
    // The paper and the template, both of all three parts and both marked as hidden.
    std::string documents = printed();
    EXPECT_EQ(countOf(documents, "1.0. Ctrl-K\r\n\r\f"), 2u);
    EXPECT_EQ(countOf(documents, "*** HÄTÄLIIKENNE JA ASEMAN TURVALLISUUS ***"), 2u);
    EXPECT_EQ(countOf(documents, "*** RADIOAMATÖÖRILIIKENNE JA SEN MÄÄRÄYKSET ***"), 2u);
    EXPECT_TRUE(series.referencesSettled);
}

// A bank with its own exam layout: the series is drawn by the layout's quotas (15 + 25 + 20).
TEST_F(PaperSeriesTest, DrawnSeriesTakesTheBanksLayoutQuotas) {
    fixtureStandardBank(bank, 10);
    BankExamLayout layout;
    layout.present = true;
    layout.quotas = {{{8, 7}, {2, 3, 3, 3, 5, 3, 2, 2, 2}, {2, 2, 2, 3, 2, 4, 2, 1, 2}}};
    layout.knockOutLimit = 4;
    layout.passMark = 45;
    bank.examLayout = layout;
    DeviceRedirect printer("PRN", printerTarget());
    scriptKeys("ID 1\re");
    EXPECT_EQ(run(true), -1);
    ASSERT_EQ(quiz.list.count, 60);
    std::array<std::array<int, maxGroups>, partCount> drawn{};
    for (int i = 0; i < quiz.list.count; ++i) {
        const Statement& s = bank.statements[quiz.list.entries[i]];
        ++drawn[s.part][s.groupIndex];
    }
    EXPECT_EQ(drawn, layout.quotas);
    EXPECT_EQ(quiz.selected.listedCounts, layout.quotas);
}

TEST_F(PaperSeriesTest, HiddenSeriesGivesUpAnUnopenablePrinter) {
    fixtureStandardBank(bank, 1);
    DeviceRedirect printer("PRN", "|kmoduli-no-such-printer-command");
    scriptKeys("ID\r\r");
    EXPECT_EQ(run(true), -1);
    EXPECT_EQ(keysLeft(), 0u);
    int row = whereY() - 1;
    EXPECT_EQ(screenRowTrimmed(row), "Kirjoitinta ei saa auki, koesarja jää kirjoittamatta!");
    EXPECT_EQ(attrAt(1, row) & 0x0F, 13);
    EXPECT_FALSE(screenShows("Kirjoitan"));
    EXPECT_FALSE(screenShows("ruotsiksi"));
}

TEST_F(PaperSeriesTest, EscapeAtTheSourceQuestionReturns) {
    fixtureStandardBank(bank, 1);
    DeviceRedirect printer("PRN", printerTarget());
    scriptKeys("\x1b");
    EXPECT_EQ(run(false), -1);
    EXPECT_TRUE(screenShows("Arvonko väittämät, Luenko tiedostosta vai Valitsetko? A/L/V  ESC"));
    EXPECT_FALSE(std::filesystem::exists(dir.file("printer")));
}

TEST_F(PaperSeriesTest, EscapeAtTheIdentificationAsksTheSourceAgain) {
    fixtureStandardBank(bank, 1);
    scriptKeys("a\x1b\x1b");
    EXPECT_EQ(run(false), -1);
    EXPECT_EQ(keysLeft(), 0u);
    EXPECT_EQ(countOf(screenText(), "Arvonko väittämät, Luenko tiedostosta vai Valitsetko? A/L/V"),
              2u);
    EXPECT_TRUE(screenShows("Tutkinnon viite: ESC"));
}

// The hidden mode asks no source question to go back to: Escape returns to the menu.
TEST_F(PaperSeriesTest, HiddenSeriesReturnsAfterEscapeAtTheIdentification) {
    fixtureStandardBank(bank, 1);
    DeviceRedirect printer("PRN", printerTarget());
    scriptKeys("\x1b");
    EXPECT_EQ(run(true), -1);
    EXPECT_EQ(keysLeft(), 0u);
    EXPECT_TRUE(screenShows("Tutkinnon viite: ESC"));
    EXPECT_EQ(countOf(screenText(), "Tutkinnon viite"), 1u);
    EXPECT_FALSE(screenShows("Arvonko"));
    EXPECT_FALSE(std::filesystem::exists(dir.file("printer")));
}

// A reference file that fails gives a drawn exam: the series then asks for its identification
// (the last exam's must not stand on the paper) and offers its references like any drawn series.
TEST_F(PaperSeriesTest, DrawnFallbackAfterAFailedFileAsksTheIdentification) {
    fixtureStandardBank(bank, 1);
    std::snprintf(quiz.particulars.identification, 41, "EDELLINEN 1");
    DeviceRedirect printer("PRN", printerTarget());
    scriptKeys(
        "lpuuttuu.txt\re"
        "\r"   // the file is not found
        "\r"   // Arvon tentin!
        "1 2 3\r"
        "UUSI 2\r");
    scriptKeys(
        "k"
        "e"   // the references of the drawn exam
        "e"
        "e");
    EXPECT_EQ(run(false), -1);
    EXPECT_EQ(keysLeft(), 0u);
    expectRowsInOrder({
        "Valitut osat: 1 2 3",
        "Tutkinnon viite: UUSI 2",
        "Kirjoitan koeväittämät paperille",
        "Talletanko väittämien viitteet?  K/E  E",
    });
    std::string paper = printed();
    EXPECT_EQ(paper.rfind("      Radioamatööritutkinto UUSI 2", 0), 0u);
    EXPECT_EQ(paper.find("EDELLINEN"), std::string::npos);
}

TEST_F(PaperSeriesTest, DestinationsAndTheirMessages) {
    fixtureStandardBank(bank, 1);
    listStatements({0, 1});
    struct Case {
        const char* key;  // T, or Ctrl-W which asks for a name as well
        const char* name;
        const char* device;  // redirected to a file, or nullptr for a disk file
        const char* message;
    } cases[] = {
        {"t", "prn", "PRN", "Kirjoitan koeväittämät paperille"},
        {"t", "con", "CON", "Kirjoitan koeväittämät näyttöruutuun"},
        {"t", "lpt2", "LPT2", "Kirjoitan koeväittämät portille LPT2"},
        {"t", "koe.txt", nullptr, "Kirjoitan koeväittämät tiedostoon KOE.TXT"},
        {"\x17", "muu.txt", nullptr, "Kirjoitan koeväittämät tiedostoon MUU.TXT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetConsole();
        std::string target = dir.file(std::string("out-") + c.name);
        std::optional<DeviceRedirect> redirect;
        if (c.device) redirect.emplace(c.device, target);
        scriptKeys(std::string(c.key) + c.name + "\r");
        EXPECT_EQ(runUntilEnd([this] {
                      writePaperDocument(quiz, bank, series, language, language, false, DocumentExamPaper,
                                         documentPrefix);
                  }),
                  -1);
        expectRowsInOrder({std::string("Nimeä koetekstin tiedosto: ") + c.name, c.message});
        std::string upper = c.name;
        for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        std::string file = readFileBytes(c.device ? target : dir.file(upper));
        EXPECT_NE(file.find("K-moduli"), std::string::npos);
    }
}

// An existing file is replaced under its own name whatever the case it is typed in, after the
// question; a new one gets the upper-cased name in the directory as typed, in UTF-8.
TEST_F(PaperSeriesTest, DocumentGoesIntoTheFileTheNameFinds) {
    fixtureStandardBank(bank, 1);
    listStatements({0});
    std::filesystem::create_directories(dir.file("Kokeet"));
    writeFileBytes(dir.file("lower.txt"), "vanha");
    struct Case {
        const char* keys;
        const char* message;
        const char* file;
    } cases[] = {
        {"tlower.txt\rk", "Kirjoitan koeväittämät tiedostoon LOWER.TXT", "lower.txt"},
        {"tKokeet/uusi.txt\r", "Kirjoitan koeväittämät tiedostoon Kokeet/UUSI.TXT", "Kokeet/UUSI.TXT"},
        {"tkoe_ä.txt\r", "Kirjoitan koeväittämät tiedostoon KOE_ä.TXT", "KOE_ä.TXT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        resetConsole();
        scriptKeys(c.keys);
        EXPECT_EQ(runUntilEnd([this] {
                      writePaperDocument(quiz, bank, series, language, language, false, DocumentExamPaper, "      ");
                  }),
                  -1);
        EXPECT_EQ(keysLeft(), 0u);
        expectRowsInOrder({c.message});
        EXPECT_NE(readFileBytes(dir.file(c.file)).find("K-moduli"), std::string::npos);
    }
    EXPECT_FALSE(std::filesystem::exists(dir.file("LOWER.TXT")));
}

TEST_F(PaperSeriesTest, EscapeAtTheFileNameAsksAgainAndEscapeSkipsTheDocument) {
    fixtureStandardBank(bank, 1);
    listStatements({0});
    DeviceRedirect port("LPT1", "|kmoduli-no-such-port-command");
    // A name given up with Escape, a port that cannot be opened, then Escape at the question.
    scriptKeys(
        "t\x1b"
        "tlpt1\r"
        "\x1b");
    EXPECT_EQ(runUntilEnd([this] {
                  writePaperDocument(quiz, bank, series, language, language, false, DocumentTemplate, documentPrefix);
              }),
              -1);
    EXPECT_EQ(keysLeft(), 0u);
    EXPECT_EQ(countOf(screenText(), "Kirjoittimelle vai Tiedostoksi? K/T"), 3u);
    EXPECT_TRUE(screenShows("Kirjoittimelle vai Tiedostoksi? K/T  ESC"));
    EXPECT_FALSE(screenShows("Kirjoitan"));
}

// An output that cannot be opened says why, in light magenta on the row above the question that
// comes back, in the screen's language; a FIFO nobody reads is refused at once.
TEST_F(PaperSeriesTest, AnOutputThatCannotBeOpenedSaysWhyBeforeTheQuestionComesBack) {
    fixtureStandardBank(bank, 1);
    listStatements({0});
    ::mkfifo(dir.file("PUTKI").c_str(), 0600);
    std::filesystem::create_directory(dir.file("KANSIO"));
    struct Case {
        Language language;
        const char* keys;  // the destination, then Esc at the question that came back
        const char* message;
    };
    const Case cases[] = {
        {LanguageFinnish, "tpuuttuu/koe.txt\r\x1b", "Hakemistoa ei ole: puuttuu/KOE.TXT"},
        {LanguageSwedish, "fpuuttuu/koe.txt\r\x1b", "Katalogen finns inte: puuttuu/KOE.TXT"},
        {LanguageFinnish, "tkansio\r\x1b", "Nimellä on hakemisto: KANSIO"},
        {LanguageFinnish, "tputki\r\x1b", "Putkea ei lue kukaan: PUTKI"},
        {LanguageSwedish, "fputki\r\x1b", "Ingen läser röret: PUTKI"},
        {LanguageFinnish, "k\x1b", "Tulostusohjelmaa ei löydy: kmoduli-no-such-lp"},
        {LanguageSwedish, "s\x1b", "Utskriftsprogrammet finns inte: kmoduli-no-such-lp"},
    };
    DeviceRedirect printer("PRN", "|kmoduli-no-such-lp -d x");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        resetConsole();
        languages.currentLanguage = languages.outputLanguage = c.language;
        scriptKeys(c.keys);
        EXPECT_EQ(runUntilEnd([this] {
                      writePaperDocument(quiz, bank, series, language, language, false, DocumentExamPaper,
                                         documentPrefix);
                  }),
                  -1);
        EXPECT_EQ(keysLeft(), 0u);
        const std::vector<std::string> screen = rows();
        const auto at = std::find(screen.begin(), screen.end(), c.message);
        ASSERT_NE(at, screen.end()) << screenText();
        const int row = static_cast<int>(at - screen.begin()) + 1;
        EXPECT_EQ(attrAt(1, row) & 0x0F, 13);  // light magenta
        const std::string& next = screen[static_cast<std::size_t>(row)];
        EXPECT_EQ(next.rfind(c.language == LanguageFinnish ? "Kirjoittimelle vai Tiedostoksi?" : "På Skrivaren eller till Fil?", 0), 0u)
            << "the question does not follow the message";
        EXPECT_FALSE(screenShows(c.language == LanguageFinnish ? "Kirjoitan" : "Jag skriver"));
    }
}

// A dangling symbolic link at the typed name: the examiner is asked before it is replaced, and
// the document takes the name without creating what the link pointed to.
TEST_F(PaperSeriesTest, SymbolicLinkAtTheNameIsAskedAboutAndReplaced) {
    fixtureStandardBank(bank, 1);
    listStatements({0, 1});
    std::filesystem::create_directory(dir.file("elsewhere"));
    std::filesystem::create_symlink(dir.file("elsewhere/planted"), dir.file("KOE.TXT"));
    scriptKeys("tkoe.txt\rk");
    EXPECT_EQ(runUntilEnd([this] {
                  writePaperDocument(quiz, bank, series, language, language, false, DocumentExamPaper, "      ");
              }),
              -1);
    EXPECT_EQ(keysLeft(), 0u);
    EXPECT_TRUE(screenShows("Tiedosto löytyy ennestään. Kirjoitanko päälle? K/E  K"));
    EXPECT_TRUE(screenShows("Kirjoitan koeväittämät tiedostoon KOE.TXT"));
    EXPECT_FALSE(std::filesystem::exists(dir.file("elsewhere/planted")));
    EXPECT_FALSE(std::filesystem::is_symlink(dir.file("KOE.TXT")));
    EXPECT_EQ(countOf(readFileBytes(dir.file("KOE.TXT")), "(  )"), 2u);
}

TEST_F(PaperSeriesTest, IncompleteDocumentsAreReported) {
    fixtureStandardBank(bank, 1);
    listStatements({0, 1});
    DeviceRedirect full("LPT1", "/dev/full");
    scriptKeys("tlpt1\r");
    runUntilEnd(
        [this] { writePaperDocument(quiz, bank, series, language, language, false, DocumentExamPaper, documentPrefix); });
    int row = whereY() - 1;
    EXPECT_EQ(screenRowTrimmed(row - 1), "Kirjoitan koeväittämät portille LPT1");
    EXPECT_EQ(screenRowTrimmed(row), "Kirjoittaminen epäonnistui, asiakirja jäi vajaaksi!");
    EXPECT_EQ(attrAt(1, row) & 0x0F, 13);

    languages.currentLanguage = LanguageSwedish;
    resetConsole();
    scriptKeys("jlpt1\r");
    runUntilEnd([this] { offerReferenceFile(quiz, bank, series, language, languages.outputLanguage, false); });
    EXPECT_EQ(screenRowTrimmed(whereY() - 1),
              "Skrivningen av referansfilen misslyckades, filen blev ofullständig!");
    EXPECT_FALSE(series.referencesSettled);
}

TEST_F(PaperSeriesTest, FreshPaperHasEmptyBoxesAndNoOldParticulars) {
    fixtureStandardBank(bank, 1);
    for (int i = 0; i < bank.statementCount; ++i) bank.statements[i].answer = '+';
    std::snprintf(quiz.particulars.examinee, 41, "Edellinen Tutkittava");
    std::snprintf(quiz.particulars.place, 41, "Vanha paikka");
    DeviceRedirect printer("PRN", printerTarget());
    scriptKeys(
        "aID\r1 2 3\r"
        "k"
        "e"
        "e"
        "e");
    run(false);
    std::string paper = printed();
    EXPECT_EQ(countOf(paper, "( +)"), 0u);
    EXPECT_EQ(countOf(paper, "(  )"), 20u);
    EXPECT_EQ(paper.find("Edellinen"), std::string::npos);
}

TEST_F(PaperSeriesTest, MarkedStatementsMakeTheSeries) {
    fixtureStandardBank(bank, 1);
    std::snprintf(quiz.particulars.examinee, 41, "Edellinen Tutkittava");
    DeviceRedirect printer("PRN", printerTarget());
    // Part 1 only, one group a page: mark the statements of pages 1 and 2, then F10.
    scriptKeys(
        "vMERKITTY\r2\r\r"
        "x\rx");
    scriptExtended(68);
    scriptKeys(
        "k"
        "e"
        "e"
        "e");
    EXPECT_EQ(run(false), -1);
    EXPECT_EQ(quiz.list.count, 2);
    std::string paper = printed();
    EXPECT_NE(paper.find("1. (  ) (11001)"), std::string::npos);
    EXPECT_NE(paper.find("2. (  ) (12001)"), std::string::npos);
    EXPECT_EQ(countOf(paper, "(  )"), 2u);
    EXPECT_EQ(paper.find("Edellinen"), std::string::npos);
    EXPECT_NE(paper.find("Radioamatööritutkinto MERKITTY"), std::string::npos);
}

TEST_F(PaperSeriesTest, MarkingWithoutMarksPrintsNothing) {
    fixtureStandardBank(bank, 1);
    DeviceRedirect printer("PRN", printerTarget());
    scriptKeys("vID\r2\r\r");
    scriptExtended(68);
    EXPECT_EQ(run(false), -1);
    EXPECT_EQ(keysLeft(), 0u);
    EXPECT_FALSE(std::filesystem::exists(dir.file("printer")));
}

TEST_F(PaperSeriesTest, KeepMarkedStatements) {
    fixtureStandardBank(bank, 1);
    listStatements({3, 1, 4, 0});
    bank.statements[1].answer = 'X';
    bank.statements[0].answer = 'X';
    bank.statements[4].answer = '+';
    EXPECT_EQ(keepMarkedStatements(quiz, bank), 2);
    EXPECT_EQ(quiz.list.count, 2);
    EXPECT_EQ(quiz.list.entries[0], 1);
    EXPECT_EQ(quiz.list.entries[1], 0);
}

// With a bank loaded from data files of both languages, so that the copy can be made.
class PaperCopyTest : public PaperSeriesTest {
protected:
    void SetUp() override {
        PaperSeriesTest::SetUp();
        papertest::writeBilingualBank(settings, dir);
        scriptKeys("\r");
        ASSERT_EQ(runUntilEnd([&] { ASSERT_EQ(loadLanguageBank(banks, LanguageFinnish), loadFinished(true, true)); }), -1);
        resetConsole();
    }
};

TEST_F(PaperCopyTest, AcceptedReferencesAreOfferedAgainInTheCopy) {
    DeviceRedirect printer("PRN", printerTarget());
    scriptKeys(
        "aID\r1 2 3\r"
        "k"
        "kviite1.txt\r"
        "e"
        "k\r");  // copy: Swedish load
    scriptKeys(
        "k"
        "kviite2.txt\r"
        "e");  // the Finnish bank is still held: nothing is reloaded
    EXPECT_EQ(run(false), -1);
    EXPECT_EQ(keysLeft(), 0u);

    std::vector<std::string> finnish = papertest::crlfLines(readFileBytes(dir.file("VIITE1.TXT")));
    std::vector<std::string> swedish = papertest::crlfLines(readFileBytes(dir.file("VIITE2.TXT")));
    ASSERT_EQ(finnish.size(), 1u + 3u + 15u + 1u);  // the quotas of groups of 3
    ASSERT_EQ(swedish.size(), finnish.size());
    EXPECT_EQ(finnish[1], "RASOS KOE OSA 0");
    EXPECT_EQ(swedish[1], "RAPAN PROV DEL 0");
    for (std::size_t i = 2; i < finnish.size(); ++i) {
        if (finnish[i].size() == 5) {
            EXPECT_EQ(swedish[i], finnish[i]);
        }
    }
    std::string documents = printed();
    EXPECT_NE(documents.find("*** HÄTÄLIIKENNE JA ASEMAN TURVALLISUUS ***"), std::string::npos);
    EXPECT_NE(documents.find("*** NÖDTRAFIKEN OCH STATIONENS SÄKERHET ***"), std::string::npos);
    EXPECT_NE(documents.find("Påstående 01001"), std::string::npos);
    EXPECT_NE(documents.find("RAPAN PROV DEL 0 1.0; RABES PROV DEL 1 1.1; RATRA PROV DEL 2 1.2."),
              std::string::npos);
    // Back in the screen's language.
    EXPECT_EQ(languages.outputLanguage, LanguageFinnish);
    EXPECT_EQ(std::string(bank.parts[0].identification), "KOE OSA 0");
}

TEST_F(PaperCopyTest, DeclinedReferencesAreNotOfferedInTheCopy) {
    DeviceRedirect printer("PRN", printerTarget());
    scriptKeys(
        "aID\r1 2 3\r"
        "k"
        "e"
        "e"
        "k\r");
    scriptKeys(
        "k"
        "e");
    EXPECT_EQ(run(false), -1);
    EXPECT_EQ(keysLeft(), 0u);
    EXPECT_FALSE(screenShows("Talletanko"));  // the copy's screen
    EXPECT_EQ(countOf(printed(), "K-modul\r\n"), 1u);
    EXPECT_EQ(countOf(printed(), "K-moduli\r\n"), 1u);
}

// The copy begins on a cleared screen; the bar still shows the hint the load screen left there.
TEST_F(PaperCopyTest, CopyStartsOnAClearedScreenUnderTheLoadScreensBar) {
    DeviceRedirect printer("PRN", printerTarget());
    scriptKeys(
        "aID\r1 2 3\r"
        "k"
        "e"
        "e"
        "k\r");  // the first pass, the copy and its load
    scriptKeys(
        "k"
        "e");
    EXPECT_EQ(run(false), -1);
    EXPECT_EQ(keysLeft(), 0u);
    // The fixture's load, then the 15 keys above: the copy's first question.
    const KeyMoment& copyPrinter = momentAtKey(16);
    EXPECT_EQ(momentRow(copyPrinter, 1), "Kirjoittimelle vai Tiedostoksi? K/T");
    EXPECT_EQ(momentRow(copyPrinter, 2), "Pätevyystutkija: Valitse aina K!");
    for (int row = 3; row <= 24; ++row) EXPECT_EQ(momentRow(copyPrinter, row), "") << row;
    EXPECT_EQ(momentRow(copyPrinter, 25), std::string(33, ' ') + "Esc  Keskeytä");
}

TEST_F(PaperCopyTest, ReadExamNeverOffersReferences) {
    papertest::DeviceRedirect printer("PRN", printerTarget());
    writeFileBytes(dir.file("VIITE.TXT"),
                   "Luettu koe\r\nRAMAA KOE OSA 1\r\n11002\r\n12003\r\n\r\f");
    scriptKeys(
        "lviite.txt\re"
        "\r");  // the file, not official; accepted
    scriptKeys(
        "k"
        "e"
        "k\r"
        "k"
        "e");
    EXPECT_EQ(run(false), -1);
    EXPECT_EQ(keysLeft(), 0u);
    EXPECT_FALSE(screenShows("Talletanko"));
    std::string documents = printed();
    EXPECT_EQ(countOf(documents, "Radioamatööritutkinto Luettu koe"), 1u);
    EXPECT_EQ(countOf(documents, "Radioamatörexam Luettu koe"), 1u);
    EXPECT_EQ(countOf(documents, "(12003)"), 2u);
    EXPECT_EQ(std::count(g_script.pauses.begin(), g_script.pauses.end(), 3000), 1);  // not official
}

TEST_F(PaperCopyTest, SwedishScreenPrintsTheCopyInFinnish) {
    useLanguage(LanguageSwedish);
    scriptKeys("\r");
    ASSERT_EQ(runUntilEnd([&] { ASSERT_EQ(loadLanguageBank(banks, LanguageSwedish), loadFinished(true, true)); }), -1);
    resetConsole();
    DeviceRedirect printer("PRN", printerTarget());
    scriptKeys(
        "lID\r1 2 3\r"
        "s"
        "n"
        "n"
        "j\r");
    scriptKeys(
        "s"
        "n");
    EXPECT_EQ(run(false), -1);
    EXPECT_EQ(keysLeft(), 0u);
    // Two loads, L, "ID\r", "1 2 3\r", S, N, N, then J.
    const KeyMoment& atPrinter = momentAtKey(12);
    EXPECT_EQ(momentRow(atPrinter, momentCursorRow(atPrinter)), "På Skrivaren eller till Fil? S/F");
    EXPECT_EQ(momentRow(atPrinter, momentCursorRow(atPrinter) + 1),
              "Kompetenstentator: Välj alltid S!");
    const KeyMoment& atCopy = momentAtKey(15);
    EXPECT_EQ(momentRow(atCopy, momentCursorRow(atCopy)),
              "Vill Du ha påståendena även på finska? J/N");
    EXPECT_EQ(momentRow(atCopy, momentCursorRow(atCopy) + 2), "på finska.");
    std::string documents = printed();
    std::size_t swedish = documents.find("Radioamatörexam ID");
    std::size_t finnish = documents.find("Radioamatööritutkinto ID");
    ASSERT_NE(swedish, std::string::npos);
    ASSERT_NE(finnish, std::string::npos);
    EXPECT_LT(swedish, finnish);
    EXPECT_NE(documents.find("Väite 01001"), std::string::npos);
    EXPECT_EQ(languages.currentLanguage, LanguageSwedish);
    const StatementBank& bank = banks.of(languages.currentLanguage);  // the screen's
    EXPECT_STREQ(bank.parts[0].identification, "PROV DEL 0");
}

// The Finnish bank as the fixture loaded it, for checking that a series leaves it so.
void expectFinnishBankLoaded(const LanguageSettings& languages, StatementBank& bank, int statementCount) {
    EXPECT_EQ(languages.currentLanguage, LanguageFinnish);
    EXPECT_EQ(languages.outputLanguage, LanguageFinnish);
    EXPECT_EQ(bank.statementCount, statementCount);
    for (int p = 0; p < 3; ++p)
        EXPECT_EQ(std::string(bank.parts[p].identification), "KOE OSA " + std::to_string(p));
    EXPECT_EQ(std::string(bank.statements[0].text), toCp437("Väite 01001"));
}

// A Swedish bank that lacks the listed statements: a part left out, or the same number of
// statements under other reference numbers. The copy is refused with a message and nothing is
// read from statements the other bank does not hold.
TEST_F(PaperCopyTest, OtherBankWithoutTheListedStatementsGivesNoCopy) {
    struct Case {
        const char* what;
        bool removeRatra;
    } cases[] = {{"RATRA left out", true}, {"RABES numbered otherwise", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.removeRatra) {
            std::filesystem::remove(dir.file("RATRA"));
        } else {
            papertest::writeBilingualBank(settings, dir);
            writeFileBytes(dir.file("RABES"),
                           sealDataContent(toCp437("PROV DEL 1\"1.1\r\n11000 * Grupp 11\r\n"
                                                "11004 + P\r\n11005 - P\r\n11006 + P\r\n"
                                                "12000 * Grupp 12\r\n12001 + P\r\n"
                                                "12002 - P\r\n12003 + P\r\n")));
        }
        resetConsole();
        std::filesystem::remove(dir.file("printer"));
        // Each case's Swedish files are read afresh: the bank an earlier case loaded goes.
        releaseBank(banks.of(LanguageSwedish));
        banks.held[languageIndex(LanguageSwedish)] = false;
        int finnishCount = bank.statementCount;
        DeviceRedirect printer("PRN", printerTarget());
        scriptKeys(
            "aID\r1 2 3\r"
            "k"
            "e"
            "e"
            "k\r");  // the copy: the Swedish load
        scriptKeys("\r");  // the message; the Finnish bank is still held
        EXPECT_EQ(run(false), -1);
        EXPECT_EQ(keysLeft(), 0u);

        const KeyMoment& atMessage = momentAtKey(keyMoments().size() - 1);
        int row = momentCursorRow(atMessage) - 1;
        EXPECT_EQ(momentRow(atMessage, row),
                  "Väittämät ovat eri tietopankista, en voi käyttää niitä!");
        ConsoleState now = g_console;
        g_console = atMessage.console;
        EXPECT_EQ(attrAt(1, row) & 0x0F, 13);
        g_console = now;
        std::string documents = printed();
        EXPECT_EQ(countOf(documents, "K-moduli\r\n"), 1u);
        EXPECT_EQ(documents.find("K-modul\r\n"), std::string::npos);
        EXPECT_EQ(documents.find("Påstående"), std::string::npos);
        expectFinnishBankLoaded(languages, bank, finnishCount);
        EXPECT_EQ(quiz.list.count, 15);
    }
}

// A printer that prints the first documents and is gone afterwards: the hidden series fails in
// the copy, and the Finnish bank is back for the menu and the next paper.
TEST_F(PaperCopyTest, HiddenCopyWithAFailingPrinterRestoresTheBank) {
    const std::string command = dir.file("printer-once");
    writeFileBytes(command, "#!/bin/sh\ncat >> '" + dir.file("printer") +
                                "'\necho x >> '" + dir.file("printed-count") +
                                "'\n[ \"$(wc -l < '" + dir.file("printed-count") +
                                "')\" -ge 2 ] && rm -f \"$0\"\nexit 0\n");
    ::chmod(command.c_str(), 0755);
    int finnishCount = bank.statementCount;
    DeviceRedirect printer("PRN", "|" + command);
    scriptKeys(
        "ID\r"
        "k\r"   // the copy: the Swedish load
        "\r");  // the printer cannot be opened; the Finnish bank is still held
    EXPECT_EQ(run(true), -1);
    EXPECT_EQ(keysLeft(), 0u);
    const KeyMoment& atMessage = momentAtKey(keyMoments().size() - 1);
    EXPECT_EQ(momentRow(atMessage, momentCursorRow(atMessage) - 1),
              "Kirjoitinta ei saa auki, koesarja jää kirjoittamatta!");
    EXPECT_EQ(countOf(printed(), "K-moduli\r\n"), 2u);  // the paper and the template
    expectFinnishBankLoaded(languages, bank, finnishCount);
}

// The printer redirected to a file receives the whole hidden series, one document after the
// other: the paper and the template in Finnish, then in Swedish.
TEST_F(PaperCopyTest, PrinterRedirectedToAFileReceivesTheWholeHiddenSeries) {
    DeviceRedirect printer("PRN", dir.file("printer"));
    scriptKeys(
        "ID\r"
        "k\r"   // the copy: the Swedish load
        "k");   // the copy's template; the Finnish bank is still held
    EXPECT_EQ(run(true), -1);
    EXPECT_EQ(keysLeft(), 0u);
    std::string documents = printed();
    EXPECT_EQ(countOf(documents, "K-moduli\r\n"), 2u);
    EXPECT_EQ(countOf(documents, "K-modul\r\n"), 2u);
    EXPECT_EQ(countOf(documents, ". Ctrl-K\r\n\r\f"), 4u);
    EXPECT_LT(documents.find("Radioamatööritutkinto ID"), documents.find("Radioamatörexam ID"));
    EXPECT_EQ(countOf(documents, "( +)") + countOf(documents, "( -)"), 30u);  // two templates
}

// Escape on the other language's load screen ends the series, with the Finnish bank loaded.
TEST_F(PaperCopyTest, AbandonedCopyLoadRestoresTheBank) {
    int finnishCount = bank.statementCount;
    DeviceRedirect printer("PRN", printerTarget());
    scriptKeys(
        "aID\r1 2 3\r"
        "k"
        "e"
        "e"
        "k");
    scriptKeys("\x1b", true);  // waiting while the Swedish bank loads; the Finnish one is held
    EXPECT_EQ(run(false), -1);
    EXPECT_EQ(keysLeft(), 0u);
    expectFinnishBankLoaded(languages, bank, finnishCount);
}

}  // namespace
