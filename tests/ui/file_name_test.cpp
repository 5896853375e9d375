// SPDX-License-Identifier: MIT
// askFileName: device names, extension rules, wildcards, and the guard of existing files.
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/file_names.h"
#include "support/test_support.h"
#include "text/cp437.h"
#include "ui/prompts.h"

namespace {

class AskFileNameTest : public ConsoleTest {
protected:
    TempDir dir;
    char name[66] = "UNCHANGED";
    void SetUp() override {
        ConsoleTest::SetUp();
        languages.currentLanguage = LanguageFinnish;
    }
    std::string path;
    Destination ask(bool forWriting) {
        return askFileName(language, "kokeen", " tiedosto", name, forWriting, path);
    }
};

struct AcceptedCase {
    const char* typed;
    bool forWriting;
    Destination target;
    const char* stored;
};

TEST_F(AskFileNameTest, AcceptedNamesAndTheirTargets) {
    const std::string longName(65, 'n');
    const std::string longUpper(65, 'N');
    const std::vector<AcceptedCase> cases = {
        {"koe.txt", true, Destination::File, "KOE.TXT"},
        {"NAME.", true, Destination::File, "NAME."},
        {"name", false, Destination::File, "NAME"},
        {"lpt1", true, Destination::Port, "LPT1"},
        {"Lpt2", true, Destination::Port, "LPT2"},
        {"com1", true, Destination::Port, "COM1"},
        {"COM2", true, Destination::Port, "COM2"},
        {"prn", true, Destination::Printer, "PRN"},
        {"con", true, Destination::Console, "CON"},
        {"LPT1.TXT", true, Destination::File, "LPT1.TXT"},
        {"prn.lst", false, Destination::File, "PRN.LST"},
        {"a.bex", true, Destination::File, "A.BEX"},
        {"x.ex", true, Destination::File, "X.EX"},
        {".txt", true, Destination::File, ".TXT"},
        {"lpt3", true, Destination::File, "LPT3"},
        {longName.c_str(), true, Destination::File, longUpper.c_str()},
    };
    for (const AcceptedCase& c : cases) {
        SCOPED_TRACE(c.typed);
        resetCommonState();
        languages.currentLanguage = LanguageFinnish;
        scriptKeys(c.typed);
        scriptKeys("\r");
        EXPECT_EQ(ask(c.forWriting), c.target);
        EXPECT_STREQ(name, c.stored);
        EXPECT_EQ(g_script.tones, 0);
        // The prompt takes 23 columns; a longer name runs on to the next row.
        const std::string echo = std::string("Nimeä kokeen tiedosto: ") + c.typed;
        const std::string shown = screenRow(1) + screenRowTrimmed(2);
        EXPECT_EQ(std::strlen(c.typed) > 57 ? shown : screenRowTrimmed(1), echo);
        EXPECT_EQ(whereY(), std::strlen(c.typed) > 57 ? 3 : 2);
    }
}

TEST_F(AskFileNameTest, InvalidNamesAreReportedAndAskedAgain) {
    const std::vector<const char*> invalid = {
        "test.exe", "x.com", "y.Bat", "NAME.TEXT", "A.B.TXT", "nam?.txt", "*.txt", "koe*",
        "???", "a.b.", "LPT1.COM",
    };
    for (Language language : allLanguages) {
        for (const char* typed : invalid) {
            SCOPED_TRACE(std::string(typed) + " language " + std::to_string(languageNumber(language)));
            resetCommonState();
            languages.currentLanguage = language;
            std::strcpy(name, "UNCHANGED");
            scriptKeys(typed);
            scriptKeys("\r\x1b");
            EXPECT_EQ(ask(true), Destination::Cancelled);
            EXPECT_STREQ(name, "UNCHANGED");
            EXPECT_EQ(g_script.tones, 1);
            EXPECT_EQ(screenRowTrimmed(2), language == LanguageFinnish ? "Kelvoton tiedoston nimi" : "Invalid filnamn");
            const char* lead = language == LanguageFinnish ? "Nimeä kokeen tiedosto: " : "Ge filnamn för kokeen tiedosto: ";
            EXPECT_EQ(screenRowTrimmed(3), std::string(lead) + "ESC");
        }
    }
}

TEST_F(AskFileNameTest, EmptyLineOrEscCancelsAndLeavesTheNameAlone) {
    for (const char* typed : {"\r", "\x1b", "abc\x1b"}) {
        SCOPED_TRACE(typed);
        resetCommonState();
        scriptKeys(typed);
        EXPECT_EQ(ask(true), Destination::Cancelled);
        EXPECT_STREQ(name, "UNCHANGED");
        EXPECT_EQ(g_script.tones, 0);
        EXPECT_EQ(whereY(), 2);
    }
}

TEST_F(AskFileNameTest, DevicesAreRefusedWhenNotWritingWithOnlyABeep) {
    for (const char* typed : {"PRN", "lpt1", "con"}) {
        SCOPED_TRACE(typed);
        resetCommonState();
        scriptKeys(typed);
        scriptKeys("\rkoe.txt\r");
        EXPECT_EQ(ask(false), Destination::File);
        EXPECT_STREQ(name, "KOE.TXT");
        EXPECT_EQ(g_script.tones, 1);
        EXPECT_EQ(screenRowTrimmed(1), std::string("Nimeä kokeen tiedosto: ") + typed);
        EXPECT_EQ(screenRowTrimmed(2), "Nimeä kokeen tiedosto: koe.txt");
    }
}

TEST_F(AskFileNameTest, ExistingFileIsNotLookedAtWhenReading) {
    writeFileBytes("OLD.TXT", "x");
    ::chmod("OLD.TXT", 0444);
    scriptKeys("old.txt\r");
    EXPECT_EQ(ask(false), Destination::File);
    EXPECT_STREQ(name, "OLD.TXT");
    EXPECT_EQ(screenRowTrimmed(2), "");
}

TEST_F(AskFileNameTest, ExistingReadOnlyFileIsRefused) {
    writeFileBytes("OLD.TXT", "x");
    ::chmod("OLD.TXT", 0444);
    for (Language language : allLanguages) {
        SCOPED_TRACE(language);
        resetCommonState();
        languages.currentLanguage = language;
        scriptKeys("old.txt\r\x1b");
        EXPECT_EQ(ask(true), Destination::Cancelled);
        EXPECT_EQ(g_script.tones, 1);
        const std::string exists = language == LanguageFinnish ? "Tiedosto löytyy ennestään." : "Filen finns redan.";
        const std::string guarded =
            language == LanguageFinnish ? "Tiedosto on kirjoitussuojattu" : "Filen är skyddad mot skrivet";
        EXPECT_EQ(screenRowTrimmed(2), exists + " " + guarded);
        const int messageStart = language == LanguageFinnish ? 28 : 20;  // behind the file-exists text and a space
        EXPECT_EQ(attrAt(messageStart - 1, 2), 0x07);
        EXPECT_EQ(attrAt(messageStart, 2), 0x0D);
        EXPECT_EQ(attrAt(messageStart + 27, 2), 0x0D);
        EXPECT_EQ(textAttr(), 0x07);
        EXPECT_EQ(whereY(), 4);  // the question was asked again on row 3
    }
}

struct OverwriteCase {
    Language language;
    const char* answers;  // keys after the name
    Destination result;
    const char* question;
};

TEST_F(AskFileNameTest, ExistingWritableFileNeedsYes) {
    writeFileBytes("OLD.TXT", "x");
    const std::vector<OverwriteCase> cases = {
        {LanguageFinnish, "k", Destination::File, "Tiedosto löytyy ennestään. Kirjoitanko päälle? K/E  K"},
        {LanguageFinnish, "e\x1b", Destination::Cancelled, "Tiedosto löytyy ennestään. Kirjoitanko päälle? K/E  E"},
        {LanguageFinnish, "\x1b\x1b", Destination::Cancelled, "Tiedosto löytyy ennestään. Kirjoitanko päälle? K/E  ESC"},
        {LanguageSwedish, "j", Destination::File, "Filen finns redan. Skall jag skriva över? J/N  J"},
        {LanguageSwedish, "n\x1b", Destination::Cancelled, "Filen finns redan. Skall jag skriva över? J/N  N"},
    };
    for (const OverwriteCase& c : cases) {
        SCOPED_TRACE(std::to_string(languageNumber(c.language)) + " " + c.answers);
        resetCommonState();
        languages.currentLanguage = c.language;
        std::strcpy(name, "UNCHANGED");
        scriptKeys("old.txt\r");
        scriptKeys(c.answers);
        EXPECT_EQ(ask(true), c.result);
        EXPECT_EQ(screenRowTrimmed(2), c.question);
        EXPECT_EQ(keysLeft(), 0u);
        if (c.result == Destination::File) {
            EXPECT_STREQ(name, "OLD.TXT");
            EXPECT_EQ(g_script.tones, 0);
        } else {
            EXPECT_STREQ(name, "UNCHANGED");
            EXPECT_EQ(g_script.tones, 1);
        }
    }
}

// A symbolic link at the name is a file that exists, whether it leads anywhere or not.
TEST_F(AskFileNameTest, SymbolicLinkAtTheNameNeedsYes) {
    writeFileBytes("TARGET.TXT", "x");
    ASSERT_EQ(::symlink("TARGET.TXT", "LINK.TXT"), 0);
    ASSERT_EQ(::symlink("NOWHERE.TXT", "DANGLING.TXT"), 0);
    for (const char* typed : {"link.txt\r", "dangling.txt\r"}) {
        SCOPED_TRACE(typed);
        resetCommonState();
        languages.currentLanguage = LanguageFinnish;
        std::strcpy(name, "UNCHANGED");
        scriptKeys(typed);
        scriptKeys("e\x1b");
        EXPECT_EQ(ask(true), Destination::Cancelled);
        EXPECT_EQ(screenRowTrimmed(2), "Tiedosto löytyy ennestään. Kirjoitanko päälle? K/E  E");
        EXPECT_STREQ(name, "UNCHANGED");
    }
}

TEST_F(AskFileNameTest, DirectoryOfThatNameIsNotAFile) {
    ::mkdir("SUB.DIR", 0755);
    scriptKeys("sub.dir\r");
    EXPECT_EQ(ask(true), Destination::File);
    EXPECT_STREQ(name, "SUB.DIR");
}

TEST_F(AskFileNameTest, NameIsCappedAtSixtyFiveCharacters) {
    scriptKeys(std::string(66, 'a'));
    scriptKeys("\r");
    EXPECT_EQ(ask(true), Destination::File);
    EXPECT_EQ(std::string(name), std::string(65, 'A'));
    EXPECT_EQ(g_script.tones, 1);
}

}  // namespace

