// SPDX-License-Identifier: MIT
// The main menu: its sorted entries in both languages, the dispatch by the unsorted key sets,
// the hidden choice, the exam source question, the flags it sets and the language switch.
#include <filesystem>
#include <string>
#include <vector>

#include "bank/bank.h"
#include "guide/guide.h"
#include "history/history_file.h"
#include "history/history_keeping.h"
#include "platform/system.h"
#include "paper/paper_series.h"
#include "platform/console.h"
#include "quiz/quiz_list.h"
#include "shell/menu.h"
#include "shell/menu_activities.h"
#include "shell/program.h"
#include "shell/startup.h"
#include "support/bank_support.h"
#include "support/fixture_bank.h"
#include "support/golden_screen.h"
#include "support/quiz_support.h"
#include "support/test_support.h"
#include "text/cp437.h"
#include "text/menu_texts.h"

namespace {

// The rows the menu shows, from its table of activities: a new activity changes them here
// without a test to edit. The golden screens hold the rows as the user sees them.
std::vector<std::string> expectedMenuRows(Language language) {
    std::vector<std::string> rows{cp437ToUtf8(menuTitle.in(language)), ""};
    for (const char* entry : shownMenuEntries(language)) rows.push_back("   " + cp437ToUtf8(entry));
    rows.push_back("");
    rows.push_back(cp437ToUtf8(menuPrompt.in(language)));
    return rows;
}

const std::vector<std::string> finnishMenu = expectedMenuRows(LanguageFinnish);
const std::vector<std::string> swedishMenu = expectedMenuRows(LanguageSwedish);

std::vector<std::string> menuRowsAt(const KeyMoment& m) {
    std::vector<std::string> rows;
    for (int row = 3; row <= 14; ++row) rows.push_back(momentRow(m, row));
    return rows;
}

// Finds the text in whichever row it stands, but only if it lies whole within one row.
bool showsText(const KeyMoment& m, const std::string& text) {
    for (int row = 1; row <= screenRows; ++row)
        if (momentRow(m, row).find(text) != std::string::npos) return true;
    return false;
}

class MenuTest : public ConsoleTest {
protected:
    void SetUp() override {
        ConsoleTest::SetUp();
        useLanguage(LanguageFinnish);
        // The same bank in each language: a test may switch the screen's language first.
        for (const Language language : allLanguages) fixtureStandardBank(banks.of(language), 2);
        quiz.mode = QuizNotComposed;  // set only when a quiz is composed
        recordKeyMoments();
    }
    void TearDown() override {
        for (const Language language : allLanguages) fixtureClearBank(banks.of(language));
    }

    Program program;  // the record of the run the menu belongs to
    QuizState& quiz = program.quiz;  // its quiz, as the activities leave it
    // The languages the menu is given are the program's own.
    LanguageSettings& languages = program.languages;
    Language& language = program.languages.currentLanguage;
    void useLanguage(Language chosen) {
        settleLanguage(languages, chosen);
        tellScreenLanguage(chosen);
    }
    LanguageBanks& banks = program.banks;
    BankSettings& settings = banks.settings;
    StatementBank& bank = banks.of(LanguageFinnish);
    int run() { return runUntilEnd([this] { runMainMenu(program); }); }

