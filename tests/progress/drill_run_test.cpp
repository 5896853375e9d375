// SPDX-License-Identifier: MIT
// The drill run from the progress screen through the real quiz: the order in which it asks the
// statements, the return of a wrong answer, the answers it records and its end text.
#include "progress/drill_run.h"

#include <algorithm>
#include <string>
#include <vector>

#include "history/fingerprint.h"
#include "history/history_file.h"
#include "history/history_fixture.h"
#include "history/history_keeping.h"
#include "platform/keys.h"
#include "platform/system.h"
#include "progress/progress_screen.h"
#include "quiz/exam_journal.h"
#include "quiz/quiz_list.h"
#include "quiz/drill_list.h"
#include "support/bank_support.h"
#include "support/fixture_bank.h"
#include "support/quiz_support.h"
#include "support/test_support.h"
#include "text/cp437.h"

namespace {

class DrillRunTest : public BankRecordTest {
protected:
    QuizState quiz;       // the quiz the test drives
    ExamJournal journal;  // and its journal

protected:
    HistoryKeeping history;  // the run's history record
    TempDir dir;
    const std::int64_t now = dayOneMs + 30 * dayMs;
    std::vector<int> statements;  // bank indexes by statement number - 1

    void SetUp() override {
        BankRecordTest::SetUp();
        useLanguage(LanguageFinnish);
        fixtureClearBank(bank);
        useSpreadRandomSequence();
        recordKeyMoments();
        g_clockState.fixed = true;
        g_clockState.seconds = now / 1000;
        // One part, so the part choice asks nothing; one group, so the drill is one page.
        fixtureAddPart(bank, 0, "TESTI OSA 0", "1.0");
        fixtureAddGroup(bank, 0, 1, toCp437("Kertausryhmä").c_str());
        const char signs[] = "+-+-+-";
        for (int n = 1; n <= 6; ++n)
            statements.push_back(fixtureAddStatement(bank, 
                0, n, signs[n - 1], toCp437("Väite " + std::to_string(n)).c_str()));
        history.kept = true;
        history.path = historyPathIn(dir.path);
    }
    void TearDown() override { fixtureClearBank(bank); }

    void answered(int number, std::int64_t at, bool right) {
        const Statement& s = bank.statements[statements[number - 1]];
        const char key = right ? s.sign : (s.sign == '+' ? '-' : '+');
        ASSERT_EQ(appendAnswer(history.path,
                               answerRecordOf(bank, s, HistoryPractice, LanguageFinnish, key, at)),
                  HistoryWritten);
    }

    // Statement 5 and 2 wrong at their latest (5 the more recent), 4 learned long ago and so
    // due, 1 learning; 3 and 6 never answered.
    void writeWeek() {
        for (int k = 0; k < 3; ++k) answered(4, dayOneMs + k * hourMs, true);
        answered(1, now - 3 * dayMs, true);
        answered(2, now - 2 * dayMs, true);
        answered(2, now - 2 * dayMs + hourMs, false);
        answered(5, now - dayMs, false);
    }

    // The statement texts of the drill page, top to bottom, as shown at a key moment.
    static std::vector<std::string> pageStatements(const KeyMoment& m) {
        std::vector<std::string> shown;
        for (int row = 2; row <= 23; ++row) {
            const std::string text = momentRow(m, row);
            const auto at = text.find("Väite ");
            if (text.rfind("│", 0) == 0 && at != std::string::npos) shown.push_back(text.substr(at));
        }
        return shown;
    }

    int run() { return runUntilEnd([&] { runProgressScreen(quiz, journal, language, bank, history); }); }
};

TEST_F(DrillRunTest, AsksLatestWrongThenDueThenLearningThenUnseen) {
    writeWeek();
    scriptKeys("\r");  // the drill
    scriptKey(27);     // left at once: the page has been shown
    scriptKey(27);
    run();
    ASSERT_GE(keyMoments().size(), 2u);
    EXPECT_EQ(pageStatements(momentAtKey(1)),
              (std::vector<std::string>{"Väite 5", "Väite 2", "Väite 4", "Väite 1", "Väite 3",
                                        "Väite 6"}));
    EXPECT_EQ(quiz.drill, false);  // the drill leaves the quiz as a practice run would
}

TEST_F(DrillRunTest, NothingToDrillSaysSo) {
    // Every statement right on each of the last three days: none wrong, due, learning or unseen.
    for (int n = 1; n <= 6; ++n)
        for (int k = 0; k < 3; ++k) answered(n, now - (3 - k) * dayMs, true);
    scriptKeys("\r\r");
    scriptKey(27);
    run();
    EXPECT_EQ(keysLeft(), 0u);
    EXPECT_EQ(momentRow(momentAtKey(1), 1), "Kerrattavaa ei ole.");
}

// The return of wrong answers, on banks never answered, so that the drill takes the statements in
// bank order: statement n is the bank's index n - 1, true when n is odd.
struct Asking {
    int number;  // the statement asked
    bool right;  // at its first answer there
};

class DrillReturnTest : public BankRecordTest {
protected:
    HistoryKeeping history;  // the run's history record
    TempDir dir;
    QuizState quiz;
    ExamJournal journal;