// ----- names on a case-sensitive file system -----

struct DiskNameCase {
    std::string typed;  // UTF-8 as the user types it
    bool forWriting;
    std::string shown;  // UTF-8 of the name given back for the screens
    std::string path;   // the name for the disk (UTF-8)
};

class DiskNameTest : public AskFileNameTest {
protected:
    void SetUp() override {
        AskFileNameTest::SetUp();
        ::mkdir("Out", 0755);
        ::mkdir("kansio.d", 0755);
        writeFileBytes("Out/koe.txt", "x");
        writeFileBytes("vanha.txt", "x");
        writeFileBytes("Tenttiä.txt", "x");
    }
    // Types the name; an existing file gets a yes to the overwrite question.
    Destination askWithYes(const std::string& typed, bool forWriting) {
        resetCommonState();
        languages.currentLanguage = LanguageFinnish;
        std::strcpy(name, "UNCHANGED");
        path = "UNCHANGED";
        scriptKeys(typed);
        scriptKeys("\rk");
        return ask(forWriting);
    }
};

TEST_F(DiskNameTest, DirectoryAsTypedNameUpperCasedExistingFileAsOnDisk) {
    const std::string here = dir.path;
    const std::string absolute = here + "/Out/koe.TXT";
    const std::vector<DiskNameCase> cases = {
        // Writing: an existing file whatever its case, else a new upper-cased name.
        {"lower.txt", true, "LOWER.TXT", "LOWER.TXT"},
        {"VANHA.TXT", true, "VANHA.TXT", "vanha.txt"},
        {"Vanha.Txt", true, "VANHA.TXT", "vanha.txt"},
        {"Out/koe.txt", true, "Out/KOE.TXT", "Out/koe.txt"},
        {"Out/KOE.TXT", true, "Out/KOE.TXT", "Out/koe.txt"},
        {"Out/uusi.txt", true, "Out/UUSI.TXT", "Out/UUSI.TXT"},
        {"out/koe.txt", true, "out/KOE.TXT", "out/KOE.TXT"},  // another directory
        {absolute, true, here + "/Out/KOE.TXT", here + "/Out/koe.txt"},
        {"kansio.d/koe.txt", true, "kansio.d/KOE.TXT", "kansio.d/KOE.TXT"},
        {"./koe", true, "./KOE", "./KOE"},
        {"../x.lst", true, "../X.LST", "../X.LST"},
        // Letters outside ASCII: shown as typed, on the disk in UTF-8.
        {"TENTTIÄ.TXT", true, "TENTTIÄ.TXT", "Tenttiä.txt"},
        {"tenttiä.txt", true, "TENTTIä.TXT", "Tenttiä.txt"},
        {"yö.txt", true, "Yö.TXT", "Yö.TXT"},
        // Reading: the name as typed, for the search in the data locations.
        {"viite.txt", false, "VIITE.TXT", "viite.txt"},
        {"Out/Viite.txt", false, "Out/VIITE.TXT", "Out/Viite.txt"},
        {"yö.txt", false, "Yö.TXT", "yö.txt"},
        // A device is named without a directory.
        {"prn", true, "PRN", "PRN"},
        {"Out/prn", true, "Out/PRN", "Out/PRN"},
        {"./lpt1", false, "./LPT1", "./lpt1"},
    };
    for (const DiskNameCase& c : cases) {
        SCOPED_TRACE(c.typed + (c.forWriting ? " writing" : " reading"));
        const Destination target = askWithYes(c.typed, c.forWriting);
        EXPECT_EQ(target, c.shown == "PRN" ? Destination::Printer : Destination::File);
        EXPECT_EQ(cp437ToUtf8(name), c.shown);
        EXPECT_EQ(path, c.path);
        EXPECT_EQ(g_script.tones, 0);
        // The overwrite question is asked exactly when the name found an existing file.
        const bool exists = c.forWriting && ::access(c.path.c_str(), F_OK) == 0 && target == Destination::File;
        EXPECT_EQ(screenRowTrimmed(2).find("Kirjoitanko päälle?") != std::string::npos, exists);
        EXPECT_EQ(keysLeft(), exists ? 0u : 1u);
    }
}

