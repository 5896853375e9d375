// SPDX-License-Identifier: MIT
// The loader's report of its decisions, each with its source line; the reader taking bytes in
// memory through its open hook; a bank file that is there but cannot be read; the load screen of
// the other language; and which files get the read-only mark.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "bank/bank.h"
#include "bank/load_report.h"
#include "bank/load_screen.h"
#include "bank_fixture.h"

namespace {

// Decisions as the tests compare them: what, and on which line.
struct Told {
    // Kind of decision plus its number or sign, such as "statement 1+".
    std::string what;
    // Stays 0 for decisions that are told without a line.
    int line;
    bool operator==(const Told&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Told& t) { return out << "{" << t.what << ", " << t.line << "}"; }

// The sink comes back as a bare pointer; the cast holds because recordingReport stores the address
// of such a vector.
std::vector<Told>& toldOf(void* sink) { return *static_cast<std::vector<Told>*>(sink); }
void tell(void* sink, std::string what, int line) { toldOf(sink).push_back(Told{std::move(what), line}); }

// A sink that writes down every decision; the screen's calls and the waits keep their defaults.
LoadReport recordingReport(std::vector<Told>& told) {
    LoadReport r;
    // The report keeps just the address, so the vector has to outlive the load.
    r.sink = &told;
    r.fileMissing = [](void* s, int part, const char*) { tell(s, "missing " + std::to_string(part), 0); };
    r.fileUnreadable = [](void* s, int part, const char*, const char*) {
        tell(s, "unreadable " + std::to_string(part), 0);
    };
    // This call is given no line; the identification stands on the first one, hence the 1.
    r.fileOpened = [](void* s, int, const char*, const BankPart& p) { tell(s, std::string("opened ") + p.identification, 1); };
    r.groupBegun = [](void* s, int number, int line) { tell(s, "group " + std::to_string(number), line); };
    r.groupDone = [](void* s, const StatementGroup& g) { tell(s, "done " + std::to_string(g.statementCount), 0); };
    r.titleTaken = [](void* s, int, int line) { tell(s, "title", line); };
    r.titleIgnored = [](void* s, int, int line) { tell(s, "title ignored", line); };
    r.statementTaken = [](void* s, const Statement& st, int line) {
        tell(s, std::string("statement ") + std::to_string(st.number) + st.sign, line);
    };
    r.explanationTaken = [](void* s, int line) { tell(s, "explanation", line); };
    r.explanationRejected = [](void* s, int line) { tell(s, "explanation rejected", line); };
    // Counts the characters that remain of the cut line, not those lost.
    r.lineCut = [](void* s, const char* text, int line) { tell(s, "cut " + std::to_string(std::strlen(text)), line); };
    r.groupsFull = [](void* s, int line) { tell(s, "groups full", line); };
    r.limitReached = [](void* s, int line) { tell(s, "limit", line); };
    r.storeFull = [](void* s, int line, bool atHead) { tell(s, atHead ? "store full at head" : "store full", line); };
    r.partDone = [](void* s, int part, int total) {
        tell(s, "footer of " + std::to_string(part) + ": " + std::to_string(total), 0);
    };
    return r;
}

// Named files in memory for the reader's open hook.
struct Held {
    std::vector<std::pair<std::string, std::string>> files;
    // Names must match exactly. The bytes are handed out as a view into files, so the strings must
    // not change or go while the reader uses them; false makes the file count as missing.
    static bool open(void* holder, const std::string& name, std::string_view& bytes) {
        for (const auto& [n, b] : static_cast<Held*>(holder)->files)
            if (n == name) {
                bytes = b;
                return true;
            }
        return false;
    }
    // The hook keeps a pointer to this object, which therefore must stay where it is for as long
    // as files are opened through it.
    void install() { g_dataFileOpenEdge = DataFileOpenHook{open, this}; }
};

class LoadReportTest : public BankTest {};

TEST_F(LoadReportTest, EveryDecisionIsToldWithItsSourceLine) {
    Held held;
    held.files = {{"RASOS", sealDataContent(toCp437("TESTI\"1\n"                  // 1
                                                     "01000 * Otsikko\n"           // 2
                                                     "01001 + yksi\n"              // 3
                                                     "01001 ! selitys\n"           // 4
                                                     "01001 ! toinen selitys\n"    // 5
                                                     "01000 * myöhäinen otsikko\n" // 6
                                                     "\n"                          // 7
                                                     "02002 - kaksi\n"             // 8
                                                     "  jatkuu\n"                  // 9
                                                     "02003 + " + std::string(230, 'x') + "\n"))}};  // 10
    held.install();
    std::vector<Told> told;
    EXPECT_EQ(loadBank(bank, settings, LanguageFinnish, settings.lineWidth, recordingReport(told)), loadFinished(true, false));
    const std::vector<Told> expected = {
        {"opened TESTI", 1},
        {"group 1", 2}, {"title", 2}, {"statement 1+", 3}, {"explanation", 4},
        {"explanation rejected", 5}, {"title ignored", 6},
        {"cut 192", 10},  // read ahead to end the item before it; the 200 less the head
        {"done 1", 0}, {"group 2", 8}, {"statement 2-", 8},
        {"statement 3+", 10},
        {"done 2", 0}, {"footer of 0: 3", 0},
        {"missing 1", 0}, {"missing 2", 0},
    };
    EXPECT_EQ(told, expected);
    EXPECT_TRUE(bank.textLost) << "the cut line lost text";
    EXPECT_EQ(screenText().find("Ylipitkä"), std::string::npos) << "a sink of its own draws nothing";
}

TEST_F(LoadReportTest, LimitsAreToldWhereTheyStopTheFile) {
    std::string ten = "ID\n";
    for (int g = 1; g <= 10; ++g) ten += (g < 10 ? "0" : "") + std::to_string(g) + "001 + v\n";
    std::string many = "ID\n";
    char head[32];
    for (int n = 0; n <= maxStatements; ++n) {
        std::snprintf(head, sizeof head, "%02d%03d + v\n", 1 + n / 1000, n % 1000);
        many += head;
    }
    // Words of 31 letters each take a display line of their own: the texts outgrow the store.
    std::string full = "ID\n";
    for (int s = 0; s < 100; ++s) {
        std::snprintf(head, sizeof head, "01%03d + alku\n", s);
        full += head;
        for (int k = 0; k < 20; ++k) {
            // Six words and five blanks make 191 characters, short of the 200 where a source line
            // is cut, so the limit met is the store's alone. Two words with a blank need 63
            // columns, one more than the default width of 62.
            for (int w = 0; w < 6; ++w) full += (w ? " " : "") + std::string(31, 'x');
            full += "\n";
        }
    }
    struct Case {
        const char* name;
        std::string content;
        std::string what;  // the decision that drops the rest of the file
        int line;          // its line; 0: an item's head somewhere in the file
    } const cases[] = {
        {"a 10th group", ten, "groups full", 11},
        {"the 3001st statement", many, "limit", 3002},
        {"a full text store", full, "store full", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Held held;
        held.files = {{"RASOS", sealDataContent(toCp437(c.content))}};
        held.install();
        std::vector<Told> told;
        loadBank(bank, settings, LanguageFinnish, settings.lineWidth, recordingReport(told));
        std::vector<Told> stops;
        for (const Told& t : told)
            if (t.what == "groups full" || t.what == "limit" || t.what.rfind("store full", 0) == 0) stops.push_back(t);
        ASSERT_EQ(stops.size(), 1u) << "the first limit stops the file: " << ::testing::PrintToString(told);
        EXPECT_EQ(stops[0].what, c.what);
        // Where the store fills up is not fixed to a line, just to a head: taking 2 away leaves a
        // multiple of 21.
        if (c.line > 0)
            EXPECT_EQ(stops[0].line, c.line);
        else
            EXPECT_EQ((stops[0].line - 2) % 21, 0) << "a statement's head: " << stops[0].line;
        // The parts after this one are tried even though this file was left early, and a missing
        // part is the last thing told.
        const std::string tail = told.back().what;
        EXPECT_EQ(tail.rfind("missing", 0), 0u) << "the other parts are still sought";
    }
}

TEST_F(LoadReportTest, TheOpenHookHandsTheReaderBytesInMemory) {
    // A same-named file on disk is not looked at while the hook answers.
    writeSealedFile(dir.file("RASOS"), "LEVYLTÄ\n01001 + v\n");
    std::string content = "MUISTISTA\r\n";
    // 400 lines of 32 bytes in CP437 are 12800 bytes, more than six blocks of 2048.
    for (int i = 0; i < 400; ++i) content += "01001 + väite yli lohkon rajan\r\n";  // beyond one block
    Held held;
    held.files = {{"RASOS", sealDataContent(toCp437(content))}, {"RAMAA", "ei sinetöity"}};
    held.install();

    ASSERT_EQ(openDataFile(language, dataFile, settings, "RASOS", true), dataFileOpened);
    EXPECT_EQ(dataFileLength(dataFile), static_cast<long>(held.files[0].second.size()));
    EXPECT_EQ(readAllBytes(), toCp437(content));
    EXPECT_FALSE(dataFile.reading);
    EXPECT_EQ(openDataFile(language, dataFile, settings, "RALII", true), dataFileMissing) << "a name the hook lacks is missing";
    ASSERT_EQ(openDataFile(language, dataFile, settings, "RAMAA", true), dataFileOpened);
    // RAMAA has neither marker nor checksum and was opened with the last argument true, so the end
    // of its bytes ends the program.
    EXPECT_EQ(runUntilEnd([&] { readAllBytes(); }), 3) << "bytes in memory are checked like a file";
    EXPECT_EQ(fileAttributes(dir.file("RASOS")) & attrReadOnly, 0) << "the file on disk was never read";
}

// Runs the body as an ordinary user: for the superuser every file opens, so it then runs in a
// child process that has given up its rights.
template <typename Body>
void asOrdinaryUser(Body body) {
    if (::geteuid() != 0) {
        body();
        return;
    }
    // The group goes first, since after setuid the process may no longer change it. Failed
    // expectations in the child do not reach the parent's test result, so the exit code carries
    // them: 0 for passed, 1 for failed, 2 when the rights could not be given up. _Exit leaves
    // without running the destructors of the test's objects in the child.
    EXPECT_EXIT(
        {
            if (::setgid(65534) != 0 || ::setuid(65534) != 0) std::_Exit(2);
            body();
            if (::testing::Test::HasFailure()) std::fprintf(stderr, "%s", screenText().c_str());
            std::_Exit(::testing::Test::HasFailure() ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}

class UnreadableFileTest : public LoadReportTest {
protected:
    TempDir other;
    // Location 0 holds the parts given; location 1 (the current directory) good copies of all.
    void SetUp() override {
        LoadReportTest::SetUp();
        // The search begins at location 0, so the unreadable file is met before the good copy.
        // Both directories are set to 0755 because the test body may run as another user, who has
        // to pass through them to reach the files.
        settings.dataLocations = {DataLocation{"", other.path + "/"}, DataLocation{"", dir.path + "/"}};
        settings.firstDataLocation = 0;
        ::chmod(dir.path.c_str(), 0755);
        ::chmod(other.path.c_str(), 0755);
    }
};

TEST_F(UnreadableFileTest, AFileThatCannotBeReadIsNamedWithWhyAndNotReplaced) {
    const struct {
        Language language;
        const char* file;
        const char* named;
        const char* cannot;
        const char* why;
    } cases[] = {
        {LanguageFinnish, "RASOS", "Tiedosto 'RASOS'", "ei avaudu:", "ei lukuoikeutta"},
        {LanguageSwedish, "RAPAN", "Filen 'RAPAN'", "kan inte läsas:", "ingen läsrätt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // The copy in the second place is sealed and readable, so its identification on the screen
        // would betray a loader that went on to it.
        writeSealedFile(dir.file(c.file), "VARAKAPPALE\n01001 + v\n");
        writeSealedFile(other.file(c.file), "SUOJATTU\n01001 + v\n");
        ::chmod(dir.file(c.file).c_str(), 0644);
        ::chmod(other.file(c.file).c_str(), 0);
        // Console, keys and load all belong inside the body, and so do the checks: in a child
        // process they change a copy of memory that the parent does not see.
        asOrdinaryUser([&] {
            resetConsole();
            scriptKeys("\r");
            EXPECT_EQ(runUntilEnd([&] { loadBank(bank, settings, c.language, settings.lineWidth, languages.currentLanguage); }), -1);
            // The name, the refusal and the reason take one row each; only the start of a row is
            // compared, as other text may stand beside it.
            for (int row = 5; row <= 7; ++row) {
                const std::string shown = screenRowTrimmed(row);
                const std::string wanted = row == 5 ? c.named : row == 6 ? c.cannot : c.why;
                EXPECT_EQ(shown.substr(0, wanted.size()), wanted) << screenText();
            }
            EXPECT_FALSE(screenHas("VARAKAPPALE")) << "the current directory's copy stood in";
            // fileLength is -1 for a part that was not loaded.
            EXPECT_EQ(bank.parts[0].fileLength, -1);
        });
    }
}

TEST_F(LoadReportTest, TheOtherLanguagesLoadScreenIsWhollyInThatLanguage) {
    writeFixtureBank(settings, dir, LanguageSwedish);
    ASSERT_EQ(languages.currentLanguage, LanguageFinnish);
    // Has to come before the load: the screen it waits with is gone when loadBank returns, and is
    // looked at below as it stood at the first key.
    recordKeyMoments();
    scriptKeys("\r");
    EXPECT_EQ(runUntilEnd([&] { loadBank(bank, settings, LanguageSwedish, settings.lineWidth, languages.currentLanguage); }), -1);
    const KeyMoment& shown = momentAtKey(0);
    std::string rows;
    for (int row = 1; row <= 25; ++row) rows += momentRow(shown, row) + "\n";
    for (const char* swedish : {"Provet är uppbyggt", "Påståendegrupp", "Sammanlagt", "Enter  Fortsätt"})
        EXPECT_NE(rows.find(swedish), std::string::npos) << swedish << "\n" << rows;
    // Looking for Swedish words alone would pass a screen with both languages on it.
    for (const char* finnish : {"Tutkinto", "Väiteryhmä", "Yhteensä", "Jatka"})
        EXPECT_EQ(rows.find(finnish), std::string::npos) << finnish << "\n" << rows;
    EXPECT_EQ(screenRowTrimmed(25), rowWith({{34, "Esc  Keskeytä"}})) << "after the load the program's own bar";
}

TEST_F(LoadReportTest, TheOtherLanguagesFileThatIsNotOfficialIsToldInThatLanguage) {
    writeFileBytes(dir.file("RAPAN"), "OSA 1\r\n01001 + v\r\n");
    ASSERT_EQ(languages.currentLanguage, LanguageFinnish);
    scriptKeys("\r");
    // The language being loaded, Swedish, decides the words here, not the program's current one.
    EXPECT_EQ(runUntilEnd([&] { loadBank(bank, settings, LanguageSwedish, settings.lineWidth, languages.currentLanguage); }), 3);
    EXPECT_TRUE(screenHas("Filen 'RAPAN' är inte offic")) << screenText();  // wraps in the column
    EXPECT_TRUE(screenHas("Skaffa en ny från Vartola!")) << screenText();
    EXPECT_FALSE(screenHas("virallinen")) << screenText();
}

TEST(ReadOnlyMark, OnlyTheUsersOwnFilesOutsideTheInstalledDataHome) {
    TempDir home;
    const std::string installed = home.path + "/";
    // A mark needs both: the user owns the file, and its directory is not the installed data home.
    // The second and third rows differ in the directory alone, the first and last in the owner.
    const struct {
        const char* name;
        std::string directory;
        std::string installedHome;
        bool owned;
        bool marked;
    } cases[] = {
        {"the user's file, program not installed", "/srv/bank/", "", true, true},
        {"the user's file beside an installed program", "/srv/bank/", installed, true, true},
        {"a file in the installed data home", installed, installed, true, false},
        {"another user's file", "/srv/bank/", "", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(mayMarkReadOnly(c.directory, c.installedHome, c.owned), c.marked);
    }
}

TEST_F(LoadReportTest, AnotherUsersBankKeepsItsMode) {
    if (::geteuid() != 0) GTEST_SKIP() << "only the superuser can give a file to another user";
    writeFixtureBank(settings, dir);
    // The owner is changed for one part only, so a single load shows both outcomes: ownership is
    // judged file by file.
    ASSERT_EQ(::chown(dir.file("RAMAA").c_str(), 12345, 12345), 0);
    scriptKeys("\r");
    EXPECT_EQ(runUntilEnd([&] { loadBank(bank, settings, LanguageFinnish, settings.lineWidth, languages.currentLanguage); }), -1);
    EXPECT_EQ(fileAttributes(dir.file("RASOS")) & attrReadOnly, attrReadOnly) << "the user's own file";
    EXPECT_EQ(fileAttributes(dir.file("RAMAA")) & attrReadOnly, 0) << "another user's file";
}

}  // namespace