    void SetUp() override {
        BankRecordTest::SetUp();
        useLanguage(LanguageFinnish);
        fixtureClearBank(bank);
        recordKeyMoments();
        g_clockState.fixed = true;
        g_clockState.seconds = (dayOneMs + 30 * dayMs) / 1000;
        history.kept = true;
        history.path = historyPathIn(dir.path);
    }
    void TearDown() override { fixtureClearBank(bank); }

    // Statements of one line each; lineCount 19 gives every statement a page of its own.
    void makeBank(int count, int lineCount) {
        fixtureAddPart(bank, 0, "TESTI OSA 0", "1.0");
        fixtureAddGroup(bank, 0, 1, toCp437("Kertausryhmä").c_str());
        for (int n = 1; n <= count; ++n)
            fixtureAddStatement(bank, 0, n, n % 2 ? '+' : '-',
                                toCp437("Väite " + std::to_string(n)).c_str(), nullptr, lineCount);
    }
    char signOf(int number) { return bank.statements[number - 1].sign; }
    static char opposite(char sign) { return sign == '+' ? '-' : '+'; }

    // The keys of askings on pages of one statement: the first answer; a wrong one refused, its
    // card left with Enter and the right answer given; then Enter to the next page (the last
    // Enter leaves the end text).
    void scriptAskings(const std::vector<Asking>& askings) {
        scriptKeys("\r");  // the drill, from the progress screen
        for (const Asking& a : askings) {
            if (!a.right) {
                scriptKeys(std::string(1, opposite(signOf(a.number))));
                scriptKeys("\r");
            }
            scriptKeys(std::string(1, signOf(a.number)) + "\r");
        }
        scriptKey(27);  // the progress screen
    }

    // The history's drill answers line by line ("3w"), as the fixed clock gives equal answers
    // equal records; each names its statement by its real reference and fingerprint.
    std::vector<std::string> drilledAnswers() const {
        const std::string bytes = readFileBytes(history.path);
        const std::string formatLine = bytes.substr(0, bytes.find('\n') + 1);
        std::vector<std::string> drilled;
        for (std::size_t at = formatLine.size(); at < bytes.size();) {
            const std::size_t end = bytes.find('\n', at);
            HistoryLog one;
            readHistoryBytes(formatLine + bytes.substr(at, end - at + 1), one);
            EXPECT_EQ(one.answers.size(), 1u);
            for (const AnswerRecord& r : one.answers) {
                EXPECT_EQ(r.mode, HistoryDrill);
                EXPECT_EQ(r.group, 1);
                EXPECT_EQ(r.fingerprint, statementFingerprint(bank.statements[r.number - 1]));
                drilled.push_back(std::to_string(r.number) + (r.right ? "r" : "w"));
            }
            if (end == std::string::npos) break;
            at = end + 1;
        }
        return drilled;
    }

    static std::vector<std::string> expectedAnswers(const std::vector<Asking>& askings) {
        std::vector<std::string> answers;
        for (const Asking& a : askings) {
            if (!a.right) answers.push_back(std::to_string(a.number) + "w");
            answers.push_back(std::to_string(a.number) + "r");
        }
        return answers;
    }

    // The statements of the drill's list after it, one entry for each asking.
    std::vector<int> listedNumbers() const {
        std::vector<int> numbers;
        for (int i = 0; i < quiz.list.count; ++i)
            numbers.push_back(bank.statements[quiz.list.entries[i]].number);
        return numbers;
    }

    static bool shown(const std::string& text) {
        for (const KeyMoment& m : keyMoments())
            for (int row = 1; row <= 25; ++row)
                if (momentRow(m, row).find(text) != std::string::npos) return true;
        return false;
    }

