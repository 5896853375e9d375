// SPDX-License-Identifier: MIT
// The drill run from the progress screen through the real quiz: the order in which it asks the
// statements, the return of a wrong answer, the answers it records and its end text.
#include "progress/drill_run.h"

#include <string>
#include <vector>

#include "history/history_file.h"
#include "history/history_fixture.h"
#include "history/history_keeping.h"
#include "platform/system.h"
#include "progress/progress_screen.h"
#include "quiz/quiz_list.h"
#include "support/fixture_bank.h"
#include "support/quiz_support.h"
#include "support/test_support.h"
#include "text/cp437.h"

namespace {

class DrillRunTest : public ConsoleTest {
protected:
    TempDir dir;
    const std::int64_t now = dayOneMs + 30 * dayMs;
    std::vector<int> statements;  // bank indexes by statement number - 1

    void SetUp() override {
        ConsoleTest::SetUp();
        useLanguage(LanguageFinnish);
        fixtureClearBank();
        useSpreadRandomSequence();
        recordKeyMoments();
        g_clockState.fixed = true;
        g_clockState.seconds = now / 1000;
        // One part, so the part choice asks nothing; one group, so the drill is one page.
        fixtureAddPart(0, "TESTI OSA 0", "1.0");
        fixtureAddGroup(0, 1, toCp437("Kertausryhmä").c_str());
        const char signs[] = "+-+-+-";
        for (int n = 1; n <= 6; ++n)
            statements.push_back(fixtureAddStatement(
                0, n, signs[n - 1], toCp437("Väite " + std::to_string(n)).c_str()));
        g_historyKeeping.kept = true;
        g_historyKeeping.path = historyPathIn(dir.path);
    }
    void TearDown() override { fixtureClearBank(); }

    void answered(int number, std::int64_t at, bool right) {
        const Statement& s = g_bank.statements[statements[number - 1]];
        const char key = right ? s.sign : (s.sign == '+' ? '-' : '+');
        ASSERT_EQ(appendAnswer(g_historyKeeping.path,
                               answerRecordOf(s, HistoryPractice, LanguageFinnish, key, at)),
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

    static int run() { return runUntilEnd([] { runProgressScreen(); }); }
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
    EXPECT_EQ(g_quiz.drill, false);  // the drill leaves the quiz as a practice run would
}

TEST_F(DrillRunTest, AWrongAnswerIsAskedAgainAndTheEndCountsTheFirstTries) {
    writeWeek();
    const std::string before = readFileBytes(g_historyKeeping.path);
    scriptKeys("\r");  // the drill
    // The order 5 2 4 1 3 6, signs + - - + + -: statement 2 answered wrong, then right after
    // its card; the rest right.
    scriptKeys("++\r-");
    scriptKeys("-++-");
    scriptExtended(68);
    scriptKeys("\r");  // the results of the round
    // The next round: statement 2 alone, right this time.
    scriptKeys("-");
    scriptExtended(68);
    scriptKeys("\r");
    scriptKeys("\r");  // the end text
    scriptKey(27);     // the progress screen
    run();
    EXPECT_EQ(keysLeft(), 0u) << screenText();

    bool endShown = false;
    for (const KeyMoment& m : keyMoments())
        endShown = endShown ||
                   momentRow(m, 1) == "Kertaus päättyi: 5/6 oikein ensimmäisellä kerralla.";
    EXPECT_TRUE(endShown);

    // Each answer was recorded as a drill answer, the refused wrong one too: line by line, as
    // the fixed clock gives equal answers equal records.
    const std::string bytes = readFileBytes(g_historyKeeping.path);
    const std::string formatLine = bytes.substr(0, bytes.find('\n') + 1);
    ASSERT_EQ(bytes.rfind(before, 0), 0u);
    std::vector<std::string> drilled;
    for (std::size_t at = before.size(); at != std::string::npos && at < bytes.size();) {
        const std::size_t end = bytes.find('\n', at);
        HistoryLog one;
        readHistoryBytes(formatLine + bytes.substr(at, end - at + 1), one);
        EXPECT_EQ(one.answers.size(), 1u);
        for (const AnswerRecord& r : one.answers)
            if (r.mode == HistoryDrill)
                drilled.push_back(std::to_string(r.number) + (r.right ? "r" : "w"));
        at = end == std::string::npos ? end : end + 1;
    }
    EXPECT_EQ(drilled, (std::vector<std::string>{"5r", "2w", "2r", "4r", "1r", "3r", "6r", "2r"}));
}

TEST_F(DrillRunTest, NothingToDrillSaysSo) {
    // Every statement learned yesterday: none wrong, due, learning or unseen.
    for (int n = 1; n <= 6; ++n)
        for (int k = 0; k < 3; ++k) answered(n, now - dayMs + k * 60'000, true);
    scriptKeys("\r\r");
    scriptKey(27);
    run();
    EXPECT_EQ(keysLeft(), 0u);
    EXPECT_EQ(momentRow(momentAtKey(1), 1), "Kerrattavaa ei ole.");
}

}  // namespace
