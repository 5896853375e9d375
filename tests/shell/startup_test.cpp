// SPDX-License-Identifier: MIT
// Start-up: the command line, the language question, the title screen and the exit status.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bank/bank.h"
#include "platform/console.h"
#include "platform/files.h"
#include "shell/program.h"
#include "shell/progress_command.h"
#include "shell/program.h"
#include "shell/startup.h"
#include "support/bank_support.h"
#include "support/golden_screen.h"
#include "support/quiz_support.h"
#include "support/test_support.h"
#include "support/ui_support.h"
#include "ui/screen.h"

namespace {

// The program's command line: its name and the arguments, and the arguments as a trace.
struct ArgumentLine {
    std::vector<char*> argv{const_cast<char*>("kmoduli")};
    std::string trace;
    explicit ArgumentLine(const std::vector<const char*>& arguments) {
        for (const char* a : arguments) {
            argv.push_back(const_cast<char*>(a));
            trace += std::string(" ") + a;
        }
    }
    int count() const { return static_cast<int>(argv.size()); }
};

struct CommandLineCase {
    std::vector<const char*> arguments;
    Language language;
    bool bw;
};

class CommandLineTest : public BankRecordTest, public ::testing::WithParamInterface<CommandLineCase> {};

TEST_P(CommandLineTest, SettlesLanguageAndBlackAndWhite) {
    ArgumentLine line(GetParam().arguments);
    applyCommandLine(languages, line.count(), line.argv.data());
    EXPECT_EQ(languages.currentLanguage, GetParam().language);
    EXPECT_EQ(languages.outputLanguage, settledLanguage(GetParam().language));
    EXPECT_EQ(g_colourState.bwMode, GetParam().bw);
}

INSTANTIATE_TEST_SUITE_P(
    Options, CommandLineTest,
    ::testing::Values(CommandLineCase{{}, LanguageUnsettled, false}, CommandLineCase{{"sv", "bw"}, LanguageSwedish, true},
                      CommandLineCase{{"S"}, LanguageUnsettled, false}, CommandLineCase{{"BWX"}, LanguageUnsettled, false},
                      CommandLineCase{{"su", "x", "BW"}, LanguageFinnish, false},  // a third argument is ignored
                      CommandLineCase{{"x", "y", "sv"}, LanguageUnsettled, false},
                      CommandLineCase{{"SV", "SU"}, LanguageFinnish, false},       // SU is tested first
                      CommandLineCase{{"Suomi"}, LanguageFinnish, false},
                      CommandLineCase{{"bw", "Svenska"}, LanguageSwedish, true},
                      CommandLineCase{{"Bw"}, LanguageUnsettled, true}));

class StartupTest : public BankRecordTest {
protected:
    TempDir dir;  // no data files here: every part is missing

    struct TitleSnapshot {
        std::vector<std::string> rows;
        std::vector<int> attrs;
    } title;

    int run(std::vector<const char*> arguments) {
        ArgumentLine line(arguments);
        g_script.onPause = [this](int ms) {
            if (ms != 3000 || !title.rows.empty()) return;
            for (int row = 1; row <= 7; ++row) {
                title.rows.push_back(screenRowTrimmed(row));
                title.attrs.push_back(attrAt(40, row));
            }
        };
        return runWith(readCommandLine(line.count(), line.argv.data()), dir.path.c_str());
    }