    int run() { return runUntilEnd([&] { runProgressScreen(quiz, journal, language, bank, history); }); }
};

struct ReturnCase {
    const char* name;
    std::vector<Asking> askings;  // in the order the drill asks them
    int rightAtFirst;
};

void PrintTo(const ReturnCase& c, std::ostream* os) { *os << c.name; }

const ReturnCase returnCases[] = {
    {"BackAfterThreeOthers",
     {{1, false}, {2, true}, {3, true}, {4, true}, {1, true}, {5, true}, {6, true}},
     5},
    {"AtTheEndWhenFewerWait",
     {{1, true}, {2, true}, {3, true}, {4, true}, {5, false}, {6, false}, {5, true}, {6, true}},
     4},
    {"TheLastOneAtOnce",
     {{1, true}, {2, true}, {3, true}, {4, true}, {5, true}, {6, false}, {6, true}},
     5},
    {"WrongTwiceComesBackTwice",
     {{1, false}, {2, true}, {3, true}, {4, true}, {1, false}, {5, true}, {6, true}, {1, true}},
     5},
    {"TwoWrongInARow",
     {{1, false}, {2, false}, {3, true}, {4, true}, {1, true}, {2, true}, {5, true}, {6, true}},
     4},
    {"WrongAgainAfterItsReturn",
     {{1, true}, {2, true}, {3, false}, {4, true}, {5, true}, {6, true}, {3, false}, {3, true}},
     5},
};

class DrillReturnByCase : public DrillReturnTest,
                          public ::testing::WithParamInterface<ReturnCase> {};

TEST_P(DrillReturnByCase, AWrongAnswerComesBackInTheSameDrillUntilRightAtItsFirstTry) {
    const ReturnCase& c = GetParam();
    makeBank(6, 19);
    scriptAskings(c.askings);
    run();
    EXPECT_EQ(keysLeft(), 0u) << screenText();
    std::vector<int> asked;
    for (const Asking& a : c.askings) asked.push_back(a.number);
    EXPECT_EQ(listedNumbers(), asked);  // each asking its own entry of the one list
    EXPECT_EQ(drilledAnswers(), expectedAnswers(c.askings));
    EXPECT_TRUE(shown("Kertaus päättyi: " + std::to_string(c.rightAtFirst) +
                      "/6 oikein ensimmäisellä kerralla."));
    // The copies asked again are gone with the drill.
    EXPECT_EQ(bank.statements[bank.statementCount].text, nullptr);
    EXPECT_FALSE(quiz.drill);
}

INSTANTIATE_TEST_SUITE_P(Cases, DrillReturnByCase, ::testing::ValuesIn(returnCases),
                         [](const auto& info) { return std::string(info.param.name); });

// On a page of several statements the one asked again is drawn with the page at once, three
// entries further on, with a mark of its own.
TEST_F(DrillReturnTest, TheReaskingStandsOnThePageWithItsOwnMark) {
    makeBank(6, -1);
    scriptKeys("\r");
    scriptKeys("-\r");   // statement 1 wrong; its card left
    scriptKeys("+");     // right now, on to statement 2
    scriptKeys("-+-");   // 2, 3, 4 right: on to the re-asking of 1
    scriptKey(27);
    scriptKey(27);
    run();
    EXPECT_EQ(keysLeft(), 0u) << screenText();
    const KeyMoment& page = momentAtKey(keyMoments().size() - 2);  // before the Esc of the drill
    std::vector<std::string> rows;
    for (int row = 3; row <= 23; ++row) {
        const std::string text = momentRow(page, row);
        if (text.find("Väite ") != std::string::npos) rows.push_back(text);
    }
    EXPECT_EQ(rows, (std::vector<std::string>{"│ + │ Väite 1", "│ - │ Väite 2", "│ + │ Väite 3",
                                              "│ - │ Väite 4", "│ ? │ Väite 1", "│ ? │ Väite 5",
                                              "│ ? │ Väite 6"}));
    EXPECT_EQ(momentCursorRow(page), 16);  // at the re-asking's box, the fifth card
    // Esc ended the drill without its end text.
    EXPECT_FALSE(shown("Kertaus päättyi"));
    EXPECT_EQ(drilledAnswers(), (std::vector<std::string>{"1w", "1r", "2r", "3r", "4r"}));
}

// A statement passed by with Enter keeps its place in the queue: the one answered wrong after it
// comes back after three still to be asked that follow it, and the one passed by is still asked.
TEST_F(DrillReturnTest, AStatementPassedByStaysToBeAsked) {
    makeBank(6, -1);
    scriptKeys("\r");
    scriptKeys("\r");     // statement 1 passed by
    scriptKeys("+\r-");   // 2 wrong, its card left, right now
    scriptKey(27);
    scriptKey(27);
    run();
    EXPECT_EQ(keysLeft(), 0u) << screenText();
    EXPECT_EQ(listedNumbers(), (std::vector<int>{1, 2, 3, 4, 5, 2, 6}));
    EXPECT_EQ(drilledAnswers(), (std::vector<std::string>{"2w", "2r"}));
}

// F10 checks nothing in the drill: it goes on until done or Esc.
TEST_F(DrillReturnTest, F10DoesNotEndTheDrill) {
    makeBank(2, 19);
    scriptKeys("\r+");
    scriptExtended(68);
    scriptKeys("\r-\r");  // on to statement 2, right: the end text, left with Enter
    scriptKey(27);
    run();
    EXPECT_EQ(keysLeft(), 0u) << screenText();
    EXPECT_TRUE(shown("Kertaus päättyi: 2/2 oikein ensimmäisellä kerralla."));
    EXPECT_FALSE(shown("Vastasit"));  // no results screen
}

// A bank that fills the table leaves only the spare slots for copies: when they are used up the
// list keeps the entry answered and those still to be asked, and the drill goes on in the
// queue's order to its end.
TEST_F(DrillReturnTest, ALongDrillOnAFullBankKeepsTheQueuesOrder) {
    makeBank(maxStatements, 19);
    // Every asking wrong at its first try until each of the 20 has been wrong four times, then
    // right: the order the queue gives.
    DrillQueue queue = startDrillQueue(drillDefaultSize);
    std::array<int, drillDefaultSize> wrongs{};
    std::vector<Asking> askings;
    for (int p = nextDrillPosition(queue); p >= 0; p = nextDrillPosition(queue)) {
        const bool right = wrongs[p] == 4;
        if (!right) ++wrongs[p];
        askings.push_back({p + 1, right});
        answerDrill(queue, right);
    }
    ASSERT_GT(static_cast<int>(askings.size()) - drillDefaultSize, spareStatementSlots);
    scriptAskings(askings);
    run();
    EXPECT_EQ(keysLeft(), 0u) << screenText();
    EXPECT_EQ(drilledAnswers(), expectedAnswers(askings));
    EXPECT_TRUE(shown("Kertaus päättyi: 0/20 oikein ensimmäisellä kerralla."));
    EXPECT_LT(quiz.list.count, static_cast<int>(askings.size()));  // the list was laid out anew
    EXPECT_EQ(bank.statements[bank.statementCount].text, nullptr);
}

}  // namespace

