// SPDX-License-Identifier: MIT
// The banks of both languages held at once: the paper series' copy in the other language loads
// that language's bank at its first need and keeps it, the screen's bank is never reloaded, and
// the documents are the bytes they always were.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <string>
#include <string_view>

#include "bank/bank.h"
#include "bank/data_file.h"
#include "paper/paper_series.h"
#include "paper_fixture.h"
#include "quiz/quiz_list.h"
#include "quiz/reference_reader.h"
#include "support/quiz_support.h"

namespace {

// The data files served from memory through the reader's hook (names in capitals, sought in
// any case), every open counted: a load opens each of its files once, so the counts say how
// often each bank was loaded.
struct CountedDataFiles {
    std::map<std::string, std::string> bytes;
    std::map<std::string, int> opens;

    static std::string capitals(std::string name) {
        for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return name;
    }
    static bool open(void* holder, const std::string& sought, std::string_view& content) {
        auto& files = *static_cast<CountedDataFiles*>(holder);
        const std::string name = capitals(sought);
        const auto found = files.bytes.find(name);
        if (found == files.bytes.end()) return false;
        ++files.opens[name];
        content = found->second;
        return true;
    }
};

class BankKeepingTest : public PaperTest {
protected:
    CountedDataFiles files;
    PaperSeriesState series;

    void SetUp() override {
        PaperTest::SetUp();
        useSpreadRandomSequence();
        papertest::writeBilingualBank(settings, dir);
        for (const Language language : allLanguages)
            for (int part = 0; part < partCount; ++part) {
                const std::string name = partFileName(part, language);
                files.bytes[name] = readFileBytes(dir.file(name));
            }
        g_dataFileOpenEdge = DataFileOpenHook{CountedDataFiles::open, &files};
        scriptKeys("\r");
        ASSERT_EQ(runUntilEnd([&] { ASSERT_EQ(loadLanguageBank(banks, LanguageFinnish), loadFinished(true, true)); }),
                  -1);
        resetConsole();
    }
    void TearDown() override {
        g_dataFileOpenEdge = DataFileOpenHook{};
        PaperTest::TearDown();
    }

    int opensOf(Language language) {
        int opens = 0;
        for (int part = 0; part < partCount; ++part) opens += files.opens[partFileName(part, language)];
        return opens;
    }
    int runHiddenSeries() { return runUntilEnd([&] { runPaperExamSeries(quiz, journal, banks, series, languages, true); }); }
};

TEST_F(BankKeepingTest, TheCopyLoadsTheOtherBankOnceAndNoSeriesReloadsTheScreensBank) {
    ASSERT_EQ(opensOf(LanguageFinnish), partCount);  // the fixture's load
    const int finnishCount = bank.statementCount;
    papertest::DeviceRedirect printer("PRN", dir.file("printer"));

    scriptKeys(
        "ID\r"
        "k\r"  // the copy: the Swedish load, its screen left with Enter
        "k");  // the copy's template
    EXPECT_EQ(runHiddenSeries(), -1);
    EXPECT_EQ(keysLeft(), 0u) << "a load screen waited that should not have";
    EXPECT_EQ(opensOf(LanguageFinnish), partCount) << "the screen's bank was reloaded";
    EXPECT_EQ(opensOf(LanguageSwedish), partCount);

    // The next series finds both banks held: no load screen, no file read again.
    scriptKeys(
        "\r"
        "k"
        "k");
    EXPECT_EQ(runHiddenSeries(), -1);
    EXPECT_EQ(keysLeft(), 0u) << "a load screen waited that should not have";
    EXPECT_EQ(opensOf(LanguageFinnish), partCount);
    EXPECT_EQ(opensOf(LanguageSwedish), partCount);

    EXPECT_EQ(languages.currentLanguage, LanguageFinnish);
    EXPECT_EQ(languages.outputLanguage, LanguageFinnish);
    EXPECT_EQ(bank.statementCount, finnishCount);
    EXPECT_EQ(quiz.list.count, 15) << "the screen's list stays for the next paper";
    EXPECT_STREQ(banks.of(LanguageSwedish).parts[0].identification, "PROV DEL 0");
    // Both series, paper and template in Finnish and in Swedish, as the program always printed them.
    papertest::expectGolden("hidden_series_twice.bin", readFileBytes(dir.file("printer")));
}

// A reference file of the other language switches the screen to it with that language's bank,
// loaded at its first need; a file of the first language then finds its bank held, and neither
// is loaded again.
TEST_F(BankKeepingTest, AFileOfTheOtherLanguageLoadsItsBankOnceAndTheWayBackLoadsNothing) {
    files.bytes["RUOTSI.TXT"] = "Svenskt prov\r\nRAPAN PROV DEL 0\r\n01002\r\n\r\f";
    files.bytes["SUOMI.TXT"] = "Suomalainen koe\r\nRASOS KOE OSA 0\r\n01001\r\n01003\r\n\r\f";
    ReferenceReading reading;
    auto read = [&] {
        int result = -3;
        EXPECT_EQ(runUntilEnd([&] { result = readReferenceFile(quiz, languages, banks, reading); }), -1);
        return result;
    };

    scriptKeys(
        "ruotsi.txt\re"
        "\r"  // the Swedish load screen
        "ruotsi.txt\rn"
        "\r");
    EXPECT_EQ(read(), 0);
    EXPECT_EQ(languages.currentLanguage, LanguageSwedish);
    EXPECT_EQ(opensOf(LanguageSwedish), partCount);
    EXPECT_EQ(quiz.list.count, 1);

    scriptKeys(
        "suomi.txt\rn"  // no load screen: the Finnish bank is held
        "suomi.txt\re"
        "\r");
    EXPECT_EQ(read(), 0);
    EXPECT_EQ(keysLeft(), 0u) << "a load screen waited that should not have";
    EXPECT_EQ(languages.currentLanguage, LanguageFinnish);
    EXPECT_EQ(opensOf(LanguageFinnish), partCount) << "the Finnish bank was reloaded";
    EXPECT_EQ(opensOf(LanguageSwedish), partCount);
    ASSERT_EQ(quiz.list.count, 2);
    EXPECT_EQ(bank.statements[quiz.list.entries[1]].number, 3);
    EXPECT_STREQ(banks.of(LanguageSwedish).parts[0].identification, "PROV DEL 0");
}

}  // namespace