    // Runs the program in a record of its own; languages are then the ones the run settled.
    int runWith(const CommandLine& commandLine, const char* programDirectory) {
        const auto program = std::make_unique<Program>();
        program->commandLine = commandLine;
        const int status = runUntilEnd([&] { runProgramIn(*program, programDirectory); });
        languages = program->languages;
        return status;
    }
};

TEST_F(StartupTest, AsksTheLanguageWithoutArguments) {
    // No keys: the program must be waiting at the language question.
    std::vector<char*> argv{const_cast<char*>("kmoduli")};
    try {
        runProgramFrom(readCommandLine(1, argv.data()), dir.path.c_str());
        FAIL() << "the program did not wait for the language";
    } catch (const ScriptExhausted& waiting) {
        EXPECT_EQ(screenRowTrimmed(1), "Valitse kieli ... Välj språk");
        EXPECT_EQ(screenRowTrimmed(3), "   1. Suomi");
        EXPECT_EQ(screenRowTrimmed(4), "   2. Svenska");
        EXPECT_EQ(screenRowTrimmed(6), "Valinta ... Val:");
        EXPECT_EQ(screenRowTrimmed(25), "                 1 Suomi │ 2 Svenska │ Esc  Lopeta ... Avsluta");
        EXPECT_EQ(attrAt(40, 25), 0x6F);
    }
}

// Esc and Ctrl-C at the language question end the program as Esc on the first load screen does,
// on a cleared full screen, without the title.
TEST_F(StartupTest, EscAndCtrlCAtTheLanguageQuestionEndTheProgram) {
    for (const char* keys : {"\x1b", "\x03", "x\x1b"}) {
        SCOPED_TRACE(testing::PrintToString(keys));
        resetCommonState();
        title = {};
        scriptKeys(keys);
        EXPECT_EQ(run({}), 229);
        EXPECT_EQ(languages.currentLanguage, LanguageUnsettled);
        EXPECT_TRUE(title.rows.empty()) << "the title was shown";
        EXPECT_EQ(screenText(), std::string(24, '\n'));
        EXPECT_EQ(g_script.endReport, "");
    }
}

// A key pressed during the title's pause goes on to the load screen at once and is used for
// nothing else: the load screen still waits for its own Enter, and nothing beeps. (The scripted
// edge shows a pause cut short by a key typed ahead as a pause of 0 ms.)
TEST_F(StartupTest, AKeyDuringTheTitleGoesOnAndMeansNothingMore) {
    for (bool extended : {false, true}) {
        SCOPED_TRACE(extended ? "F1" : "x");
        resetCommonState();
        scriptKeys("1");
        if (extended)
            scriptExtended(59, true);
        else
            scriptKeys("x", true);
        scriptKeys("\r");
        EXPECT_EQ(run({}), 0);
        EXPECT_EQ(g_script.tones, 0);
        EXPECT_EQ(keysLeft(), 0u);
        EXPECT_EQ(g_script.pauses, std::vector<int>{0}) << "the pause was not cut short";
    }
    // Without a key the title stands its 3 seconds.
    resetCommonState();
    scriptKeys("1\r");
    EXPECT_EQ(run({}), 0);
    EXPECT_EQ(g_script.pauses, std::vector<int>{3000});
}

TEST_F(StartupTest, TitleScreenInColourAfterChoosingFinnish) {
    scriptKeys("3");   // not a choice: beeps
    scriptKeys("1\r");  // Finnish; Enter on the load screen
    EXPECT_EQ(run({}), 0);  // nothing loaded
    EXPECT_EQ(g_script.tones, 1);
    ASSERT_EQ(title.rows.size(), 7u);
    EXPECT_EQ(title.rows[1], "              HARJOITTELU RADIOAMATÖÖRITUTKINNON K-MODULIA VARTEN");
    EXPECT_EQ(title.rows[2], "                                  Versio 2.01");
    EXPECT_EQ(title.attrs[1], 15);
    EXPECT_EQ(title.attrs[2], 7);
    EXPECT_NE(title.rows[3], "");
    EXPECT_EQ(title.attrs[3], 11);
    EXPECT_EQ(title.rows[4], "");
    EXPECT_NE(title.rows[5], "");
    EXPECT_EQ(title.attrs[5], 11);
    EXPECT_EQ(languages.currentLanguage, LanguageFinnish);
    EXPECT_EQ(languages.outputLanguage, LanguageFinnish);
    EXPECT_EQ(g_script.pauses.front(), 3000);
}

TEST_F(StartupTest, TitleScreenMatchesItsGoldenScreen) {
    ConsoleState shown;
    bool seen = false;
    g_script.onPause = [&](int ms) {
        if (ms == 3000 && !seen) shown = g_console, seen = true;
    };
    scriptKeys("\r");
    std::vector<char*> argv{const_cast<char*>("kmoduli"), const_cast<char*>("su")};
    EXPECT_EQ(runUntilEnd([&] { runProgramFrom(readCommandLine(2, argv.data()), dir.path.c_str()); }), 0);
    ASSERT_TRUE(seen);
    expectGoldenScreen("shell", "title", shown);
}

TEST_F(StartupTest, SwedishInBlackAndWhiteWithoutTheQuestion) {
    scriptKeys("\r");
    EXPECT_EQ(run({"sv", "bw"}), 0);
    ASSERT_EQ(title.rows.size(), 7u);
    EXPECT_EQ(title.rows[1], "                    TRÄNING TILL RADIOAMATÖREXAMENS K-MODUL");
    EXPECT_EQ(title.rows[2], "                                  Version 2.01");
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
    EXPECT_EQ(g_script.tones, 3);
    EXPECT_EQ(languages.currentLanguage, LanguageSwedish);
}

TEST_F(StartupTest, EndsOnAClearedFullScreen) {
    scriptKeys("\r");
    run({"su"});
    const TextWindow w = currentWindow();
    EXPECT_EQ(w.left, 1);
    EXPECT_EQ(w.top, 1);
    EXPECT_EQ(w.right, 80);
    EXPECT_EQ(w.bottom, 25);
    EXPECT_EQ(screenText(), std::string(24, '\n'));
}

// Neither of the first two parts found: the status stays 0, and standard error names the places
// looked in and the files looked for. Any part found, or a load left with Esc, says nothing.
TEST_F(StartupTest, NoStatementFilesSayWhereTheyWereLookedFor) {
    scriptKeys("\r");
    EXPECT_EQ(run({"sv"}), 0);
    EXPECT_EQ(g_script.endReport, "kmoduli: no statement files in " + dir.path + " or the current directory (" +
                                    currentDirectory() + "); looked for RAPAN, RABES, RATRA\n");

    struct Case {
        const char* name;
        const char* file;  // the one file of the bank
        const char* keys;
        int status;
        bool reported;
    };
    const Case cases[] = {
        {"part 1 found", "RASOS", "\rX", 1, false},
        {"part 2 found", "RAMAA", "\rX", 2, false},
        {"only part 3 found", "RALII", "\r", 0, true},
        {"the load screen left with Esc", "RALII", "\x1b", 229, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetCommonState();
        writeSealedFile(dir.file(c.file), "ID\r\n01001 + Lyhyt.\r\n");
        scriptKeys(c.keys);
        EXPECT_EQ(run({"su"}), c.status);
        EXPECT_EQ(g_script.endReport.rfind("kmoduli: no statement files in ", 0) == 0, c.reported) << g_script.endReport;
        ::unlink(dir.file(c.file).c_str());
    }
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
    const Case cases[] = {
        {"Enter, then the menu", true, "x\rX", 1},
        {"Esc on the finished load screen", true, "x\x1b", 229},
        {"no line too long", false, "\rX", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetCommonState();
        bank.textLost = false;  // the program never clears it
        const std::string tooLong = "01002 + " + std::string(210, 'a');
        writeSealedFile(dir.file("RASOS"), "ID\r\n01001 + Lyhyt.\r\n" + (c.longLine ? tooLong : "") + "\r\n");
        std::string notice;
        int noticeAttr = -1;
        g_script.onPause = [&](int ms) {
            if (ms != 2500) return;
            notice = screenRowTrimmed(1);
            noticeAttr = attrAt(1, 1);
        };
        scriptKeys(c.keys);
        std::vector<char*> argv{const_cast<char*>("kmoduli"), const_cast<char*>("su")};
        EXPECT_EQ(runUntilEnd([&] { runProgramFrom(readCommandLine(2, argv.data()), dir.path.c_str()); }), c.status);
        EXPECT_EQ(keysLeft(), 0u);
        const std::vector<int> expectedPauses =
            c.longLine ? std::vector<int>{3000, 50, 50, 2500} : std::vector<int>{3000};
        EXPECT_EQ(g_script.pauses, expectedPauses);
        if (c.longLine) {
            // The whole row: nothing of the load screen's row remains behind the notice.
            EXPECT_EQ(notice, "Tietoja hukattu liian pitkien tekstirivien vuoksi");
            EXPECT_EQ(noticeAttr, 13);
        }
    }
}

struct DataOptionCase {
    std::vector<const char*> arguments;
    const char* environment;  // KMODULI_DATA, or null when unset
    bool named;
    const char* directory;
    bool fromOption;
};

TEST(DataOption, AnywhereOnTheCommandLineOrElseTheEnvironment) {
    const std::vector<DataOptionCase> cases = {
        {{}, nullptr, false, "", false},
        {{"su", "bw"}, nullptr, false, "", false},
        {{"--data", "/srv/kerho"}, nullptr, true, "/srv/kerho/", true},
        {{"--data", "kerho/", "sv"}, nullptr, true, "kerho/", true},
        {{"--data=/srv/kerho", "sv"}, nullptr, true, "/srv/kerho/", true},
        {{"--data"}, nullptr, true, "", true},  // refused as a usage error
        {{"--data="}, nullptr, true, "", true},
        {{"su", "--data", "/srv/kerho"}, nullptr, true, "/srv/kerho/", true},
        {{"sv", "bw", "--data=kerho"}, nullptr, true, "kerho/", true},
        {{"--data", "a", "--data", "b"}, nullptr, true, "b/", true},  // the last one wins
        {{"--", "--data", "/srv/kerho"}, nullptr, false, "", false},  // words after "--"
        {{"--DATA", "/srv/kerho"}, nullptr, false, "", false},
        {{}, "/srv/seura", true, "/srv/seura/", false},
        {{"sv"}, "/srv/seura/", true, "/srv/seura/", false},
        {{}, "", false, "", false},  // an empty variable names nothing
        {{"--data", "/srv/kerho"}, "/srv/seura", true, "/srv/kerho/", true},  // the option wins
        {{"su", "--data=/srv/kerho"}, "/srv/seura", true, "/srv/kerho/", true},
    };
    for (const DataOptionCase& c : cases) {
        ArgumentLine line(c.arguments);
        SCOPED_TRACE((c.environment ? std::string("KMODULI_DATA=") + c.environment : "") + line.trace);
        if (c.environment)
            ::setenv("KMODULI_DATA", c.environment, 1);
        else
            ::unsetenv("KMODULI_DATA");
        const DataOption option = dataOption(line.count(), line.argv.data());
        EXPECT_EQ(option.named, c.named);
        EXPECT_EQ(option.directory, c.directory);
        EXPECT_EQ(option.fromOption, c.fromOption);
    }
    ::unsetenv("KMODULI_DATA");
}

// The words SU, SV and BW are the first two arguments that are not options, wherever the
// options stand.
TEST(CommandLine, WordsAroundTheOptions) {
    struct Case {
        std::vector<const char*> arguments;
        Language language;
        bool bw;
    };
    const std::vector<Case> cases = {
        {{"--data", "sv", "su"}, LanguageFinnish, false},  // "sv" is the directory
        {{"su", "--data", "/srv/kerho", "bw"}, LanguageFinnish, true},
        {{"--data=/srv", "bw", "sv"}, LanguageSwedish, true},
        {{"x", "--data", "d", "y", "sv"}, LanguageUnsettled, false},  // a third word is not looked at
        {{"--", "-sv", "bw"}, LanguageUnsettled, true},
        {{"-", "sv"}, LanguageSwedish, false},
    };
    for (const Case& c : cases) {
        resetCommonState();
        LanguageSettings languages;  // the record a fresh run starts with
        ArgumentLine line(c.arguments);
        SCOPED_TRACE(line.trace);
        applyCommandLine(languages, line.count(), line.argv.data());
        EXPECT_EQ(languages.currentLanguage, c.language);
        EXPECT_EQ(g_colourState.bwMode, c.bw);
    }
}

// One walk over the command line gives everything the program reads from it: the request, the
// words, the data directory and the history's place, each as its own reader would; reading it
// settles nothing until the words are applied.
TEST(CommandLine, ReadOnceIntoOneRecord) {
    struct Case {
        std::vector<const char*> arguments;
        CommandLineRequest request;
        Language language;
        bool bw;
        const char* dataDirectory;  // nullptr: none named
        const char* stateOption;    // nullptr: none given
        bool noHistory;
    };
    const std::vector<Case> cases = {
        {{"sv", "--data", "/srv/kerho", "bw", "--state=/tmp/s"}, RequestRun, LanguageSwedish, true,
         "/srv/kerho/", "/tmp/s", false},
        {{"--no-history", "su", "x", "bw"}, RequestRun, LanguageFinnish, false, nullptr, nullptr, true},
        {{"--export-history", "h.txt", "--data=d", "sv"}, RequestExportHistory, LanguageSwedish, false,
         "d/", nullptr, false},
        {{"--help", "sv", "--state", "/x"}, RequestHelp, LanguageSwedish, false, nullptr, "/x", false},
        {{"--data"}, RequestUsageError, LanguageUnsettled, false, "", nullptr, false},
    };
    ::unsetenv("KMODULI_DATA");
    for (const Case& c : cases) {
        resetCommonState();
        LanguageSettings languages;  // the record a fresh run starts with
        ArgumentLine line(c.arguments);
        SCOPED_TRACE(line.trace);
        const CommandLine read = readCommandLine(line.count(), line.argv.data());
        EXPECT_EQ(read.options.request, c.request);
        EXPECT_EQ(read.options.request, readOptions(line.count(), line.argv.data()).request);
        EXPECT_EQ(read.words.language, c.language);
        EXPECT_EQ(read.words.blackAndWhite, c.bw);
        EXPECT_EQ(read.data.named, c.dataDirectory != nullptr);
        if (c.dataDirectory) EXPECT_EQ(read.data.directory, c.dataDirectory);
        EXPECT_EQ(read.data.directory, dataOption(line.count(), line.argv.data()).directory);
        EXPECT_STREQ(read.state.stateOption, c.stateOption);
        EXPECT_EQ(read.state.noHistory, c.noHistory);
        EXPECT_EQ(languages.currentLanguage, LanguageUnsettled) << "read, not yet applied";
        EXPECT_FALSE(g_colourState.bwMode);
        applyCommandWords(languages, read.words);
        EXPECT_EQ(languages.currentLanguage, c.language);
        EXPECT_EQ(g_colourState.bwMode, c.bw);
    }
}

TEST(CommandLine, OptionsAnywhereAndUsageErrorsInOneLine) {
    struct Case {
        std::vector<const char*> arguments;
        CommandLineRequest request;
        const char* problem;
    };
    const std::vector<Case> cases = {
        {{}, RequestRun, ""},
        {{"su", "--data", "kerho", "bw"}, RequestRun, ""},
        {{"su", "--help"}, RequestHelp, ""},
        {{"bw", "-V"}, RequestVersion, ""},
        {{"--data", "kerho", "-h", "--bogus"}, RequestHelp, ""},  // the first one decides
        {{"su", "--colour"}, RequestUsageError,
         "kmoduli: unknown option '--colour' (kmoduli --help lists the options)"},
        {{"-x", "sv"}, RequestUsageError, "kmoduli: unknown option '-x' (kmoduli --help lists the options)"},
        {{"sv", "--data"}, RequestUsageError, "kmoduli: --data needs a directory (--data DIR)"},
        {{"--data=", "sv"}, RequestUsageError, "kmoduli: --data needs a directory (--data DIR)"},
        {{"--", "--bogus"}, RequestRun, ""},
        {{"--state", "tila", "--no-history", "su"}, RequestRun, ""},
        {{"--state="}, RequestRun, ""},  // an empty state folder turns the history off
        {{"--state"}, RequestUsageError, "kmoduli: --state needs a directory (--state DIR)"},
        {{"--export-history", "ulos.txt"}, RequestExportHistory, ""},
        {{"--import-history=sisaan.txt", "sv"}, RequestImportHistory, ""},
        {{"--import-history"}, RequestUsageError,
         "kmoduli: --import-history needs a file name (--import-history FILE)"},
        {{"--export-history="}, RequestUsageError,
         "kmoduli: --export-history needs a file name (--export-history FILE)"},
        {{"--progress"}, RequestProgress, ""},
        {{"sv", "--progress", "1,3", "--json", "--state", "tila"}, RequestProgress, ""},
        {{"--progress", "14"}, RequestUsageError,
         "kmoduli: '14' names no parts (--progress 123, 1,3 or 2)"},
        {{"--progress", "1,,2"}, RequestUsageError,
         "kmoduli: '1,,2' names no parts (--progress 123, 1,3 or 2)"},
        {{"--json"}, RequestUsageError,
         "kmoduli: --json goes with --progress (kmoduli --progress --json)"},
    };
    for (const Case& c : cases) {
        ArgumentLine line(c.arguments);
        SCOPED_TRACE(line.trace);
        const CommandLineOptions options = readOptions(line.count(), line.argv.data());
        EXPECT_EQ(options.request, c.request);
        EXPECT_EQ(options.problem, c.problem);
    }
}

TEST(CommandLine, TheProgressPartsAndJson) {
    ArgumentLine line({"--json", "32", "--progress", "su"});
    const CommandLine read = readCommandLine(line.count(), line.argv.data());
    EXPECT_EQ(read.options.request, RequestProgress);
    EXPECT_TRUE(read.options.json);
    EXPECT_EQ(read.options.progressParts, "32");
    EXPECT_EQ(read.words.language, LanguageFinnish);
    ChosenParts chosen;
    ASSERT_TRUE(parseProgressParts("3,1", chosen));
    EXPECT_EQ(chosen.count, 2);
    EXPECT_EQ(chosen.parts[0], 2);
    EXPECT_EQ(chosen.parts[1], 0);
    for (const char* bad : {"", "0", "4", "11", ",1", "1,", "1;2"}) EXPECT_FALSE(parseProgressParts(bad, chosen)) << bad;
}

TEST(StateSettings, TheOptionsAndTheEnvironmentReachTheStateChoice) {
    std::vector<char*> argv{const_cast<char*>("kmoduli"), const_cast<char*>("--state"),
                            const_cast<char*>("tila"), const_cast<char*>("su"),
                            const_cast<char*>("--no-history")};
    ScopedEnv variable("KMODULI_STATE", "muualla");
    const StateSettings settings = stateSettings(static_cast<int>(argv.size()), argv.data());
    EXPECT_TRUE(settings.noHistory);
    ASSERT_NE(settings.stateOption, nullptr);
    EXPECT_STREQ(settings.stateOption, "tila");
    ASSERT_NE(settings.stateVariable, nullptr);
    EXPECT_STREQ(settings.stateVariable, "muualla");
    // The value of --state is no word: "tila" does not count as a language or BW.
    std::vector<char*> words{const_cast<char*>("kmoduli"), const_cast<char*>("--state"),
                             const_cast<char*>("sv"), const_cast<char*>("su")};
    LanguageSettings languages;  // unsettled, as a run starts
    applyCommandLine(languages, static_cast<int>(words.size()), words.data());
    EXPECT_EQ(languages.currentLanguage, LanguageFinnish);
}

TEST(DataOption, ANamedDirectoryMustExistAndBeReadable) {
    TempDir dir;
    writeFileBytes("tiedosto", "x");
    ::mkdir("kerho", 0755);
    ::mkdir("suljettu", 0);
    const bool permissionsHold = ::geteuid() != 0;  // root reads a closed directory all the same
    struct Case {
        std::vector<const char*> arguments;
        const char* environment;
        bool usable;
        const char* message;
    };
    std::vector<Case> cases = {
        {{"--data", "kerho"}, nullptr, true, ""},
        {{"--data=kerho", "sv"}, nullptr, true, ""},
        {{"sv", "--data", "kerho/"}, nullptr, true, ""},
        {{}, "kerho", true, ""},
        {{"su"}, nullptr, true, ""},
        {{"--data", "puuttuu"}, nullptr, false, "kmoduli: --data: puuttuu does not exist\n"},
        {{"su", "--data", "Puuttuu/"}, nullptr, false, "kmoduli: --data: Puuttuu/ does not exist\n"},
        {{"--data", "tiedosto"}, nullptr, false, "kmoduli: --data: tiedosto is not a directory\n"},
        {{}, "puuttuu", false, "kmoduli: KMODULI_DATA: puuttuu does not exist\n"},
    };
    if (permissionsHold) {
        cases.push_back({{"--data", "suljettu"}, nullptr, false,
                         "kmoduli: --data: suljettu cannot be read (permission denied)\n"});
        cases.push_back({{"--data", "suljettu/x"}, nullptr, false,
                         "kmoduli: --data: suljettu/x cannot be read (permission denied)\n"});
    }
    for (const Case& c : cases) {
        ArgumentLine line(c.arguments);
        SCOPED_TRACE(c.message);
        if (c.environment)
            ::setenv("KMODULI_DATA", c.environment, 1);
        else
            ::unsetenv("KMODULI_DATA");
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(dataOptionUsable(line.count(), line.argv.data()), c.usable);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.message);
    }
    ::chmod("suljettu", 0755);
    ::unsetenv("KMODULI_DATA");
}

// A club's bank in a directory of its own takes the place of the program's own (bundled) bank;
// the language and display options follow the option as the first two arguments.
class OwnBankTest : public StartupTest {
protected:
    std::string bundled, club;
    void SetUp() override {
        StartupTest::SetUp();
        bundled = dir.file("share");
        club = dir.file("Kerhon pankki");
        ::mkdir(bundled.c_str(), 0755);
        ::mkdir(club.c_str(), 0755);
        for (int part = 0; part < 3; ++part) {
            const char* names[] = {"RASOS", "RAMAA", "RALII"};
            writeSealedFile(bundled + "/" + names[part],
                            "DEMO " + std::to_string(part) + "\"1\r\n01001 + Demo.\r\n");
            // The club's files came from another system in lower case.
            std::string lower = names[part];
            for (char& ch : lower) ch = static_cast<char>(ch - 'A' + 'a');
            writeSealedFile(club + "/" + lower, fixturePartContent(part));
        }
        ::unsetenv("KMODULI_DATA");
        recordKeyMoments();
    }
    void TearDown() override { ::unsetenv("KMODULI_DATA"); }
    // The load screen's identification row as it stood when the load screen waited.
    std::string identifications() { return momentRow(momentAtKey(0), 5); }
    Program program;  // the record of the run, looked at afterwards
    BankSettings& settings = program.banks.settings;
    int runFromBundled(std::vector<const char*> arguments) {
        std::vector<char*> argv{const_cast<char*>("kmoduli")};
        for (const char* a : arguments) argv.push_back(const_cast<char*>(a));
        const int status = runUntilEnd([&] {
            runProgramFrom(program, readCommandLine(static_cast<int>(argv.size()), argv.data()), (bundled + "/").c_str());
        });
        languages = program.languages;  // the ones the run settled
        return status;
    }
};

TEST_F(OwnBankTest, WithoutTheOptionTheBundledBankLoads) {
    scriptKeys("\x1b");
    EXPECT_EQ(runFromBundled({"su"}), 229);
    EXPECT_NE(identifications().find("RASOS DEMO 0"), std::string::npos) << identifications();
}

TEST_F(OwnBankTest, OptionNamesTheBankAndTheOptionsFollowIt) {
    scriptKeys("\x1b");
    const std::string option = club;
    EXPECT_EQ(runFromBundled({"--data", option.c_str(), "sv", "bw"}), 229);
    EXPECT_EQ(languages.currentLanguage, LanguageSwedish);
    EXPECT_TRUE(g_colourState.bwMode);
    EXPECT_EQ(settings.dataLocations[0].directory, club + "/");
    // Swedish was asked for, and the club has only Finnish files: nothing of the bundled bank.
    EXPECT_EQ(identifications().find("DEMO"), std::string::npos) << identifications();

    resetCommonState();
    recordKeyMoments();
    scriptKeys("\x1b");
    const std::string joined = "--data=" + club;
    EXPECT_EQ(runFromBundled({joined.c_str(), "su"}), 229);
    EXPECT_NE(identifications().find("RASOS TESTI OSA 0"), std::string::npos) << identifications();
    EXPECT_NE(identifications().find("RALII TESTI OSA 2"), std::string::npos) << identifications();
}

TEST_F(OwnBankTest, OptionAfterTheLanguageWordNamesTheBankAllTheSame) {
    scriptKeys("\x1b");
    const std::string option = club;
    EXPECT_EQ(runFromBundled({"su", "--data", option.c_str(), "bw"}), 229);
    EXPECT_TRUE(g_colourState.bwMode);
    EXPECT_EQ(identifications().find("DEMO"), std::string::npos) << identifications();
    EXPECT_NE(identifications().find("RASOS TESTI OSA 0"), std::string::npos) << identifications();
}

TEST_F(OwnBankTest, EnvironmentNamesTheBankAndTheOptionOverrulesIt) {
    ::setenv("KMODULI_DATA", club.c_str(), 1);
    scriptKeys("\x1b");
    EXPECT_EQ(runFromBundled({"su"}), 229);
    EXPECT_NE(identifications().find("RASOS TESTI OSA 0"), std::string::npos) << identifications();

    resetCommonState();
    recordKeyMoments();
    scriptKeys("\x1b");
    const std::string option = bundled;
    EXPECT_EQ(runFromBundled({"--data", option.c_str(), "su"}), 229);
    EXPECT_NE(identifications().find("RASOS DEMO 0"), std::string::npos) << identifications();
}

TEST(DataLocations, ProgramDirectoryFirstThenCurrentDirectory) {
    resetCommonState();
    BankSettings settings;
    settleDataLocations(settings, "/opt/kmoduli/Bin/");
    EXPECT_EQ(settings.dataLocations[0].directory, "/opt/kmoduli/Bin/");  // case kept
    EXPECT_EQ(settings.dataLocations[0].drive, "");
    EXPECT_EQ(settings.dataLocations[1].directory, "");
    EXPECT_EQ(settings.firstDataLocation, 0);
    settleDataLocations(settings, "");
    EXPECT_EQ(settings.firstDataLocation, 1);  // both entries name the current directory
}

}  // namespace