    // Runs the menu until the program waits for a key the script does not have; the screen and
    // the state are then those of the activity the keys led to.
    bool runUntilWaiting() {
        try {
            runMainMenu(program);
        } catch (const ScriptExhausted&) {
            return true;
        }
        return false;
    }
};

struct MenuScreenCase {
    Language language;
    const std::vector<std::string>* rows;
    const char* quitKey;
    const char* echoedRow;
};

void PrintTo(const MenuScreenCase& c, std::ostream* os) { *os << "language " << languageNumber(c.language); }

class MenuScreenTest : public MenuTest, public ::testing::WithParamInterface<MenuScreenCase> {};

TEST_F(MenuTest, BothMenusMatchTheirGoldenScreens) {
    for (Language language : allLanguages) {
        SCOPED_TRACE(language);
        resetCommonState();
        useLanguage(language);
        recordKeyMoments();
        scriptKeys("X");
        EXPECT_EQ(run(), -1);
        expectGoldenScreen("shell", language == LanguageFinnish ? "menu_fi" : "menu_sv", momentAtKey(0).console);
    }
}

TEST_P(MenuScreenTest, ListsTheEntriesSortedAndQuits) {
    const MenuScreenCase& c = GetParam();
    useLanguage(c.language);
    scriptKeys(c.quitKey);
    EXPECT_EQ(run(), -1);
    const KeyMoment& shown = momentAtKey(0);
    EXPECT_EQ(menuRowsAt(shown), *c.rows);
    EXPECT_EQ(momentRow(shown, 1), "");
    EXPECT_EQ(momentRow(shown, 2), "");
    EXPECT_EQ(momentRow(shown, 15), "");
    EXPECT_EQ(momentCursorRow(shown), 14);
    for (int row = 3; row <= 14; ++row) EXPECT_EQ(shown.console.cells[row - 1][3].attr, 0x07);
    EXPECT_EQ(screenRowTrimmed(14), c.echoedRow);
    EXPECT_EQ(g_script.tones, 0);
}

INSTANTIATE_TEST_SUITE_P(Languages, MenuScreenTest,
                         ::testing::Values(MenuScreenCase{LanguageFinnish, &finnishMenu, "X", "Valinta: X"},
                                           MenuScreenCase{LanguageSwedish, &swedishMenu, "x", "Val: X"}));

// Which quiz a key starts: the choice is the key's place in the unsorted key set.
struct DispatchCase {
    const char* name;
    Language language;
    // The exam choices take two keys: T, then the answer to the question of where the statements
    // come from.
    const char* keys;
    QuizMode mode;
    bool examMode;
    const char* partChoice;  // row 1 of the part choice that the quiz opens with
};

void PrintTo(const DispatchCase& c, std::ostream* os) { *os << c.name; }

class MenuDispatchTest : public MenuTest, public ::testing::WithParamInterface<DispatchCase> {};

TEST_P(MenuDispatchTest, StartsTheQuizOfTheChoice) {
    const DispatchCase& c = GetParam();
    useLanguage(c.language);
    quiz.examMode = !c.examMode;
    quiz.officialExam = true;
    scriptKeys(c.keys);
    runUntilWaiting();
    EXPECT_EQ(quiz.mode, c.mode);
    EXPECT_EQ(quiz.examMode, c.examMode);
    if (c.partChoice) {
        EXPECT_EQ(screenRowTrimmed(1), c.partChoice);
    }
    EXPECT_FALSE(quiz.officialExam);
    EXPECT_EQ(languages.currentLanguage, c.language);
    EXPECT_EQ(g_script.tones, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Choices, MenuDispatchTest,
    ::testing::Values(
        DispatchCase{"FinnishEveryStatement", LanguageFinnish, "J", QuizEveryStatement, false, "Moduli koostuu osista"},
        DispatchCase{"FinnishEveryStatementLowerCase", LanguageFinnish, "j", QuizEveryStatement, false, "Moduli koostuu osista"},
        DispatchCase{"FinnishRandomBrowsing", LanguageFinnish, "s", QuizRandomBrowse, false, "Moduli koostuu osista"},
        DispatchCase{"FinnishDrawnExam", LanguageFinnish, "Ta", QuizDrawnExam, true, "Moduli koostuu osista"},
        DispatchCase{"FinnishExamFromFile", LanguageFinnish, "tL", QuizFromFile, true, nullptr},
        DispatchCase{"SwedishEveryStatementIsV", LanguageSwedish, "v", QuizEveryStatement, false, "Modulen innehåller delarna"},
        DispatchCase{"SwedishRandomBrowsingIsB", LanguageSwedish, "B", QuizRandomBrowse, false, "Modulen innehåller delarna"},
        DispatchCase{"SwedishDrawnExamIsL", LanguageSwedish, "tl", QuizDrawnExam, true, "Modulen innehåller delarna"},
        DispatchCase{"SwedishExamFromFileIsF", LanguageSwedish, "Tf", QuizFromFile, true, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuTest, EscAtTheExamSourceReturnsToTheMenu) {
    scriptKeys("T\x1bX");
    EXPECT_EQ(run(), -1);
    const KeyMoment& asked = momentAtKey(1);
    EXPECT_EQ(momentRow(asked, 14), "Valinta: T");
    EXPECT_EQ(momentRow(asked, 15), "Arvonko väittämät vai Luenko tiedostosta? A/L");
    const KeyMoment& back = momentAtKey(2);
    EXPECT_EQ(menuRowsAt(back), finnishMenu);
    EXPECT_EQ(momentRow(back, 15), "");
    EXPECT_EQ(quiz.mode, QuizNotComposed);
    EXPECT_TRUE(quiz.examMode);
    EXPECT_EQ(g_script.tones, 0);
}

TEST_F(MenuTest, SwedishExamSourceQuestionTakesLAndF) {
    useLanguage(LanguageSwedish);
    scriptKeys("TA\x1bX");  // A is no answer in Swedish: it beeps
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(momentRow(momentAtKey(1), 15), "Skall jag Lotta påståenden eller läsa av Filen? L/F");
    EXPECT_EQ(g_script.tones, 1);
    EXPECT_EQ(quiz.mode, QuizNotComposed);
}

TEST_F(MenuTest, KeysOutsideTheSetBeepAndTheMenuWaits) {
    scriptKeys("QBFI\r");  // B, F and I are Swedish letters
    scriptKey(5);           // Ctrl-E is the Swedish hidden key, not the Finnish one
    scriptExtended(72);     // Up: its 0 beeps, then its code 72 ("H") beeps as no choice
    scriptKeys("X");
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(g_script.tones, 8);
    EXPECT_EQ(screenRowTrimmed(14), "Valinta: X");
    EXPECT_EQ(keyMoments().size(), 9u);  // every key read at the one prompt
}

TEST_F(MenuTest, QuitClearsTheReferenceAndOfficialFlags) {
    program.paperSeries.referencesSettled = true;
    quiz.officialExam = true;
    quiz.examMode = true;
    scriptKeys("X");
    EXPECT_EQ(run(), -1);
    EXPECT_FALSE(program.paperSeries.referencesSettled);
    EXPECT_FALSE(quiz.officialExam);
    EXPECT_TRUE(quiz.examMode);  // only the quiz choices set it
}

// The paper exam series: asked for its source after the letter, or, after the hidden control
// letter, straight for the exam identification.
struct PaperCase {
    const char* name;
    Language language;
    int key;
    const char* echo;
    const char* firstQuestion;  // row 15, where the series starts below the echo
};

void PrintTo(const PaperCase& c, std::ostream* os) { *os << c.name; }

class MenuPaperTest : public MenuTest, public ::testing::WithParamInterface<PaperCase> {};

TEST_P(MenuPaperTest, StartsThePaperSeries) {
    const PaperCase& c = GetParam();
    useLanguage(c.language);
    scriptKey(c.key);
    EXPECT_TRUE(runUntilWaiting());
    EXPECT_EQ(screenRowTrimmed(14), c.echo);
    EXPECT_EQ(screenRowTrimmed(15).rfind(c.firstQuestion, 0), 0u) << screenRowTrimmed(15);
    EXPECT_EQ(menuRowsAt(momentAtKey(0)), c.language == LanguageSwedish ? swedishMenu : finnishMenu);
    EXPECT_EQ(g_script.tones, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Choices, MenuPaperTest,
    ::testing::Values(
        PaperCase{"FinnishK", LanguageFinnish, 'K', "Valinta: K", "Arvonko väittämät, Luenko tiedostosta"},
        PaperCase{"FinnishLowerK", LanguageFinnish, 'k', "Valinta: K", "Arvonko väittämät, Luenko tiedostosta"},
        PaperCase{"SwedishE", LanguageSwedish, 'e', "Val: E", "Skall jag Lotta påståenden, läsa av Filen"},
        PaperCase{"FinnishHiddenCtrlK", LanguageFinnish, 11, "Valinta: ^K", "Tutkinnon viite:"},
        PaperCase{"SwedishHiddenCtrlE", LanguageSwedish, 5, "Val: ^E", "Tentamens identifikation:"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuTest, EscAtThePaperSourceComesBackToTheMenu) {
    program.paperSeries.referencesSettled = true;  // cleared before every choice
    scriptKeys("K\x1bX");
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(menuRowsAt(momentAtKey(2)), finnishMenu);
    EXPECT_EQ(momentRow(momentAtKey(2), 15), "");
    EXPECT_FALSE(program.paperSeries.referencesSettled);
}

class MenuWithFilesTest : public MenuTest {
protected:
    TempDir dir;
    void SetUp() override {
        MenuTest::SetUp();
        writeFixtureBank(settings, dir, LanguageFinnish);
        writeFixtureBank(settings, dir, LanguageSwedish);
    }
};

TEST_F(MenuWithFilesTest, GuideChoiceShowsTheGuideAndTheMenuPaintsOverItsBar) {
    writeSealedFile(dir.file("RAOPAS"), "Opastuksen ensimmäinen rivi\r\n");
    scriptKeys("o\x1bX");
    EXPECT_EQ(run(), -1);
    // Moment 1 is the guide waiting for its Esc, with its bar in row 25; moment 2 is the menu,
    // which must have blanked that row and given it back the plain attribute.
    const KeyMoment& guide = momentAtKey(1);
    EXPECT_EQ(momentRow(guide, 1), "Opastuksen ensimmäinen rivi");
    EXPECT_NE(momentRow(guide, 25), "");
    const KeyMoment& menu = momentAtKey(2);
    EXPECT_EQ(menuRowsAt(menu), finnishMenu);
    EXPECT_EQ(momentRow(menu, 25), "");
    EXPECT_EQ(menu.console.cells[24][0].attr, 0x07);
}

TEST_F(MenuWithFilesTest, SwitchingTwiceReloadsEachLanguage) {
    scriptKeys("V\r");  // to Swedish; Enter on the load screen
    scriptKeys("s\r");  // back to Finnish
    scriptKeys("X");
    EXPECT_EQ(run(), -1);
    EXPECT_TRUE(showsText(momentAtKey(1), "RAPAN TEST DEL 0"));
    EXPECT_EQ(menuRowsAt(momentAtKey(2)), swedishMenu);
    EXPECT_TRUE(showsText(momentAtKey(3), "RASOS TESTI OSA 0"));
    EXPECT_EQ(menuRowsAt(momentAtKey(4)), finnishMenu);
    EXPECT_EQ(languages.currentLanguage, LanguageFinnish);
    EXPECT_EQ(languages.outputLanguage, LanguageFinnish);
    EXPECT_STREQ(bank.parts[0].identification, "TESTI OSA 0");
    EXPECT_EQ(bank.statementCount, 6);
    expectBankInvariants(bank);
}

TEST_F(MenuWithFilesTest, SwitchedLanguageKeepsOutputLanguageAndGuideLanguage) {
    writeSealedFile(dir.file("RAGUIDE"), "Handledning\r\n");
    scriptKeys("V\r");
    scriptKeys("I\x1bX");  // the Swedish guide
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(languages.outputLanguage, LanguageSwedish);
    EXPECT_EQ(momentRow(momentAtKey(3), 1), "Handledning");
    EXPECT_EQ(program.guide.language, LanguageSwedish);
    const StatementBank& bank = banks.of(languages.currentLanguage);  // the screen's
    EXPECT_STREQ(bank.parts[2].identification, "TEST DEL 2");
}

TEST_F(MenuWithFilesTest, EscOnTheFinishedLoadScreenContinuesInTheNewLanguage) {
    scriptKeys("V\x1bX");
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(menuRowsAt(momentAtKey(2)), swedishMenu);
    EXPECT_EQ(languages.currentLanguage, LanguageSwedish);
}

// The switch tells the screen's new language to what the edges read: the page's language and
// the record of every screen from the reload on.
TEST_F(MenuWithFilesTest, TheSwitchTellsTheEdgesTheScreensNewLanguage) {
    // The key of the activity whose entry is the one given, in a language.
    const auto keyOf = [](const MessagePair& entry, Language language) {
        for (const MenuActivity& activity : menuActivities())
            if (std::string(activity.entry.in(language)) == entry.in(language))
                return std::string(activity.key.in(language));
        ADD_FAILURE() << "no such entry";
        return std::string();
    };
    for (const Language from : allLanguages) {
        SCOPED_TRACE(from);
        useLanguage(from);
        scriptKeys(keyOf(menuSwitchLanguageEntry, from) + "\r");
        scriptKeys(keyOf(menuQuitEntry, otherLanguage(from)));  // leave from the new menu
        EXPECT_EQ(run(), -1);
        EXPECT_EQ(keysLeft(), 0u);
        EXPECT_EQ(languages.currentLanguage, otherLanguage(from));
        EXPECT_EQ(screenLanguage(), otherLanguage(from));
        EXPECT_EQ(g_screenRecordState.record.kind, ScreenMenu);
        EXPECT_EQ(g_screenRecordState.record.language, languageNumber(otherLanguage(from)));
    }
}

TEST_F(MenuWithFilesTest, EscWhileReadingTheOtherLanguageEndsTheMenu) {
    scriptKeys("V");
    scriptKey(27, true);  // typed while the statements are read
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(keysLeft(), 0u);  // the menu asked for no further key
    EXPECT_EQ(languages.currentLanguage, LanguageSwedish);
    EXPECT_EQ(languages.outputLanguage, LanguageSwedish);
}

TEST_F(MenuWithFilesTest, TheProgramEndsWithTheFirstLoadsResultAfterAReload) {
    std::filesystem::remove(dir.file("RABES"));  // Swedish part 1 missing: that load gives 1
    std::vector<char*> argv{const_cast<char*>("kmoduli"), const_cast<char*>("su")};
    const std::string own = dir.path + "/";
    scriptKeys("\r");   // the first load screen
    scriptKeys("V\r");  // Swedish, with its load screen
    scriptKeys("X");
    EXPECT_EQ(runUntilEnd([&] { runProgramFrom(program, readCommandLine(2, argv.data()), own.c_str()); }), 3);
    EXPECT_EQ(menuRowsAt(momentAtKey(1)), finnishMenu);
    EXPECT_EQ(menuRowsAt(momentAtKey(3)), swedishMenu);
    EXPECT_EQ(bank.parts[1].fileLength, -1);
}

}  // namespace

// The progress entry tells how many statements are due today; nothing without a history, when
// none is due, or when the history is not kept. The rest of the menu stays as it is.
namespace {

class MenuDueTest : public MenuTest {
protected:
    TempDir folder;
    const std::int64_t nowMs = 1'772'438'400'000 + 40LL * 86'400'000;

    bool kept = true;

    void SetUp() override {
        MenuTest::SetUp();
        keepHistory();
    }
    void keepHistory() {
        program.history.kept = kept;
        program.history.path = folder.file("history.txt");
        g_clockState.fixed = true;
        g_clockState.seconds = nowMs / 1000;
    }
    // Three right first answers a day apart, the latest `daysAgo` days ago (due after about 12).
    void learn(int statement, int daysAgo, Language language = LanguageFinnish) {
        const Statement& s = bank.statements[statement];
        for (int k = 2; k >= 0; --k)
            ASSERT_EQ(appendAnswer(program.history.path,
                                   answerRecordOf(bank, s, HistoryPractice, language, s.sign,
                                                  nowMs - (daysAgo + k) * 86'400'000LL)),
                      HistoryWritten);
    }
    std::vector<std::string> shownMenu(Language language) {
        resetCommonState();
        fixtureStandardBank(bank, 2);
        keepHistory();
        useLanguage(language);
        recordKeyMoments();
        scriptKeys("X");
        EXPECT_EQ(run(), -1);
        return menuRowsAt(momentAtKey(0));
    }
};

}  // namespace

TEST_F(MenuDueTest, TheProgressEntryCountsTheStatementsDueToday) {
    learn(0, 30);
    learn(1, 40);
    learn(2, 1);  // learned yesterday: not due
    std::vector<std::string> finnish = finnishMenu;
    finnish[2] = "   E  Edistyminen ja kertaus (2 kerrattavaa)";
    EXPECT_EQ(shownMenu(LanguageFinnish), finnish);
    // The Swedish answers are another history: none of them is due.
    EXPECT_EQ(shownMenu(LanguageSwedish), swedishMenu);
    learn(3, 20, LanguageSwedish);
    std::vector<std::string> swedish = swedishMenu;
    swedish[4] = "   F  Framsteg och repetition (1 att repetera)";
    EXPECT_EQ(shownMenu(LanguageSwedish), swedish);
}

TEST_F(MenuDueTest, NothingIsAddedWithoutADueStatementOrAKeptHistory) {
    EXPECT_EQ(shownMenu(LanguageFinnish), finnishMenu);  // no file yet
    learn(2, 1);
    EXPECT_EQ(shownMenu(LanguageFinnish), finnishMenu);  // nothing due
    learn(0, 30);
    kept = false;
    EXPECT_EQ(shownMenu(LanguageFinnish), finnishMenu);  // not kept
    kept = true;
    writeFileBytes(program.history.path, "not a history\n");
    EXPECT_EQ(shownMenu(LanguageFinnish), finnishMenu);  // not ours
}
