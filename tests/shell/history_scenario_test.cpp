// SPDX-License-Identifier: MIT
// The answer history seen from the whole program: which activities append to it and which leave
// it alone, a state folder that cannot be made, and the moving commands of the command line.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

#include "bank/data_file.h"
#include "history/history_file.h"
#include "history/fingerprint.h"
#include "history/history_keeping.h"
#include "paper/exam_from_file.h"
#include "paper/paper_series.h"
#include "progress/progress_screen.h"
#include "platform/browser_storage.h"
#include "progress/recorded_exam.h"
#include "platform/system.h"
#include "quiz/exam_journal.h"
#include "quiz/quiz.h"
#include "quiz/quiz_list.h"
#include "shell/history_commands.h"
#include "support/bank_support.h"
#include "support/fixture_bank.h"
#include "support/paper_support.h"
#include "support/quiz_support.h"
#include "support/test_support.h"
#include "text/cp437.h"
#include "text/message.h"

namespace {

std::size_t lineCount(const std::string& bytes) {
    std::size_t lines = 0;
    for (char c : bytes) lines += c == '\n';
    return lines;
}

class HistoryScenarioTest : public BankRecordTest {
protected:
    QuizState quiz;       // the quiz the test drives
    ExamJournal journal;  // and its journal

protected:
    TempDir dir;
    std::string state;
    std::string history;
    HistoryKeeping keeping;  // the run's history record

    void SetUp() override {
        BankRecordTest::SetUp();
        useLanguage(LanguageFinnish);
        fixtureClearBank(bank);
        fixtureStandardBank(bank, 3);
        useSpreadRandomSequence();
        recordKeyMoments();
        g_clockState.fixed = true;
        g_clockState.date = CalendarDate{1, 1, 2000};
        state = dir.file("tila");
        history = historyPathIn(state);
        keepHistoryIn(state.c_str());
    }
    void TearDown() override { fixtureClearBank(bank); }

    void keepHistoryIn(const char* folder) {
        StateSettings settings;
        settings.stateOption = folder;
        settleHistoryKeeping(keeping, settings);
    }

