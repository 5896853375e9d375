// SPDX-License-Identifier: MIT
// Moving through the pages of a quiz: the page keys, the steps over page edges, the beeps at
// the ends, the resume row, and the key hints with their tab lines.
#include "quiz/quiz.h"
#include "quiz/quiz_list.h"
#include "quiz_fixture.h"

namespace {

constexpr int pgUp = extended(73), pgDn = extended(81), home = extended(71), end = extended(79),
              shiftTab = extended(15), f7 = extended(65), f8 = extended(66), down = extended(80);

// Part 0 alone, one group of 20 one-line statements: pages of 7, 7 and 6 cards.
class PagingTest : public QuizTest {
protected:
    void SetUp() override {
        QuizTest::SetUp();
        fixtureAddPart(bank, 0, "TESTI OSA 0");
        fixtureAddGroup(bank, 0, 1, toCp437("Sivutus").c_str());
        // A one-line statement reserves three rows and a page holds 21, hence seven cards a page.
        // Odd numbers are true and even ones false, which the wrong-answer test relies on.
        for (int n = 1; n <= 20; ++n) {
            std::string text = "Väite " + std::to_string(n);
            fixtureAddStatement(bank, 0, n, n % 2 ? '+' : '-', toCp437(text).c_str());
        }
    }
    // Runs the keys, then Esc; returns the moment at which Esc was read.
    const KeyMoment& runKeys(const std::vector<int>& keys) {
        scriptCodes(keys);
        scriptKey(27);
        // EXPECT_EQ rather than ASSERT_EQ, because the function returns a value. The last moment
        // is taken instead of a counted index, as an extended key such as PgDn takes two codes.
        EXPECT_EQ(runQuiz(quiz, journal, languages, banks, history, QuizEveryStatement), 27);
        return momentAtKey(keyMoments().size() - 1);
    }
};

bool showsPage(const KeyMoment& m, int page) {
    // The closing " ***" keeps page 1 from matching a page number that merely starts with 1.
    return momentRow(m, 1).find("Sivutus, sivu " + std::to_string(page) + " ***") !=
           std::string::npos;
}

struct MoveCase {
    const char* name;
    std::vector<int> keys;
    int page;
    int cursorRow;  // the answer box of card k stands on row 4 + 3k
    int beeps;
};

// The card number k counts from 0: row 22 = 4 + 3 * 6 is the last of page 2's seven cards, row 19
// = 4 + 3 * 5 the last of page 3's six. Seven Enters from the top make six steps and then turn the
// page; from page 3's first card five of them step and the sixth beeps. PgDn and End on the last
// page beep but still move the cursor to the last statement.
const MoveCase moveCases[] = {
    {"ShiftTabOnPage3FirstGoesToPage2Last", {end, shiftTab}, 2, 22, 0},
    {"PgUpOnPage3FirstGoesToPage2First", {end, pgUp}, 2, 4, 0},
    {"F7IsPgUp", {end, f7}, 2, 4, 0},
    {"F8IsPgDn", {f8}, 2, 4, 0},
    {"HomeGoesToPage1", {end, home}, 1, 4, 0},
    {"PgUpOnPage1Beeps", {pgUp}, 1, 4, 1},
    {"ShiftTabOnTheFirstStatementBeeps", {shiftTab}, 1, 4, 1},
    {"PgDnOnTheLastPageBeepsAndGoesToItsLastStatement", {end, pgDn}, 3, 19, 1},
    {"EndOnTheLastPageBeeps", {end, end}, 3, 19, 1},
    {"EnterOnAPagesLastStatementTurnsIntoPgDn", {'\r', '\r', '\r', '\r', '\r', '\r', '\r'}, 2, 4, 0},
    {"TabAndCtrlEnterStepForward", {'\t', 10, extended(28)}, 1, 13, 0},
    {"EnterOnTheListsLastStatementBeeps", {end, '\r', '\r', '\r', '\r', '\r', '\r'}, 3, 19, 1},
    {"DownOnAOneLineStatementBeeps", {'\r', down}, 1, 7, 1},
};

class PageMoves : public PagingTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(PageMoves, LandOnThePageAndStatement) {
    const MoveCase& c = GetParam();
    const KeyMoment& at = runKeys(c.keys);
    EXPECT_TRUE(showsPage(at, c.page)) << momentRow(at, 1);
    EXPECT_EQ(momentCursorRow(at), c.cursorRow);
    EXPECT_EQ(momentCursorColumn(at), 3);
    EXPECT_EQ(g_script.tones, c.beeps);
}

INSTANTIATE_TEST_SUITE_P(Paging, PageMoves, ::testing::ValuesIn(moveCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PagingTest, ResumeRowKeptFromAnEarlierQuizPlacesTheCursor) {
    // runQuiz does not reset resumeRow. PgDn at the end of the list goes to that row when it is
    // set, here 7, instead of the last statement's 19.
    quiz.resumeRow = 7;
    const KeyMoment& at = runKeys({end, pgDn});
    EXPECT_TRUE(showsPage(at, 3));
    EXPECT_EQ(momentCursorRow(at), 7);
}

TEST_F(PagingTest, WrongAnswerSetsTheResumeRowForTheNextPageEnd) {
    // A wrong answer on page 3's second statement, then PgDn at the end of the list.
    const KeyMoment& at = runKeys({end, '\r', '+', '\r', pgDn});
    // End shows statement 15 and Enter moves to 16 on row 7, whose sign is '-', so '+' is refused.
    // The Enter after it only closes the answer card and does not step.
    EXPECT_EQ(quiz.resumeRow, 7);
    EXPECT_TRUE(showsPage(at, 3));
    EXPECT_EQ(momentCursorRow(at), 7);
    EXPECT_EQ(g_script.tones, 2);  // the wrong answer and the PgDn
}

struct HintCase {
    const char* name;
    std::vector<int> keys;
    const char* tabLine;  // row 24
    const char* bar;      // row 25
};

// What is offered depends on the place: no Shift-TAB on the first statement, no TAB or Enter on
// the last, no PgUp on page 1 and no PgDn on the last page. Five Enters lead from the last page's
// first card to its sixth.
const HintCase hintCases[] = {
    {"FirstStatement", {}, "TAB  Seuraava", "Enter  Seuraava │ PgDn  Seuraava sivu │ Esc  Keskeytä"},
    {"SecondStatement", {'\r'}, "TAB  Seuraava │ Shift-TAB  Edellinen",
     "Enter  Seuraava │ PgDn  Seuraava sivu │ Esc  Keskeytä"},
    {"MiddlePage", {pgDn}, "TAB  Seuraava │ Shift-TAB  Edellinen",
     "Enter  Seuraava │ PgDn  Seur. sivu │ PgUp  Edell. sivu │ Esc  Keskeytä"},
    {"LastPage", {end}, "TAB  Seuraava │ Shift-TAB  Edellinen",
     "Enter  Seuraava │ PgUp  Edellinen sivu │ Esc  Keskeytä"},
    {"LastStatement", {end, '\r', '\r', '\r', '\r', '\r'}, "Shift-TAB  Edellinen",
     "Esc  Paluu valikkoon │ PgUp  Edellinen sivu"},
};

class PageHints : public PagingTest, public ::testing::WithParamInterface<HintCase> {};

TEST_P(PageHints, NameTheKeysThatWorkThere) {
    const HintCase& c = GetParam();
    const KeyMoment& at = runKeys(c.keys);
    // Leading blanks are dropped, so the column where a line starts is not tested. On a blank row
    // find_first_not_of gives npos and erase empties the string.
    auto trimmed = [](std::string s) { return s.erase(0, s.find_first_not_of(' ')); };
    EXPECT_EQ(trimmed(momentRow(at, 24)), c.tabLine);
    EXPECT_EQ(trimmed(momentRow(at, 25)), c.bar);
}

INSTANTIATE_TEST_SUITE_P(Paging, PageHints, ::testing::ValuesIn(hintCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct SingleCase {
    const char* name;
    QuizMode mode;
    bool examMode;
    std::vector<int> preamble;
    const char* bar;
};

// Marking needs an extra Enter to leave its instruction. Exam and marking offer F10 in the bar,
// practice does not.
const SingleCase singleCases[] = {
    {"Practice", QuizEveryStatement, false, {}, "Esc  Paluu valikkoon │ PgUp  Edellinen sivu"},
    {"Exam", QuizDrawnExam, true, {}, "PgUp  Edellinen sivu │ F10  Tarkasta │ Esc  Keskeytä"},
    {"Marking", QuizMarking, false, {'\r'}, "PgUp  Edellinen sivu │ F10  Valmis │ Esc  Keskeytä"},
};

class SingleStatement : public QuizTest, public ::testing::WithParamInterface<SingleCase> {};

TEST_P(SingleStatement, ShowsTheLastHintAtOnceAndEnterBeeps) {
    const SingleCase& c = GetParam();
    quiz.examMode = c.examMode;
    fixtureAddPart(bank, 0, "TESTI OSA 0");
    fixtureAddGroup(bank, 0, 1, toCp437("Yksin").c_str());
    fixtureAddStatement(bank, 0, 1, '+', toCp437("Ainoa väite").c_str());
    scriptCodes(c.preamble);
    // The one statement is first and last at once, so the Enter finds no next one: it makes the
    // single beep expected below and the cursor stays on row 4.
    scriptCodes({'\r', 27});
    EXPECT_EQ(runQuiz(quiz, journal, languages, banks, history, c.mode), 27);
    const KeyMoment& at = momentAtKey(keyMoments().size() - 1);
    EXPECT_NE(momentRow(at, 25).find(c.bar), std::string::npos) << momentRow(at, 25);
    EXPECT_EQ(momentCursorRow(at), 4);
    EXPECT_EQ(g_script.tones, 1);
}

INSTANTIATE_TEST_SUITE_P(Paging, SingleStatement, ::testing::ValuesIn(singleCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