struct SpecialCase {
    const char* made;   // the FIFO made in the directory
    const char* typed;
};

// A FIFO (or a device) is found whatever the case of its name, as a file is, and written as it
// stands: no file of the upper-cased name appears beside it, and no overwrite question is asked.
TEST_F(DiskNameTest, AFifoIsFoundWhateverTheCaseOfItsName) {
    const SpecialCase cases[] = {
        {"paperi", "paperi"},
        {"paperi", "PAPERI"},
        {"Kaavain", "kaavain"},
        {"Out/putki", "Out/Putki"},
    };
    for (const SpecialCase& c : cases) {
        SCOPED_TRACE(c.typed);
        ASSERT_EQ(::mkfifo(c.made, 0600), 0) << c.made;
        EXPECT_EQ(askWithYes(c.typed, true), Destination::File);
        EXPECT_EQ(path, c.made);
        EXPECT_EQ(g_script.tones, 0);
        EXPECT_EQ(screenRowTrimmed(2), "");  // no question
        EXPECT_EQ(keysLeft(), 1u);
        const std::string upper = asciiUpperCased(c.typed);
        if (upper != c.made) EXPECT_NE(::access(upper.c_str(), F_OK), 0) << upper;
        ::unlink(c.made);
    }
    // A device likewise: /dev/null in capitals is /dev/null.
    EXPECT_EQ(askWithYes("/dev/NULL", true), Destination::File);
    EXPECT_EQ(path, "/dev/null");
}