// The drill of a chosen size from the page of the statements missed most often: 50 statements,
// more than the drill of Enter takes, asked in one run through the quiz.
TEST_F(DrillReturnTest, ADrillOfFiftyFromTheWeakestPage) {
    makeBank(60, 19);
    scriptExtended(KeyPgDn);  // the forecast
    scriptExtended(KeyPgDn);  // the statements missed most often
    scriptKeys("M5");
    std::vector<Asking> askings;
    for (int n = 1; n <= 50; ++n) {
        askings.push_back({n, true});
        scriptKeys(std::string(1, signOf(n)) + "\r");
    }
    scriptKey(27);
    run();
    EXPECT_EQ(keysLeft(), 0u) << screenText();
    EXPECT_EQ(drilledAnswers(), expectedAnswers(askings));
    EXPECT_TRUE(shown("Kertaus päättyi: 50/50 oikein ensimmäisellä kerralla."));
}

// Enter on the page of the statements missed most often shows the card with its history; R
// and the group's number drill that group, the wrong one first; a number no chosen part has is
// named and nothing is drilled.
TEST_F(DrillReturnTest, TheCardAndTheDrillOfOneGroup) {
    makeBank(4, 19);
    const Statement& third = bank.statements[2];
    ASSERT_EQ(appendAnswer(history.path,
                           answerRecordOf(bank, third, HistoryPractice, LanguageFinnish, opposite(third.sign),
                                          dayOneMs + 29 * dayMs)),
              HistoryWritten);
    scriptExtended(KeyPgDn);
    scriptExtended(KeyPgDn);
    scriptKeys("\r");   // the card
    scriptKeys("\r");   // back to the list
    scriptKeys("R07\r");  // no such group
    scriptKeys("\r");
    scriptKeys("R01\r");
    std::vector<Asking> askings{{3, true}, {1, true}, {2, true}, {4, true}};
    for (const Asking& a : askings) scriptKeys(std::string(1, signOf(a.number)) + "\r");
    scriptKey(27);
    run();
    EXPECT_EQ(keysLeft(), 0u) << screenText();
    EXPECT_TRUE(shown("VÄITTÄMÄN KORTTI"));
    EXPECT_TRUE(shown("Kysytty 1 kertaa; uusimmat ensin:"));
    EXPECT_TRUE(shown("Valituissa osissa ei ole ryhmää 07."));
    std::vector<int> drilled;
    for (const AnswerRecord& r : readHistoryFile(history.path).answers)
        if (r.mode == HistoryDrill) drilled.push_back(r.number);
    // The fixed clock gives the answers one time, so the file's order is not the asking order;
    // that shows in all four right, since the scripted signs fit only 3, 1, 2, 4.
    std::sort(drilled.begin(), drilled.end());
    EXPECT_EQ(drilled, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_TRUE(shown("Kertaus päättyi: 4/4 oikein ensimmäisellä kerralla."));
}