    // Runs an activity whose script may run out on its last screen: only what it recorded counts.
    static void runActivity(const std::function<void()>& body) {
        try {
            body();
        } catch (const ScriptExhausted&) {
        } catch (const ProgramEnded&) {
        }
    }
};

// Each activity with the keys that give one answer, '+' to the first statement shown (or, for the examiner's activities, the
// whole of their run), and whether the history must grow.
struct ActivityCase {
    const char* name;
    std::function<void(QuizState& quiz, ExamJournal& journal, LanguageSettings& languages, LanguageBanks& banks, HistoryKeeping& keeping, const std::string& dir)> run;
    bool appends;
    HistoryMode mode = HistoryPractice;  // of the answer appended
};

void PrintTo(const ActivityCase& c, std::ostream* os) { *os << c.name; }

void writeReferenceFile(const std::string& dir, bool sealed) {
    const std::string content = "KOE 9\r\nRASOS TESTI OSA 0\r\n01001\r\n01002\r\n";
    writeFileBytes(dir + "/KOE.TXT", sealed ? sealDataContent(content) : content);
}

const ActivityCase activityCases[] = {
    {"Practice",
     [](QuizState& quiz, ExamJournal& journal, LanguageSettings& languages, LanguageBanks& banks, HistoryKeeping& keeping, const std::string&) {
         scriptKeys("1\r+");
         runQuiz(quiz, journal, languages, banks, keeping, QuizEveryStatement);
     },
     true},
    {"RandomBrowsing",
     [](QuizState& quiz, ExamJournal& journal, LanguageSettings& languages, LanguageBanks& banks, HistoryKeeping& keeping, const std::string&) {
         scriptKeys("1\r+");
         runQuiz(quiz, journal, languages, banks, keeping, QuizRandomBrowse);
     },
     true, HistoryBrowse},
    {"DrawnExam",
     [](QuizState& quiz, ExamJournal& journal, LanguageSettings& languages, LanguageBanks& banks, HistoryKeeping& keeping, const std::string&) {
         quiz.examMode = true;
         scriptKeys("1\r+");
         runQuiz(quiz, journal, languages, banks, keeping, QuizDrawnExam);
     },
     true, HistoryExam},
    {"ExamReadFromAnUnofficialFile",
     [](QuizState& quiz, ExamJournal& journal, LanguageSettings& languages, LanguageBanks& banks, HistoryKeeping& keeping, const std::string& dir) {
         quiz.examMode = true;
         writeReferenceFile(dir, false);
         scriptKeys("koe.txt\rE\rOulu\rKOve\rKMaija\rK+");
         runExamFromFile(quiz, journal, languages, banks, keeping);
     },
     true, HistoryExam},
    {"OfficialExam",
     [](QuizState& quiz, ExamJournal& journal, LanguageSettings& languages, LanguageBanks& banks, HistoryKeeping& keeping, const std::string& dir) {
         quiz.examMode = true;
         writeReferenceFile(dir, true);
         scriptKeys("koe.txt\rK\rOulu\rKOve\rKMaija\rK+-");
         scriptExtended(68);
         scriptKeys("\r");
         runExamFromFile(quiz, journal, languages, banks, keeping);
     },
     false},
    {"PaperSeries",
     [](QuizState& quiz, ExamJournal& journal, LanguageSettings& languages, LanguageBanks& banks, HistoryKeeping&, const std::string& dir) {
         papertest::DeviceRedirect printer("PRN", "|cat >> " + dir + "/printer");
         scriptKeys("a007 1.1.2000 /5\r1 2 3\rkekttulos.txt\re");
         PaperSeriesState series;
         runPaperExamSeries(quiz, journal, banks, series, languages, false);
     },
     false},
    {"HiddenPaperSeries",
     [](QuizState& quiz, ExamJournal& journal, LanguageSettings& languages, LanguageBanks& banks, HistoryKeeping&, const std::string& dir) {
         papertest::DeviceRedirect printer("PRN", "|cat >> " + dir + "/printer");
         scriptKeys("ID 1\re");
         PaperSeriesState series;
         runPaperExamSeries(quiz, journal, banks, series, languages, true);
     },
     false},
};

class HistoryByActivity : public HistoryScenarioTest,
                          public ::testing::WithParamInterface<ActivityCase> {};

TEST_P(HistoryByActivity, AppendsOnlyWhereTheCandidatePractises) {
    const ActivityCase& c = GetParam();
    // A history from an earlier run, which no activity may rewrite (the last statement, which
    // the one answer given below does not reach).
    ASSERT_TRUE(keeping.kept);
    const Statement& earlier = bank.statements[bank.statementCount - 1];
    recordAnswer(bank, keeping, earlier, HistoryPractice, LanguageFinnish, '+');
    const std::string before = readFileBytes(history);
    ASSERT_EQ(lineCount(before), 2u);  // the format line and the one answer

    runActivity([&] { c.run(quiz, journal, languages, banks, keeping, dir.path); });

    const std::string after = readFileBytes(history);
    EXPECT_EQ(keysLeft(), 0u) << "the activity stopped early; screen:\n" << screenText();
    if (!c.appends) {
        EXPECT_EQ(after, before);
        return;
    }
    ASSERT_EQ(after.rfind(before, 0), 0u) << "the earlier lines must stay as they were";
    EXPECT_EQ(readHistoryFile(history).unreadableLines, 0);
    // The lines added, read on their own under the format line.
    HistoryLog added;
    readHistoryBytes(before.substr(0, before.find('\n') + 1) + after.substr(before.size()), added);
    ASSERT_EQ(added.answers.size(), 1u) << after;
    EXPECT_EQ(added.unreadableLines, 0);
    const AnswerRecord& given = added.answers[0];
    EXPECT_EQ(given.answer, '+');
    EXPECT_EQ(given.fingerprint, statementFingerprint(bank.statements[quiz.list.entries[0]]));
    EXPECT_EQ(given.mode, c.mode);
    EXPECT_EQ(given.language, LanguageFinnish);
}

INSTANTIATE_TEST_SUITE_P(Activities, HistoryByActivity, ::testing::ValuesIn(activityCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A state folder under a regular file cannot be made, whoever runs the tests: the program works
// as before and the progress screen says why nothing is kept.
TEST_F(HistoryScenarioTest, AFolderThatCannotBeMadeKeepsNothingAndTheProgressScreenSaysSo) {
    writeFileBytes(dir.file("tiedosto"), "x");
    const std::string blocked = dir.file("tiedosto/tila");
    keepHistoryIn(blocked.c_str());
    EXPECT_FALSE(keeping.kept);
    ASSERT_NE(keeping.problem, nullptr);

    scriptKeys("1\r");
    for (int i = 0; i < 3 * 3 * 3; ++i) scriptKey('+');  // beeps or cards where wrong
    runActivity([&] { runQuiz(quiz, journal, languages, banks, keeping, QuizEveryStatement); });
    EXPECT_GT(keyMoments().size(), 3u);  // the practice went on answer after answer
    EXPECT_FALSE(std::filesystem::exists(blocked));

    for (Language language : {LanguageFinnish, LanguageSwedish}) {
        SCOPED_TRACE(language);
        useLanguage(language);
        scriptKeys("1\r");
        scriptKey(27);
        runActivity([&] { runProgressScreen(quiz, journal, language, bank, keeping); });
        const std::string why = language == LanguageFinnish
                                    ? "Edistymistä ei tallenneta: tallennushakemistoa ei voi luoda"
                                    : "Framstegen sparas inte: sparkatalogen kan inte skapas";
        EXPECT_NE(screenText().find(why), std::string::npos) << screenText();
    }
}

TEST_F(HistoryScenarioTest, NoHistoryKeepsNothingAndSaysSo) {
    StateSettings settings;
    settings.noHistory = true;
    settings.stateOption = state.c_str();
    settleHistoryKeeping(keeping, settings);
    EXPECT_FALSE(keeping.kept);
    scriptKeys("1\r+");
    runActivity([&] { runQuiz(quiz, journal, languages, banks, keeping, QuizEveryStatement); });
    EXPECT_FALSE(std::filesystem::exists(history));
    scriptKeys("1\r");
    scriptKey(27);
    runActivity([&] { runProgressScreen(quiz, journal, language, bank, keeping); });
    EXPECT_NE(screenText().find("Edistymistä ei tallenneta: tallennus on kytketty pois"),
              std::string::npos)
        << screenText();
    // Nor can it be moved.
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(exportHistoryCommand(settings, dir.file("ulos.txt")), historyCommandFailed);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "kmoduli: the history is turned off (--no-history or an empty KMODULI_STATE)\n");
    EXPECT_FALSE(std::filesystem::exists(dir.file("ulos.txt")));
}

// A history that cannot take the answers is named when the program starts, before any answer.
TEST_F(HistoryScenarioTest, AHistoryNotOursOrNotWritableIsNamedAtStart) {
    struct Case {
        const char* name;
        std::string content;
        bool readOnly;
        const char* why;
    };
    const Case cases[] = {
        {"foreign", "my own notes\n", false, "historiatiedosto ei ole tämän ohjelman"},
        {"newer", "kmoduli-history 9\n", false, "historiatiedosto on ohjelman uudemmasta versiosta"},
        {"read-only", historyFormatLine(), true, "historiatiedostoon ei voi kirjoittaa"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::create_directories(state);
        writeFileBytes(history, c.content);
        ::chmod(history.c_str(), c.readOnly ? 0444 : 0644);
        keepHistoryIn(state.c_str());
        if (c.readOnly && ::access(history.c_str(), W_OK) == 0) continue;  // root writes anyway
        EXPECT_FALSE(keeping.kept);
        ASSERT_NE(keeping.problem, nullptr);
        EXPECT_EQ(std::string(msgIn(LanguageFinnish, *keeping.problem)), toCp437(c.why));
        ::chmod(history.c_str(), 0644);
    }
}

// An answer that cannot be recorded says so once, on the page where it was given.
TEST_F(HistoryScenarioTest, AnAnswerThatCannotBeRecordedSaysSoOnThePage) {
    keepHistoryIn(state.c_str());
    ASSERT_TRUE(keeping.kept);
    // The folder becomes something the history cannot be written in after the start.
    std::filesystem::create_directories(history);  // a folder where the file should be
    scriptKeys("1\r");
    scriptKey(bank.statements[0].sign);
    scriptKeys("\r");  // the notice's Enter
    scriptKey(bank.statements[1].sign);  // the next answer: nothing more to say
    runActivity([&] { runQuiz(quiz, journal, languages, banks, keeping, QuizEveryStatement); });
    EXPECT_FALSE(keeping.kept);
    int told = 0;
    for (const KeyMoment& m : keyMoments())
        told += momentRow(m, 24) == "Edistymistä ei tallenneta: historiatiedostoon ei voi kirjoittaa";
    EXPECT_EQ(told, 1);
}

// The evidence of the history is the first answer of each asking, given through the real quiz:
// a press again on the same statement and the answer typed after practice refused one are
// written as such, and a drawn exam thrown away keeps what was answered.
TEST_F(HistoryScenarioTest, TheQuizWritesWhichPressOfAnAskingEachAnswerWas) {
    struct Case {
        const char* name;
        std::function<void()> run;
        std::vector<AskingKind> askings;
    };
    const Case cases[] = {
        {"practice: a wrong answer refused, the shown one typed",
         [&] {
             const char wrong = bank.statements[0].sign == '+' ? '-' : '+';
             scriptKeys("1\r");
             scriptKey(wrong);
             scriptKeys("\r");  // the card's Enter
             scriptKey(bank.statements[0].sign);
             runQuiz(quiz, journal, languages, banks, keeping, QuizEveryStatement);
         },
         {AskingFirst, AskingCorrected}},
        {"drawn exam: answered, back with Shift-Tab, answered again, thrown away",
         [&] {
             quiz.examMode = true;
             scriptKeys("1\r+");
             scriptExtended(15);  // Shift-Tab
             scriptKeys("-");
             scriptKey(27);
             scriptKeys("K");
             runQuiz(quiz, journal, languages, banks, keeping, QuizDrawnExam);
         },
         {AskingFirst, AskingAgain}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(state);
        keepHistoryIn(state.c_str());
        runActivity(c.run);
        const HistoryLog log = readHistoryFile(history);
        // The clock stands still in tests: the records have one time, so their order says nothing.
        std::vector<AskingKind> written;
        for (const AnswerRecord& r : log.answers) written.push_back(r.asking);
        std::sort(written.begin(), written.end());
        EXPECT_EQ(written, c.askings);
        EXPECT_EQ(log.answers[0].fingerprint, log.answers[1].fingerprint);
    }
}

// A drawn exam's summary is in the file the moment the exam is graded: the run ended on the
// results screen or in the review of wrong answers (the script runs out there, as a kill would
// end it) has kept it, once.
TEST_F(HistoryScenarioTest, AnExamSummaryOutlivesAnEndDuringItsResultsOrReview) {
    struct EndCase {
        const char* where;
        const char* keysAfterCheck;  // after F10: the results screen, then the review question
        const char* lastScreen;      // a text of the screen the run ended on
    };
    const EndCase cases[] = {
        {"results", "", "Vastasit"},
        {"review", "\rK", "Enter"},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.where);
        std::filesystem::remove(history);
        quiz.examMode = true;
        scriptKeys("1\r+");
        scriptExtended(68);
        scriptKeys(c.keysAfterCheck);
        bool ended = false;
        try {
            runRecordedExam(quiz, journal, languages, banks, keeping);
        } catch (const ScriptExhausted&) {
            ended = true;
        }
        ASSERT_TRUE(ended) << "the exam did not wait on its " << c.where << "; screen:\n"
                           << screenText();
        EXPECT_NE(screenText().find(c.lastScreen), std::string::npos) << screenText();
        const HistoryLog log = readHistoryFile(history);
        ASSERT_EQ(log.exams.size(), 1u);
        const ExamSummaryRecord& exam = log.exams[0];
        EXPECT_EQ(exam.chosenCount, 1);
        EXPECT_EQ(exam.parts[0], 0);
        EXPECT_EQ(exam.count[0], quiz.list.count);
        const bool firstRight = bank.statements[quiz.list.entries[0]].sign == '+';
        EXPECT_EQ(exam.correct[0], firstRight ? 1 : 0);  // the one answer given
        EXPECT_GE(exam.predictedAccepted, 0.0);  // predicted before the exam began
        EXPECT_EQ(log.answers.size(), 1u);
    }
}

// The web edition keeps progress in the browser's storage: the progress screen's last line says
// so in place of a folder, and whether the browser promised to keep it, or that it refused.
struct BrowserStorageCase {
    BrowserStorageState state;
    const char* finnish;
    const char* swedish;
    int colour;
};
const BrowserStorageCase browserStorageCases[] = {
    {BrowserStorageNotKnownYet,
     "Edistyminen tallennetaan tähän selaimeen; sen säilymistä ei vielä tiedetä.",
     "Framstegen sparas i den här webbläsaren; om den behåller dem är ännu inte känt.", LightGrey},
    {BrowserStoragePromised,
     "Edistyminen tallennetaan tähän selaimeen, joka on luvannut säilyttää sen.",
     "Framstegen sparas i den här webbläsaren, som har lovat att behålla dem.", LightGrey},
    {BrowserStorageNotPromised,
     "Edistyminen tallennetaan tähän selaimeen, joka ei ole luvannut säilyttää sitä.",
     "Framstegen sparas i den här webbläsaren, som inte har lovat att behålla dem.", LightGrey},
    {BrowserStorageRefused, "Edistymistä ei tallenneta: selain ei anna tallennustilaa tälle sivulle",
     "Framstegen sparas inte: webbläsaren ger inget lagringsutrymme åt den här sidan", LightMagenta},
};
BrowserStorageState g_browserState = BrowserStorageNotKnownYet;

TEST_F(HistoryScenarioTest, InTheBrowserTheProgressScreenSaysWhetherTheBrowserKeepsIt) {
    struct EdgeGuard {
        EdgeGuard() { g_browserStorageEdge.state = [] { return g_browserState; }; }
        ~EdgeGuard() { g_browserStorageEdge = BrowserStorageEdge{}; }
    } guard;
    for (const BrowserStorageCase& c : browserStorageCases) {
        g_browserState = c.state;
        for (Language language : {LanguageFinnish, LanguageSwedish}) {
            SCOPED_TRACE(std::to_string(c.state) + " " + std::to_string(languageNumber(language)));
            useLanguage(language);
            scriptKeys("1\r");
            scriptKey(27);
            runActivity([&] { runProgressScreen(quiz, journal, language, bank, keeping); });
            const std::string line = language == LanguageFinnish ? c.finnish : c.swedish;
            EXPECT_NE(screenText().find(line), std::string::npos) << screenText();
            EXPECT_EQ(screenText().find(state), std::string::npos);  // no folder in the browser
            EXPECT_EQ(g_console.cells[23][0].attr & 0x0F, c.colour);
        }
    }
}

// Export and import through the commands of the command line: the export is the history
// itself, and an import takes the new records, counts the ones it had and refuses bad lines.
class HistoryCommandsTest : public HistoryScenarioTest {
protected:
    StateSettings settings() const {
        StateSettings s;
        s.stateOption = state.c_str();
        return s;
    }
    int exported(const std::string& target, std::string& said) const {
        ::testing::internal::CaptureStderr();
        const int status = exportHistoryCommand(settings(), target);
        said = ::testing::internal::GetCapturedStderr();
        return status;
    }
    int imported(const std::string& source, std::string& said) const {
        ::testing::internal::CaptureStderr();
        const int status = importHistoryCommand(settings(), source);
        said = ::testing::internal::GetCapturedStderr();
        return status;
    }
    AnswerRecord answer(int statement, std::int64_t timeMs, bool right) {
        return answerRecordOf(bank, bank.statements[statement], HistoryPractice, LanguageFinnish,
                              right == (bank.statements[statement].sign == '+') ? '+' : '-',
                              timeMs);
    }
};

TEST_F(HistoryCommandsTest, ExportGivesTheHistoryItself) {
    recordAnswer(bank, keeping, bank.statements[0], HistoryPractice, LanguageFinnish, '+');
    recordAnswer(bank, keeping, bank.statements[1], HistoryBrowse, LanguageFinnish, '-');
    std::string said;
    EXPECT_EQ(exported(dir.file("ulos.txt"), said), 0);
    EXPECT_EQ(said, "kmoduli: history exported to " + dir.file("ulos.txt") + "\n");
    EXPECT_EQ(readFileBytes(dir.file("ulos.txt")), readFileBytes(history));
    // A folder that does not exist cannot take the file.
    EXPECT_EQ(exported(dir.file("ei/ulos.txt"), said), historyCommandFailed);
    EXPECT_EQ(said, "kmoduli: " + dir.file("ei/ulos.txt") + " cannot be written\n");
}

TEST_F(HistoryCommandsTest, ImportTakesNewRecordsAndRefusesBadLines) {
    const std::int64_t t = 1'772'438'400'000;
    ASSERT_EQ(appendAnswer(history, answer(0, t, true)), HistoryWritten);
    const std::string own = readFileBytes(history);

    const std::string torn = formatAnswerLine(answer(2, t + 3000, true));
    std::string source = historyText(HistoryLog{});  // the format line alone
    source += formatAnswerLine(answer(0, t, true));         // the history has it already
    source += formatAnswerLine(answer(1, t + 1000, false));  // new
    source += formatAnswerLine(answer(1, t + 1000, false));  // the same twice
    source += "tämä rivi ei ole kmodulin\n";                  // foreign
    source += formatAnswerLine(answer(2, t + 2000, true));  // new
    source += torn.substr(0, torn.size() / 2);                // torn by a kill
    writeFileBytes(dir.file("sisaan.txt"), source);

    std::string said;
    EXPECT_EQ(imported(dir.file("sisaan.txt"), said), 0);
    EXPECT_EQ(said, "kmoduli: imported 2 records from " + dir.file("sisaan.txt") +
                        " (2 already present, 2 lines refused)\n");
    const std::string merged = readFileBytes(history);
    EXPECT_EQ(merged.rfind(own, 0), 0u) << merged;
    const HistoryLog log = readHistoryFile(history);
    EXPECT_EQ(log.status, HistoryRead);
    EXPECT_EQ(log.unreadableLines, 0);
    EXPECT_EQ(log.duplicateLines, 0);
    ASSERT_EQ(log.answers.size(), 3u);

    // The same again takes nothing; the file stays as it is.
    EXPECT_EQ(imported(dir.file("sisaan.txt"), said), 0);
    EXPECT_EQ(said, "kmoduli: imported 0 records from " + dir.file("sisaan.txt") +
                        " (4 already present, 2 lines refused)\n");
    EXPECT_EQ(readFileBytes(history), merged);
}

struct RefusedImportCase {
    const char* name;
    const char* bytes;  // nullptr: no file at all
    const char* reason;
};

void PrintTo(const RefusedImportCase& c, std::ostream* os) { *os << c.name; }

class RefusedImport : public HistoryCommandsTest,
                      public ::testing::WithParamInterface<RefusedImportCase> {};

TEST_P(RefusedImport, ChangesNothingAndSaysWhy) {
    const RefusedImportCase& c = GetParam();
    recordAnswer(bank, keeping, bank.statements[0], HistoryPractice, LanguageFinnish, '+');
    const std::string before = readFileBytes(history);
    const std::string source = dir.file("sisaan.txt");
    if (c.bytes) writeFileBytes(source, c.bytes);
    std::string said;
    EXPECT_EQ(imported(source, said), historyCommandFailed);
    EXPECT_EQ(said, "kmoduli: " + source + c.reason + "\n");
    EXPECT_EQ(readFileBytes(history), before);
}

INSTANTIATE_TEST_SUITE_P(
    Files, RefusedImport,
    ::testing::Values(RefusedImportCase{"Missing", nullptr, " cannot be read"},
                      RefusedImportCase{"Empty", "", " is not a kmoduli history"},
                      RefusedImportCase{"SomeOtherText", "ostoslista\nmaitoa\n",
                                        " is not a kmoduli history"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