TEST_F(DiskNameTest, NoNewFileIsMadeInTheDeviceFolder) {
    for (Language language : allLanguages) {
        SCOPED_TRACE(languageNumber(language));
        resetCommonState();
        languages.currentLanguage = language;
        scriptKeys("/dev/kmoduli-ei-laite\r\x1b");
        EXPECT_EQ(ask(true), Destination::Cancelled);
        EXPECT_EQ(screenRowTrimmed(2), language == LanguageFinnish ? "Laitetta ei ole: /dev/kmoduli-ei-laite"
                                                     : "Enheten finns inte: /dev/kmoduli-ei-laite");
        EXPECT_EQ(g_script.tones, 1);
        EXPECT_NE(::access("/dev/KMODULI-EI-LAITE", F_OK), 0);
    }
}

TEST_F(DiskNameTest, RulesJudgeTheNameBehindTheDirectory) {
    for (const char* typed : {"kansio.d/x.exe", "Out/a.b.txt", "Out/koe.text", "a*/koe.txt",
                              "O?t/koe.txt"}) {
        SCOPED_TRACE(typed);
        resetCommonState();
        languages.currentLanguage = LanguageFinnish;
        scriptKeys(typed);
        scriptKeys("\r\x1b");
        EXPECT_EQ(ask(true), Destination::Cancelled);
        EXPECT_EQ(screenRowTrimmed(2), "Kelvoton tiedoston nimi");
        EXPECT_EQ(g_script.tones, 1);
    }
}

