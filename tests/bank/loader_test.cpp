// SPDX-License-Identifier: MIT
// loadBank: the fixture bank end to end, groups and titles, explanations, lineCount, missing
// parts, Esc and the results.
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <utility>
#include <vector>

#include "bank/bank.h"
#include "bank/load_screen.h"
#include "bank_fixture.h"

namespace {

// Runs loadBank on whole part files and checks three things together: the records in the bank, the
// screen as it stood at the final wait, and the result. The short fixture bank serves the plain
// cases, while tests of single rules write their own file with an identification line and a few
// statement, title or explanation lines. Rows are mostly read from the first key moment, because
// Enter takes its hint away again. Later tests cover the ways a load ends early: Esc typed ahead,
// Esc in the middle of a part, and a file without its end marker, which ends the program.
std::string utf8(const char* cp437) { return cp437 ? cp437ToUtf8(cp437) : "(null)"; }

// Adds a part writer and a plain load to BankTest. Tests that need a key other than Enter, or
// expect the program to end, call loadBank themselves.
class LoaderTest : public BankTest {
protected:
    // Writes a part's file of the given UTF-8 content (identification line included).
    void writePart(int part, const std::string& content, Language language = LanguageFinnish) {
        writeSealedFile(dir.file(partFileName(part, language)), content);
    }
    // Loads the bank in the given language with Enter scripted for the final wait. runUntilEnd
    // gives -1 when the call returned normally and the exit status when the program ended, in
    // which case result stays at 99.
    int load(Language language = LanguageFinnish) {
        scriptKeys("\r");
        int result = 99;
        int status = runUntilEnd([&] { result = exitStatusOf(loadBank(bank, settings, language, settings.lineWidth, languages.currentLanguage)); });
        EXPECT_EQ(status, -1) << "the program ended";
        return result;
    }
};

TEST_F(LoaderTest, FixtureBankLoadScreen) {
    writeFixtureBank(settings, dir);
    recordKeyMoments();
    EXPECT_EQ(load(), 3);
    const KeyMoment& shown = momentAtKey(0);
    // Each heading has 17 characters and starts four blanks into its column, at 1 + 4, 28 + 4 and
    // 55 + 4.
    EXPECT_EQ(momentRow(shown, 5), rowWith({{5, "RASOS TESTI OSA 0"}, {32, "RAMAA TESTI OSA 1"},
                                            {59, "RALII TESTI OSA 2"}}));
    EXPECT_EQ(momentRow(shown, 6), "");
    EXPECT_EQ(momentRow(shown, 7), rowWith({{1, "Väiteryhmä"}, {18, "Väitteitä"}, {28, "Väiteryhmä"},
                                            {45, "Väitteitä"}, {55, "Väiteryhmä"}, {71, "Väitteitä"}}));
    EXPECT_EQ(momentRow(shown, 8), "");
    // Group 11 has no title, so its number ends at the seventh position of the column and its
    // count one position further left than the count behind a title.
    EXPECT_EQ(momentRow(shown, 9), rowWith({{1, "Hätäliikenne"}, {26, "2"}, {33, "11"}, {52, "1"},
                                            {55, "Liikenne"}, {79, "1"}}));
    EXPECT_EQ(momentRow(shown, 10), rowWith({{1, std::string(26, '-')}, {28, "Taajuudet"}, {53, "2"},
                                             {55, std::string(25, '-')}}));
    // Each footer follows its own column's last group, so part 1 with two groups has its total one
    // row below the others.
    EXPECT_EQ(momentRow(shown, 11), rowWith({{1, "Yhteensä"}, {26, "2"}, {28, std::string(26, '-')},
                                             {55, "Yhteensä"}, {79, "1"}}));
    EXPECT_EQ(momentRow(shown, 12), rowWith({{28, "Yhteensä"}, {53, "3"}}));
    EXPECT_EQ(momentRow(shown, 25), rowWith({{35, "Enter  Jatka"}}));
    EXPECT_EQ(screenRowTrimmed(25), rowWith({{34, "Esc  Keskeytä"}})) << "Enter takes the hint back";
}

TEST_F(LoaderTest, FixtureBankRecords) {
    writeFixtureBank(settings, dir);
    load();
    expectBankInvariants(bank);
    // Part 0 gives two statements, part 1 three and part 2 one.
    ASSERT_EQ(bank.statementCount, 6);
    struct Expected {
        int part, groupIndex, number;
        char sign;
        int lineCount;
        const char* text;
        const char* explanation;
    };
    // lineCount covers the statement, its explanation and the title that follows: the first record
    // has 1 + 1 lines for its explanation, the third 1 + 1 for the title of group 12.
    const Expected expected[] = {
        {0, 0, 1, '+', 2, "Hätäkutsu on MAYDAY.", "Se toistetaan kolme kertaa."},
        {0, 0, 2, '-', 1, "Hätäkutsua ei saa toistaa.", nullptr},
        {1, 0, 1, '+', 2, "Lupa tarvitaan.", nullptr},  // the title of group 12 follows it
        {1, 1, 1, '-', 1, "Kaikki taajuudet ovat vapaita.", nullptr},
        {1, 1, 2, '+', 2, "Kaistat on jaettu.", nullptr},  // the next part begins with a title
        {2, 0, 1, '-', 1, "Tunnusta ei tarvitse antaa.", nullptr},
    };
    for (int i = 0; i < 6; ++i) {
        const Statement& s = bank.statements[i];
        const Expected& e = expected[i];
        EXPECT_EQ(s.part, e.part) << i;
        EXPECT_EQ(s.groupIndex, e.groupIndex) << i;
        EXPECT_EQ(s.number, e.number) << i;
        EXPECT_EQ(s.sign, e.sign) << i;
        EXPECT_EQ(s.lineCount, e.lineCount) << i;
        // A question mark stands for a statement not yet answered.
        EXPECT_EQ(s.answer, '?') << i;
        EXPECT_EQ(utf8(s.text), e.text) << i;
        // An absent explanation is a null pointer, so both sides turn it into an empty string
        // before comparing.
        EXPECT_EQ(s.explanation ? utf8(s.explanation) : "", e.explanation ? e.explanation : "") << i;
    }
    const BankPart& part1 = bank.parts[1];
    EXPECT_EQ(part1.groupCount, 2);
    EXPECT_EQ(part1.groups[0].number, 11);
    // Group 11 was started by a statement and not by a title line, which leaves its title null.
    EXPECT_EQ(part1.groups[0].title, nullptr);
    EXPECT_EQ(part1.groups[1].number, 12);
    EXPECT_EQ(utf8(part1.groups[1].title), "Taajuudet");
    EXPECT_STREQ(part1.identification, "TESTI OSA 1");
    EXPECT_STREQ(part1.version, "1.0");
    // The length is that of the file on disk, end marker included, and the text store is sized
    // from it.
    EXPECT_EQ(part1.fileLength, static_cast<long>(readFileBytes(dir.file("RAMAA")).size()));
    EXPECT_EQ(part1.textStoreSize, static_cast<std::size_t>(part1.fileLength + 4096));
    EXPECT_EQ(bank.parts[2].groups[0].number, 21);
    EXPECT_FALSE(bank.textLost);
}

TEST_F(LoaderTest, SwedishBankUsesSwedishNamesAndLabels) {
    languages.currentLanguage = LanguageSwedish;
    writeFixtureBank(settings, dir, LanguageSwedish);
    recordKeyMoments();
    EXPECT_EQ(load(LanguageSwedish), 3);
    // The heading has 16 characters. In the wide columns that leaves (26 - 16) / 2 = 5 blanks, in
    // the last one (25 - 16) / 2 = 4, hence column 59 and not 60.
    EXPECT_EQ(momentRow(momentAtKey(0), 5), rowWith({{6, "RAPAN TEST DEL 0"}, {33, "RABES TEST DEL 1"},
                                                     {59, "RATRA TEST DEL 2"}}));
    EXPECT_EQ(momentRow(momentAtKey(0), 7),
              rowWith({{1, "Påståendegrupp"}, {17, "Påståenden"}, {28, "Påståendegrupp"}, {44, "Påståenden"},
                       {55, "Påståendegrupp"}, {70, "Påståenden"}}));
    EXPECT_EQ(utf8(bank.statements[0].text), "Nödanropet är MAYDAY.");
}

TEST_F(LoaderTest, MultiLineTextsAreJoinedByCrLf) {
    const std::string longText = "Tämä väite on niin pitkä, että se jatkuu toiselle riville ja vielä "
                                 "kolmannellekin, koska rivin leveys on rajallinen.";
    writePart(0, "ID\r\n01001 + " + longText + "\r\n01001 ! Selitys on\r\nkaksiosainen.\r\n");
    load();
    ASSERT_EQ(bank.statementCount, 1);
    const std::string text = utf8(bank.statements[0].text);
    // Lines break at the last blank that fits: the first has 49 characters and the next word would
    // bring it to 57, while the second fills 54.
    EXPECT_EQ(text, "Tämä väite on niin pitkä, että se jatkuu toiselle\r\n"
                    "riville ja vielä kolmannellekin, koska rivin leveys on\r\nrajallinen.");
    // Line ends in the file do not survive: the two source lines are joined by one blank and
    // wrapped afresh.
    EXPECT_EQ(utf8(bank.statements[0].explanation), "Selitys on kaksiosainen.");
    // Three lines of statement and one of explanation.
    EXPECT_EQ(bank.statements[0].lineCount, 4);
}

TEST_F(LoaderTest, LineCountTakesExplanationAndFollowingTitle) {
    const std::string three = "Selitys, joka on niin pitkä, että se ei mahdu yhdelle riville, "
                              "vaan jatkuu toiselle riville ja siitäkin vielä kolmannelle riville asti.";
    writePart(0, "ID\r\n01001 + Väite\r\n01001 ! " + three + "\r\n02000 * Uusi ryhmä\r\n02001 - Toinen\r\n");
    load();
    ASSERT_EQ(bank.statementCount, 2);
    // One line for the statement, three for its explanation and one for the title of group 2 that
    // comes after it. The second statement has nothing after it and stays at 1.
    EXPECT_EQ(bank.statements[0].lineCount, 1 + 4);
    EXPECT_EQ(bank.statements[1].lineCount, 1);
    expectBankInvariants(bank);
}

TEST_F(LoaderTest, GroupSwitching) {
    writePart(0, "ID\r\n"
                 "03000 * Ensimmäinen otsikko\r\n"
                 "04000 * Toinen otsikko\r\n"  // completes group 3 with no statement
                 "04000 * Sama ryhmä, ohitetaan\r\n"
                 "04001 + a\r\n"
                 "05001 - b\r\n"               // a group started by a statement has no title
                 "04002 + c\r\n");             // a number that comes back starts another group
    recordKeyMoments();
    load();
    const BankPart& part = bank.parts[0];
    // The repeated title line of group 4 opens no group, but group 4 coming back after group 5
    // does, so the numbers are 3, 4, 5, 4.
    ASSERT_EQ(part.groupCount, 4);
    const int numbers[] = {3, 4, 5, 4};
    const int counts[] = {0, 1, 1, 1};
    for (int g = 0; g < 4; ++g) {
        EXPECT_EQ(part.groups[g].number, numbers[g]) << g;
        EXPECT_EQ(part.groups[g].statementCount, counts[g]) << g;
    }
    EXPECT_EQ(utf8(part.groups[0].title), "Ensimmäinen otsikko");
    EXPECT_EQ(utf8(part.groups[1].title), "Toinen otsikko");
    EXPECT_EQ(part.groups[2].title, nullptr);
    expectBankInvariants(bank);
    const KeyMoment& shown = momentAtKey(0);
    // A group that ends without statements shows its count alone, and its title is not drawn.
    EXPECT_EQ(momentRow(shown, 9), rowWith({{3, "0"}}));
    EXPECT_EQ(momentRow(shown, 10), rowWith({{1, "Toinen otsikko"}, {26, "1"}}));
    EXPECT_EQ(momentRow(shown, 11), rowWith({{7, "5"}, {25, "1"}}));
    // The group that came back has no title line of its own, so its number is shown and not the
    // earlier title.
    EXPECT_EQ(momentRow(shown, 12), rowWith({{7, "4"}, {25, "1"}}));
    EXPECT_EQ(momentRow(shown, 14), rowWith({{1, "Yhteensä"}, {26, "3"}}));
}

TEST_F(LoaderTest, RejectedExplanations) {
    // An explanation needs a statement before it that has none yet. The first line here has no
    // statement at all, the second follows a title, and the last is a second explanation, whose
    // continuation line must go with it.
    writePart(0, "ID\r\n"
                 "01001 ! ennen mitään\r\n"
                 "01000 * Otsikko\r\n"
                 "01000 ! otsikon jälkeen\r\n"
                 "01001 + Väite\r\n"
                 "01001 ! Ensimmäinen\r\n"
                 "01001 ! Toinen\r\njatkuu\r\n");
    recordKeyMoments();
    load();
    ASSERT_EQ(bank.statementCount, 1);
    EXPECT_EQ(utf8(bank.statements[0].explanation), "Ensimmäinen");
    // The statement and the explanation it kept; the rejected one adds no lines.
    EXPECT_EQ(bank.statements[0].lineCount, 2);
    const KeyMoment& shown = momentAtKey(0);
    EXPECT_EQ(momentRow(shown, 9), "Seloste hylätty!");
    EXPECT_EQ(momentRow(shown, 10), "Seloste hylätty!");
    // The second explanation is rejected while the group's row waits for its count: the message
    // stands where the cursor is, and the count follows it.
    EXPECT_EQ(momentRow(shown, 11), rowWith({{1, "Otsikko"}, {24, "Selo"}}));
    EXPECT_EQ(momentRow(shown, 12), "ste hylätty!");
    EXPECT_EQ(momentRow(shown, 13), "  1");
    expectBankInvariants(bank);
}

TEST_F(LoaderTest, FileWithOnlyAnIdentificationLine) {
    // The quote separates the identification from the version. There is no line end, so the file
    // stops inside its first line.
    writePart(0, "VAIN TUNNISTE\"2.5");
    recordKeyMoments();
    EXPECT_EQ(load(), 1);
    const BankPart& part = bank.parts[0];
    EXPECT_STREQ(part.identification, "VAIN TUNNISTE");
    EXPECT_STREQ(part.version, "2.5");
    // The end of the file completes a group even when none was started. Its number is -1, and it
    // appears as a lone 0 on the screen.
    ASSERT_EQ(part.groupCount, 1);
    EXPECT_EQ(part.groups[0].number, -1);
    EXPECT_EQ(part.groups[0].statementCount, 0);
    const KeyMoment& shown = momentAtKey(0);
    EXPECT_EQ(momentRow(shown, 9), rowWith({{3, "0"}}));
    EXPECT_EQ(momentRow(shown, 11), rowWith({{1, "Yhteensä"}, {26, "0"}}));
}

TEST_F(LoaderTest, IdentificationLineKeepsItsFirst30Characters) {
    writePart(0, "1234567890123456789012345678901234567890\"VERSIO\r\n01001 + a\r\n");
    // The quote and the version end exactly at the 30th character, 3 + 1 + 26, so here it is the
    // version's own limit of 20 that cuts.
    writePart(1, "OSA\"12345678901234567890123456\r\n11001 + b\r\n");
    load();
    EXPECT_STREQ(bank.parts[0].identification, "123456789012345678901234567890");
    EXPECT_STREQ(bank.parts[0].version, "") << "a quote after the 30th character has no effect";
    EXPECT_STREQ(bank.parts[1].identification, "OSA");
    EXPECT_STREQ(bank.parts[1].version, "12345678901234567890") << "the version keeps its first 20";
}

TEST_F(LoaderTest, MissingPart1) {
    writeFixtureBank(settings, dir);
    ::unlink(dir.file("RAMAA").c_str());
    recordKeyMoments();
    // Only part 0 of the two that count is present, so the result is 1.
    EXPECT_EQ(load(), 1);
    EXPECT_EQ(momentRow(momentAtKey(0), 5), rowWith({{5, "RASOS TESTI OSA 0"}, {28, "Tiedosto 'RAMAA' on"},
                                                     {59, "RALII TESTI OSA 2"}}));
    EXPECT_EQ(momentRow(momentAtKey(0), 6), rowWith({{28, "kateissa"}}));  // broken at a blank
    // A missing part gets neither labels nor footer, and the columns beside it are drawn as usual.
    EXPECT_EQ(momentRow(momentAtKey(0), 7), rowWith({{1, "Väiteryhmä"}, {18, "Väitteitä"}, {55, "Väiteryhmä"},
                                                     {71, "Väitteitä"}}));
    EXPECT_EQ(bank.parts[1].fileLength, -1);
    EXPECT_EQ(bank.parts[1].groupCount, 0);
    EXPECT_EQ(bank.statementCount, 3);
    expectBankInvariants(bank);
}

TEST_F(LoaderTest, ResultCountsParts0And1Only) {
    struct Case {
        bool part0, part1, part2;
        int result;
    };
    // Part 0 adds 1 to the result and part 1 adds 2. Part 2 adds nothing, so a bank with part 2
    // alone gives 0.
    const Case cases[] = {{true, true, true, 3}, {true, false, true, 1}, {false, true, false, 2},
                          {false, false, true, 0}, {false, false, false, 0}};
    for (const Case& c : cases) {
        // Files from the case before are removed, so that a part is there only if this case writes
        // it.
        for (int p = 0; p < 3; ++p) ::unlink(dir.file(partFileName(p, LanguageFinnish)).c_str());
        if (c.part0) writePart(0, fixturePartContent(0));
        if (c.part1) writePart(1, fixturePartContent(1));
        if (c.part2) writePart(2, fixturePartContent(2));
        resetConsole();
        EXPECT_EQ(load(), c.result) << c.part0 << c.part1 << c.part2;
        // The result does not tell whether part 2 was loaded, so its length is checked.
        EXPECT_EQ(bank.parts[2].fileLength > 0, c.part2);
    }
}

TEST_F(LoaderTest, EscOnTheFinishedScreenGivesMinus27) {
    writeFixtureBank(settings, dir);
    scriptKeys("\x1b");
    // Esc at the final wait has its own result, different from the one for a load broken off
    // midway, because here the bank is complete.
    EXPECT_EQ(loadBank(bank, settings, LanguageFinnish, settings.lineWidth, languages.currentLanguage), loadScreenEscaped);
    EXPECT_EQ(bank.statementCount, 6) << "the bank stays loaded";
}

TEST_F(LoaderTest, TypedAheadEscAbandonsTheLoad) {
    writeFixtureBank(settings, dir);
    // The second argument makes the key count as typed ahead, so the loader finds it while it
    // reads and not at the final wait.
    scriptKey(27, true);
    recordKeyMoments();
    // Taken before the load, as the count afterwards must be the same.
    const int descriptors = openDescriptorCount();
    EXPECT_EQ(loadBank(bank, settings, LanguageFinnish, settings.lineWidth, languages.currentLanguage), loadAbandoned);
    EXPECT_EQ(g_script.tones, 1);
    EXPECT_EQ(g_script.pauses, std::vector<int>{2000});
    EXPECT_TRUE(screenHas("Väittämien luku")) << screenText();
    EXPECT_EQ(openDescriptorCount(), descriptors) << "the data file is closed";
    EXPECT_EQ(bank.parts[1].fileLength, -1);
    EXPECT_EQ(bank.parts[2].fileLength, -1);
    EXPECT_EQ(bank.statementCount, 0) << "Esc is seen at the first display line";
    // A file is made read-only once it has been read to its end, so the attribute shows how far
    // the load came.
    EXPECT_EQ(fileAttributes(dir.file("RASOS")) & attrReadOnly, 0) << "not read to its end";
}

// The bank being loaded, for the console edge's key look, which takes no context.
const StatementBank* loading = nullptr;
// Reports a waiting key from the moment part 1 has a length. The second condition turns it off
// when the script is used up, so the loader is not told of a key that nobody can deliver.
bool part1Started() { return loading->parts[1].fileLength != -1 && g_script.next < g_script.keys.size(); }

TEST_F(LoaderTest, EscDuringPart1LeavesPart2Released) {
    writeFixtureBank(settings, dir);
    scriptKey(27, true);
    // Must be set before the hook is installed and the load begins, since part1Started follows
    // this pointer.
    loading = &bank;
    g_consoleEdge.keyWaiting = part1Started;  // the Esc is typed once part 1 is being read
    EXPECT_EQ(loadBank(bank, settings, LanguageFinnish, settings.lineWidth, languages.currentLanguage), loadAbandoned);
    EXPECT_EQ(bank.parts[0].groupCount, 1);
    EXPECT_EQ(bank.parts[1].groupCount, 0) << "the group in progress is not completed";
    EXPECT_EQ(bank.parts[2].fileLength, -1);
    // The two statements of part 0, which was complete, remain. Nothing from part 1 is counted.
    EXPECT_EQ(bank.statementCount, 2);
    // The message stands in part 1's column and is one character too long for it: 27 fit and the
    // exclamation mark moves to the next row.
    EXPECT_EQ(screenRowTrimmed(10), rowWith({{1, std::string(26, '-')}, {28, "Väittämien luku keskeytetty"}}));
    EXPECT_EQ(screenRowTrimmed(11), rowWith({{1, "Yhteensä"}, {26, "2"}, {28, "!"}}));
}

TEST_F(LoaderTest, OtherKeysTypedAheadAreDiscarded) {
    writeFixtureBank(settings, dir);
    scriptKeys("xy", true);
    // Enter is not typed ahead, so it is left for the final wait and the load runs to its end.
    scriptKeys("\r");
    EXPECT_EQ(loadBank(bank, settings, LanguageFinnish, settings.lineWidth, languages.currentLanguage), loadFinished(true, true));
    EXPECT_EQ(bank.statementCount, 6);
}

TEST_F(LoaderTest, NotOfficialFileEndsTheProgramWithStatus3) {
    writeFixtureBank(settings, dir);
    // The plain bytes are written without the seal, over the good file the fixture bank has just
    // put there.
    writeFileBytes(dir.file("RAMAA"), toCp437(fixturePartContent(1)));  // no end marker
    // The program ends inside loadBank, so runUntilEnd returns the exit status 3 and not -1.
    EXPECT_EQ(runUntilEnd([&] { loadBank(bank, settings, LanguageFinnish, settings.lineWidth, languages.currentLanguage); }), 3);
    EXPECT_TRUE(screenHas("Tiedosto 'RAMAA' ei")) << screenText();
    EXPECT_EQ(g_script.endReport,
              "kmoduli: Tiedosto 'RAMAA' ei ole virallinen.\nkmoduli: Hanki uusi Vartolasta!\n"
              "kmoduli: RAMAA: lopetusmerkki 0x1A puuttuu\nkmoduli: Lisätietoja: kmoduli-data check " +
                  dir.file("RAMAA") + "\n");
}

// A FIFO (which would wait for a writer), a directory or a device in a data file's place is
// passed over like a missing file, at once.
TEST_F(LoaderTest, DataFileThatIsNotARegularFileIsMissing) {
    const std::string ramaa = dir.file("RAMAA");
    // Each entry puts one kind of object at the path of part 1 and returns 0 when that worked.
    const std::vector<std::pair<const char*, std::function<int()>>> cases = {
        {"fifo", [&] { return ::mkfifo(ramaa.c_str(), 0644); }},
        {"directory", [&] { return ::mkdir(ramaa.c_str(), 0755); }},
        {"device", [&] { return ::symlink("/dev/zero", ramaa.c_str()); }},
    };
    recordKeyMoments();
    for (const auto& [kind, make] : cases) {
        SCOPED_TRACE(kind);
        resetConsole();
        releaseBank(bank);
        // The files of the round before are removed and written again, so each kind starts from
        // the same bank.
        for (const char* name : {"RASOS", "RAMAA", "RALII"}) ::unlink(dir.file(name).c_str());
        writeFixtureBank(settings, dir);
        ::unlink(ramaa.c_str());
        // If the object could not be made, the path would be empty and the test would only repeat
        // the missing-file case.
        ASSERT_EQ(make(), 0);
        // Recording goes on through all rounds, so the number of moments so far is the index of
        // this round's first one.
        const std::size_t loadScreen = keyMoments().size();
        ::alarm(20);  // a load that waits on the FIFO ends the test binary
        EXPECT_EQ(load(), 1);
        ::alarm(0);
        EXPECT_EQ(momentRow(momentAtKey(loadScreen), 5),
                  rowWith({{5, "RASOS TESTI OSA 0"}, {28, "Tiedosto 'RAMAA' on"},
                           {59, "RALII TESTI OSA 2"}}));
        EXPECT_EQ(bank.parts[1].groupCount, 0);
        ::rmdir(ramaa.c_str());
        ::unlink(ramaa.c_str());
    }
}

TEST_F(LoaderTest, LoadedFilesBecomeReadOnly) {
    writeFixtureBank(settings, dir);
    load();
    // Reading a file to its end sets the attribute, and it holds for each of the three parts.
    for (int p = 0; p < 3; ++p)
        EXPECT_EQ(fileAttributes(dir.file(partFileName(p, LanguageFinnish))) & attrReadOnly, attrReadOnly) << p;
}

TEST_F(LoaderTest, ReloadInTheOtherLanguageAndBackGivesTheSameBank) {
    // The two languages use different file names, so both banks can lie in the same directory.
    writeFixtureBank(settings, dir, LanguageFinnish);
    writeFixtureBank(settings, dir, LanguageSwedish);
    load(LanguageFinnish);
    std::vector<std::string> before;
    // The texts are copied into strings, because the next load replaces the stores that the
    // statements point into.
    for (int i = 0; i < bank.statementCount; ++i) before.push_back(utf8(bank.statements[i].text));
    load(LanguageSwedish);
    EXPECT_EQ(utf8(bank.statements[0].text), "Nödanropet är MAYDAY.");
    load(LanguageFinnish);
    std::vector<std::string> after;
    for (int i = 0; i < bank.statementCount; ++i) after.push_back(utf8(bank.statements[i].text));
    // Equal texts in equal order show that nothing of the Swedish bank is left over.
    EXPECT_EQ(after, before);
    expectBankInvariants(bank);
}

}  // namespace
