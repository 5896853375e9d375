// Start-up: the command line, the language question, the title screen and the exit status.
#include <string>
#include <vector>

#include "bank/bank.h"
#include "platform/console.h"
#include "platform/program_state.h"
#include "shell/startup.h"
#include "support/bank_support.h"
#include "support/test_support.h"

namespace {

// Drives start-up on a scripted console. CommandLineTest passes argument lists to applyCommandLine
// and reads the outcome from the shared program state. StartupTest runs the whole program through
// runProgramFrom on a directory without data files, while a pause hook copies the title screen
// before later screens replace it. Keys must be queued before a run, because a read with no key
// left throws ScriptExhausted; the language question test relies on that. The data location test
// calls settleDataLocations directly.
struct CommandLineCase {
    std::vector<const char*> arguments;
    // -1 means that no argument settled the language; 0 is Finnish and 1 is Swedish.
    int language;
    bool bw;
};

class CommandLineTest : public ConsoleTest, public ::testing::WithParamInterface<CommandLineCase> {};

TEST_P(CommandLineTest, SettlesLanguageAndBlackAndWhite) {
    // Entry 0 is the program name, so the options start at index 1. The casts only satisfy the
    // char* element type; string literals must not be written to.
    std::vector<char*> argv{const_cast<char*>("kmoduli")};
    for (const char* a : GetParam().arguments) argv.push_back(const_cast<char*>(a));
    applyCommandLine(static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(program.currentLanguage, GetParam().language);
    // The output language has no unsettled value: with {"S"} currentLanguage stays -1 while
    // outputLanguage is 0.
    EXPECT_EQ(program.outputLanguage, GetParam().language < 0 ? 0 : GetParam().language);
    EXPECT_EQ(program.bwMode, GetParam().bw);
}

// A longer word can settle the language ("Suomi" gives 0) but "S" alone cannot, while "BWX" does
// not switch on black and white. Letter case and the order of the two options do not matter.
INSTANTIATE_TEST_SUITE_P(
    Options, CommandLineTest,
    ::testing::Values(CommandLineCase{{}, -1, false}, CommandLineCase{{"sv", "bw"}, 1, true},
                      CommandLineCase{{"S"}, -1, false}, CommandLineCase{{"BWX"}, -1, false},
                      CommandLineCase{{"su", "x", "BW"}, 0, false},  // a third argument is ignored
                      CommandLineCase{{"x", "y", "sv"}, -1, false},
                      CommandLineCase{{"SV", "SU"}, 0, false},       // SU is tested first
                      CommandLineCase{{"Suomi"}, 0, false},
                      CommandLineCase{{"bw", "Svenska"}, 1, true},
                      CommandLineCase{{"Bw"}, -1, true}));

class StartupTest : public ConsoleTest {
protected:
    TempDir dir;  // no data files here: every part is missing

    // Index i holds screen row i + 1: its text, and the attribute found in column 40.
    struct TitleSnapshot {
        std::vector<std::string> rows;
        std::vector<int> attrs;
    } title;

    // Returns the exit status. The vector argv is captured by reference, which holds because the
    // run ends before this method returns.
    int run(std::vector<const char*> arguments) {
        std::vector<char*> argv{const_cast<char*>("kmoduli")};
        for (const char* a : arguments) argv.push_back(const_cast<char*>(a));
        script.onPause = [this](int ms) {
            // The title stands during the 3000 ms pause. Only the first such pause is recorded, so
            // the snapshot never grows past seven rows.
            if (ms != 3000 || !title.rows.empty()) return;
            for (int row = 1; row <= 7; ++row) {
                title.rows.push_back(screenRowTrimmed(row));
                title.attrs.push_back(attrAt(40, row));
            }
        };
        return runUntilEnd([&] {
            runProgramFrom(static_cast<int>(argv.size()), argv.data(), dir.path.c_str());
        });
    }
};

TEST_F(StartupTest, AsksTheLanguageWithoutArguments) {
    // No keys: the program must be waiting at the language question.
    std::vector<char*> argv{const_cast<char*>("kmoduli")};
    // With no key queued the first read throws, and the screen still shows the question when it is
    // caught. A normal return reaches FAIL instead.
    try {
        runProgramFrom(1, argv.data(), dir.path.c_str());
        FAIL() << "the program did not wait for the language";
    } catch (const ScriptExhausted& waiting) {
        EXPECT_EQ(screenRowTrimmed(1), "Valitse kieli ... Välj språk");
        EXPECT_EQ(screenRowTrimmed(3), "   1. Suomi");
        EXPECT_EQ(screenRowTrimmed(4), "   2. Svenska");
        EXPECT_EQ(screenRowTrimmed(6), "Valinta ... Val:");
    }
}

TEST_F(StartupTest, TitleScreenInColourAfterChoosingFinnish) {
    scriptKeys("3");   // not a choice: beeps
    scriptKeys("1\r");  // Finnish; Enter on the load screen
    EXPECT_EQ(run({}), 0);  // nothing loaded
    // The one tone belongs to the rejected 3.
    EXPECT_EQ(script.tones, 1);
    // This must stop the test: if the hook never ran, the vectors are empty and the indexing below
    // would be undefined.
    ASSERT_EQ(title.rows.size(), 7u);
    // Index 1 is screen row 2. The leading spaces count, so this also checks the centring.
    EXPECT_EQ(title.rows[1], "              HARJOITTELU RADIOAMATÖÖRITUTKINNON K-MODULIA VARTEN");
    EXPECT_EQ(title.rows[2], "                                  Versio 2.01");
    EXPECT_EQ(title.attrs[1], 15);
    EXPECT_EQ(title.attrs[2], 7);
    EXPECT_NE(title.rows[3], "");
    EXPECT_EQ(title.attrs[3], 11);
    EXPECT_EQ(title.rows[4], "");
    EXPECT_NE(title.rows[5], "");
    EXPECT_EQ(title.attrs[5], 11);
    EXPECT_EQ(program.currentLanguage, 0);
    EXPECT_EQ(program.outputLanguage, 0);
    EXPECT_EQ(script.pauses.front(), 3000);
}

TEST_F(StartupTest, SwedishInBlackAndWhiteWithoutTheQuestion) {
    // The language argument skips the question, so this Enter goes to the load screen.
    scriptKeys("\r");
    EXPECT_EQ(run({"sv", "bw"}), 0);
    ASSERT_EQ(title.rows.size(), 7u);
    EXPECT_EQ(title.rows[1], "                    TRÄNING TILL RADIOAMATÖREXAMENS K-MODUL");
    EXPECT_EQ(title.rows[2], "                                  Version 2.01");
    // The same four rows have attributes 15, 7, 11 and 11 in colour.
    for (int row : {1, 2, 3, 5}) EXPECT_EQ(title.attrs[row], 7) << "row " << row + 1;
}

TEST_F(StartupTest, EscOnTheFinishedLoadScreenEndsWith229) {
    scriptKeys("\x1b");
    EXPECT_EQ(run({"su"}), 229);
}

TEST_F(StartupTest, TheHoldSwallowsKeysAtTheLanguageQuestion) {
    scriptKeys("<1x\r>");  // held: 1, x and Enter only beep
    scriptKeys("2\r");
    EXPECT_EQ(run({}), 0);
    EXPECT_EQ(script.tones, 3);
    // Had the held 1 got through, the language would be 0.
    EXPECT_EQ(program.currentLanguage, 1);
}

TEST_F(StartupTest, EndsOnAClearedFullScreen) {
    scriptKeys("\r");
    run({"su"});
    const TextWindow w = currentWindow();
    EXPECT_EQ(w.left, 1);
    EXPECT_EQ(w.top, 1);
    EXPECT_EQ(w.right, 80);
    EXPECT_EQ(w.bottom, 25);
    // 25 empty rows are joined by 24 line feeds, with none after the last row.
    EXPECT_EQ(screenText(), std::string(24, '\n'));
    EXPECT_EQ(script.endReport, "") << "a normal end leaves nothing on standard error";
}

// A source line over 200 characters: after the load screen the lost-text notice stands for
// 2500 ms in light magenta, whether the load screen was left with Enter or with Esc; never
// without a cut line.
TEST_F(StartupTest, LostTextNoticeAfterTheLoadScreen) {
    struct Case {
        const char* name;
        bool longLine;
        const char* keys;  // at the over-long line message, the load screen and the menu
        int status;
    };
    // In the first two cases x answers the over-long line message. Enter then leads on to the
    // menu, where X ends with status 1, while Esc ends with 229 before the menu. The third case
    // has no message, so its keys start with Enter.
    const Case cases[] = {
        {"Enter, then the menu", true, "x\rX", 1},
        {"Esc on the finished load screen", true, "x\x1b", 229},
        {"no line too long", false, "\rX", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs once per test, not once per round, so each round has to reset the shared
        // state itself.
        resetCommonState();
        bank.textLost = false;  // the program never clears it
        // The prefix has 8 characters, so the line is 218 long.
        const std::string tooLong = "01002 + " + std::string(210, 'a');
        // Statement 01001 is short and present in every case, so the rounds differ only in the
        // long line. Each round overwrites the same file.
        writeSealedFile(dir.file("RASOS"), "ID\r\n01001 + Lyhyt.\r\n" + (c.longLine ? tooLong : "") + "\r\n");
        std::string notice;
        int noticeAttr = -1;
        // The notice has to be read during its own pause, because later screens replace it.
        script.onPause = [&](int ms) {
            if (ms != 2500) return;
            notice = screenRowTrimmed(1);
            noticeAttr = attrAt(1, 1);
        };
        scriptKeys(c.keys);
        std::vector<char*> argv{const_cast<char*>("kmoduli"), const_cast<char*>("su")};
        EXPECT_EQ(runUntilEnd([&] { runProgramFrom(2, argv.data(), dir.path.c_str()); }), c.status);
        // A skipped message or screen would leave a key unread.
        EXPECT_EQ(keysLeft(), 0u);
        // The whole list is compared, so the third case also proves that no 2500 ms notice
        // appeared.
        const std::vector<int> expectedPauses =
            c.longLine ? std::vector<int>{3000, 50, 50, 2500} : std::vector<int>{3000};
        EXPECT_EQ(script.pauses, expectedPauses);
        if (c.longLine) {
            // The whole row: nothing of the load screen's row remains behind the notice.
            EXPECT_EQ(notice, "Tietoja hukattu liian pitkien tekstirivien vuoksi");
            EXPECT_EQ(noticeAttr, 13);
        }
    }
}

TEST(DataLocations, ProgramDirectoryFirstThenCurrentDirectory) {
    resetCommonState();
    settleDataLocations("/opt/kmoduli/Bin/");
    EXPECT_EQ(program.dataLocations[0].directory, "/opt/kmoduli/Bin/");  // case kept
    EXPECT_EQ(program.dataLocations[0].drive, "");
    EXPECT_EQ(program.dataLocations[1].directory, "");
    EXPECT_EQ(program.firstDataLocation, 0);
    settleDataLocations("");
    // An empty program directory makes entry 0 the same as entry 1, so the search starts at 1.
    EXPECT_EQ(program.firstDataLocation, 1);  // both entries name the current directory
}

}  // namespace