TEST_F(DiskNameTest, ReadOnlyFileFoundInAnotherCaseIsRefused) {
    ::chmod("vanha.txt", 0444);
    scriptKeys("VANHA.TXT\r\x1b");
    EXPECT_EQ(ask(true), Destination::Cancelled);
    EXPECT_EQ(screenRowTrimmed(2), "Tiedosto löytyy ennestään. Tiedosto on kirjoitussuojattu");
    EXPECT_EQ(g_script.tones, 1);
    EXPECT_FALSE(std::ifstream("VANHA.TXT").good());
}

TEST_F(DiskNameTest, TwoFilesThatFitAreNamedAndTheNameIsAskedAgain) {
    writeFileBytes("Kaksi.txt", "x");
    writeFileBytes("kaksi.TXT", "x");
    for (Language language : allLanguages) {
        SCOPED_TRACE(language);
        resetCommonState();
        languages.currentLanguage = language;
        std::strcpy(name, "UNCHANGED");
        scriptKeys("kaksi.txt\ruusi.txt\r");
        EXPECT_EQ(ask(true), Destination::File);
        EXPECT_EQ(screenRowTrimmed(2), language == LanguageFinnish
                                           ? "Nimeä vastaa kaksi tiedostoa: 'Kaksi.txt' ja 'kaksi.TXT'"
                                           : "Två filer motsvarar namnet: 'Kaksi.txt' och 'kaksi.TXT'");
        EXPECT_EQ(attrAt(1, 2), 0x0D);
        EXPECT_EQ(textAttr(), 0x07);
        EXPECT_EQ(g_script.tones, 1);
        EXPECT_STREQ(name, "UUSI.TXT");
        EXPECT_EQ(path, "UUSI.TXT");
    }
    // The name in upper case among them, typed as it is or not, is a clash all the same.
    writeFileBytes("KAKSI.TXT", "x");
    for (const char* typed : {"kaksi.txt\ruusi.txt\r", "KAKSI.TXT\ruusi.txt\r"}) {
        SCOPED_TRACE(typed);
        resetCommonState();
        scriptKeys(typed);
        EXPECT_EQ(ask(true), Destination::File);
        EXPECT_EQ(screenRowTrimmed(2), "Nimeä vastaa kaksi tiedostoa: 'KAKSI.TXT' ja 'Kaksi.txt'");
        EXPECT_EQ(path, "UUSI.TXT");
    }
}

TEST_F(DiskNameTest, NameOfOnlyBlanksCancelsLikeAnEmptyOne) {
    const std::vector<std::string> blanks = {" \r", "   \r", std::string(65, ' ') + "\r"};
    for (const std::string& typed : blanks) {
        SCOPED_TRACE(typed.size());
        resetCommonState();
        std::strcpy(name, "UNCHANGED");
        scriptKeys(typed);
        for (bool forWriting : {true, false}) {
            if (!forWriting) scriptKeys(typed);
            EXPECT_EQ(ask(forWriting), Destination::Cancelled);
            EXPECT_STREQ(name, "UNCHANGED");
        }
        EXPECT_EQ(g_script.tones, 0);
        // Asked once for writing and once for reading, with nothing between.
        const std::string screen = screenText();
        const std::string lead = "Nimeä kokeen tiedosto:";
        const std::size_t second = screen.find(lead, screen.find(lead) + 1);
        ASSERT_NE(second, std::string::npos);
        EXPECT_EQ(screen.find(lead, second + 1), std::string::npos);
        EXPECT_EQ(screen.find_first_not_of(" \n", screen.find(lead) + lead.size()), second);
    }
    // Blanks inside a name are part of it.
    resetCommonState();
    scriptKeys(" a b\r");
    EXPECT_EQ(ask(true), Destination::File);
    EXPECT_STREQ(name, " A B");
}
