// SPDX-License-Identifier: MIT
// Grading: the grade text with its rounding and cutting, and the results screen.
#include "quiz/compose.h"
#include "quiz/grading.h"
#include "quiz_fixture.h"
#include "support/golden_screen.h"

namespace {

// One call of gradeText and the text it must return. The expected text is UTF-8, so the result is
// converted from CP437 before the two are compared.
struct GradeCase {
    int width, correct, total;
    Language language;
    const char* expected;
};

// The score is ten times correct over total, rounded half up: 26 of 60 is 4.33 and stays at 4, 27
// of 60 is 4.5 and becomes 5, 57 of 60 is 9.5 and becomes 10. A total of zero gives "-". Widths
// count CP437 characters: "lisää opiskelua vaativa" is 23 of them, though 25 bytes in UTF-8. A
// text that is too long loses everything from its first blank on, for zero and negative widths
// too.
const GradeCase gradeCases[] = {
    {80, 0, 0, LanguageFinnish, "-"},
    {80, 26, 60, LanguageFinnish, "heikko"},
    {80, 27, 60, LanguageFinnish, "lisää opiskelua vaativa"},
    {80, 33, 60, LanguageFinnish, "oikeansuuntainen"},
    {80, 44, 60, LanguageFinnish, "lähes tyydyttävä"},
    {80, 45, 60, LanguageFinnish, "tyydyttävä"},
    {80, 56, 60, LanguageFinnish, "hyvä"},
    {80, 57, 60, LanguageFinnish, "erinomainen"},
    {80, 2, 3, LanguageFinnish, "lähes tyydyttävä"},
    {80, 3, 3, LanguageFinnish, "erinomainen"},
    {23, 5, 10, LanguageFinnish, "lisää opiskelua vaativa"},  // fits exactly
    {22, 5, 10, LanguageFinnish, "lisää"},                    // one too long: cut at the first blank
    {-4, 7, 10, LanguageFinnish, "lähes"},
    {0, 6, 10, LanguageFinnish, "oikeansuuntainen"},          // no blank: kept whole
    {17, 6, 10, LanguageSwedish, "Du är på rätt väg"},
    {16, 6, 10, LanguageSwedish, "Du"},
    {80, 7, 10, LanguageSwedish, "nästan nöjaktigt"},
    {15, 7, 10, LanguageSwedish, "nästan"},
    {80, 8, 10, LanguageSwedish, "nöjaktigt"},
    {80, 0, 10, LanguageSwedish, "svagt"},
};

class GradeTextCases : public QuizTest, public ::testing::WithParamInterface<GradeCase> {};

TEST_P(GradeTextCases, GivesTheStepTextCutToTheWidth) {
    const GradeCase& c = GetParam();
    languages.currentLanguage = c.language;
    EXPECT_EQ(cp437ToUtf8(gradeText(language, c.width, c.correct, c.total)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Grading, GradeTextCases, ::testing::ValuesIn(gradeCases));

// A full drawn exam of the quota bank (every statement of it), answered directly.
class ResultsTest : public QuizTest {
protected:
    // Returns void because ASSERT_EQ leaves its function with a plain return. That ends this
    // helper only; the calling test goes on after a failure here. The callers pass one sign for
    // each of the 60 statements.
    void composeFullExam(const std::string& signs) {
        fixtureSignedQuotaBank(bank, signs);
        ASSERT_EQ(composeQuiz(quiz, journal, languages, banks, true, QuizDrawnExam), 0);
        ASSERT_EQ(quiz.list.count, 60);
    }
    // Answers the first `correct` statements of the list correctly, the rest wrongly.
    void answerCorrectly(int correct) {
        for (int i = 0; i < quiz.list.count; ++i) {
            // The list holds bank indices, so position i is translated first. A wrong answer is
            // the opposite sign, never '?': with correct = 45, positions 0 to 44 are right, 45 to
            // 59 wrong and none is unanswered.
            Statement& s = bank.statements[quiz.list.entries[i]];
            s.answer = i < correct ? s.sign : (s.sign == '+' ? '-' : '+');
        }
    }
    // showResults waits for a key when the list has statements, so the Enter is queued first. The
    // return value is the number of statements without a right answer, 15 for 45 right of 60.
    int results() {
        scriptKeys("\r");
        return showResults(quiz, language, bank);
    }
    // The screen as it stood when the last key was read, which after results() is the finished
    // results screen. Needs at least one key read, because the index is the count minus one.
    const KeyMoment& shown() { return momentAtKey(keyMoments().size() - 1); }
};

struct TotalCase {
    int correct;
    Language language;
    const char* countLine;
    const char* overallLine;
};

const TotalCase totalCases[] = {
    {45, LanguageFinnish, "Vastasit 45 oikein 60:sta", "Kokonaisarvio on tyydyttävä"},
    {57, LanguageFinnish, "Vastasit 57 oikein 60:sta", "Kokonaisarvio on erinomainen"},
    {26, LanguageFinnish, "Vastasit 26 oikein 60:sta", "Kokonaisarvio on heikko"},
    {45, LanguageSwedish, "Du svarade 45 rätt av 60", "Totalvärdering är nöjaktigt"},
    {60, LanguageFinnish, "Vastasit 60 oikein 60:sta", "Kokonaisarvio on erinomainen"},
};

class ResultTotals : public ResultsTest, public ::testing::WithParamInterface<TotalCase> {};

TEST_P(ResultTotals, CountLineAndOverallGrade) {
    const TotalCase& c = GetParam();
    // Composed before the language changes, so the exam comes from the bank the helper has filled;
    // the Swedish case then changes only the texts on the screen.
    composeFullExam(std::string(60, '+'));
    languages.currentLanguage = c.language;
    // Part 0 first: with more than 10 correct no part-0 answer is wrong.
    answerCorrectly(c.correct);
    EXPECT_EQ(results(), 60 - c.correct);
    // Part 0 (2 groups) rows 3-4; part 1 (9 groups) rows 3-11 at column 41; part 2 below part 0
    // after an empty row, rows 6-14; the count line follows on row 15.
    EXPECT_EQ(momentRow(shown(), 15), c.countLine);
    EXPECT_EQ(momentRow(shown(), 16), "");
    EXPECT_EQ(momentRow(shown(), 17), c.overallLine);
    // Row 18 is where the knock-out line would stand, directly under the overall grade.
    EXPECT_EQ(momentRow(shown(), 18), "");
}

INSTANTIATE_TEST_SUITE_P(Grading, ResultTotals, ::testing::ValuesIn(totalCases));

// Five right answers: every group graded, the knock-out line for part 0, the wait for Enter.
TEST_F(ResultsTest, ResultsScreenMatchesItsGoldenScreen) {
    composeFullExam(std::string(60, '+'));
    // List positions 0 to 4 are right, which leaves the other five of part 0's ten statements
    // wrong: just enough for the knock-out.
    answerCorrectly(5);
    EXPECT_EQ(results(), 55);
    expectGoldenScreen("quiz", "results", shown().console);
}

TEST_F(ResultsTest, GroupLinesOfThreePartsStayReadable) {
    composeFullExam(std::string(60, '+'));
    answerCorrectly(60);
    // Part 1's fifth group (8 statements) gets 4 wrong: 4 of 8 is score 5.
    int wrong = 0;
    for (int i = 0; i < quiz.list.count && wrong < 4; ++i) {
        Statement& s = bank.statements[quiz.list.entries[i]];
        // groupIndex counts from 0, so the fifth group is 4. Every sign is '+', which makes '-'
        // the wrong answer.
        if (s.part == 1 && s.groupIndex == 4) s.answer = '-', ++wrong;
    }
    EXPECT_EQ(results(), 4);
    const KeyMoment& m = shown();
    EXPECT_EQ(momentRow(m, 1), "Tuloksesi on kohta kohdalta");
    EXPECT_EQ(momentRow(m, 3), "Ryhmä 01: erinomainen                   Ryhmä 11: erinomainen");
    EXPECT_EQ(momentRow(m, 4), "Ryhmä 02: erinomainen                   Ryhmä 12: erinomainen");
    EXPECT_EQ(momentRow(m, 5), "                                        Ryhmä 13: erinomainen");
    EXPECT_EQ(momentRow(m, 6), "Ryhmä 21: erinomainen                   Ryhmä 14: erinomainen");
    EXPECT_EQ(momentRow(m, 7), "Ryhmä 22: erinomainen                   Ryhmä 15: lisää opiskelua vaativa");
    EXPECT_EQ(momentRow(m, 14), "Ryhmä 29: erinomainen");
    EXPECT_EQ(momentRow(m, 15), "Vastasit 56 oikein 60:sta");
    EXPECT_EQ(momentRow(m, 17), "Kokonaisarvio on hyvä");
}

TEST_F(ResultsTest, UntitledAndEmptyGroups) {
    fixtureAddPart(bank, 0, "TESTI");
    fixtureAddGroup(bank, 0, 5);  // no title
    fixtureAddStatement(bank, 0, 1, '+', "A");
    fixtureAddStatement(bank, 0, 2, '+', "B");
    fixtureAddGroup(bank, 0, 6, toCp437("Tyhjä ryhmä").c_str());
    ASSERT_EQ(composeQuiz(quiz, journal, languages, banks, true, QuizDrawnExam), 0);
    for (int index : listedStatements(quiz)) bank.statements[index].answer = '+';
    EXPECT_EQ(results(), 0);
    EXPECT_EQ(momentRow(shown(), 3), "Kohta  5: erinomainen");
    // A group with no statements has a total of 0, for which gradeText gives "-", and it still
    // takes a row.
    EXPECT_EQ(momentRow(shown(), 4), "Tyhjä ryhmä: -");
    EXPECT_EQ(momentRow(shown(), 5), "Vastasit 2 oikein 2:sta");
}

struct KnockOutCase {
    const char* name;
    int wrong, unanswered;
    bool knockedOut;
};

// Five wrong answers in part 0 are the limit, and only wrong ones count toward it: four wrong and
// three unanswered leave seven without a right answer, yet the knock-out line stays away.
const KnockOutCase knockOutCases[] = {
    {"FiveWrong", 5, 0, true},
    {"FourWrongThreeUnanswered", 4, 3, false},
    {"AllTenWrong", 10, 0, true},
};

class KnockOut : public ResultsTest, public ::testing::WithParamInterface<KnockOutCase> {};

TEST_P(KnockOut, FiveWrongInPartZeroFailTheExam) {
    const KnockOutCase& c = GetParam();
    composeFullExam(std::string(60, '-'));
    answerCorrectly(60);
    // Part 0's ten statements open the list, so the changed entries all belong to part 0, even
    // when ten are changed. Every sign is '-', which makes '+' wrong.
    for (int i = 0; i < c.wrong; ++i) bank.statements[quiz.list.entries[i]].answer = '+';
    for (int i = c.wrong; i < c.wrong + c.unanswered; ++i)
        bank.statements[quiz.list.entries[i]].answer = '?';
    EXPECT_EQ(results(), c.wrong + c.unanswered);
    std::string line = momentRow(shown(), 18);
    if (c.knockedOut)
        EXPECT_EQ(line, "Liikaa puutteita hätäliikenteessä, koetta ei hyväksytä!");
    else
        EXPECT_EQ(line, "");
}

// The lambda names each case by its name field. GoogleTest accepts only letters, digits and
// underscores there and wants the names unique, so new cases have to keep to that.
INSTANTIATE_TEST_SUITE_P(Grading, KnockOut, ::testing::ValuesIn(knockOutCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Three parts of nine groups each and the knock-out line: everything stays on the screen, the
// third block directly below the first two, and the bar keeps row 25.
TEST_F(ResultsTest, ThreePartsOfNineGroupsAndTheKnockOutFitTheScreen) {
    static const char* const longTitle = "Ryhmä, jonka otsikko on liian pitkä yhdelle riville";
    for (int part = 0; part < 3; ++part) {
        fixtureAddPart(bank, part, "TESTI");
        for (int g = 0; g < 9; ++g) {
            std::string title = part == 2 && g == 8 ? toCp437(longTitle) : "Ryhma " + std::to_string(g);
            fixtureAddGroup(bank, part, part * 10 + g + 1, title.c_str());
            fixtureAddStatement(bank, part, 1, '+', "A");
        }
    }
    ASSERT_EQ(composeQuiz(quiz, journal, languages, banks, true, QuizEveryStatement), 0);
    ASSERT_EQ(quiz.list.count, 27);
    for (int index : listedStatements(quiz))
        bank.statements[index].answer = bank.statements[index].part == 0 ? '-' : '+';
    EXPECT_EQ(results(), 9);
    const KeyMoment& m = shown();
    EXPECT_EQ(momentRow(m, 1), "Tuloksesi on kohta kohdalta");
    EXPECT_EQ(momentRow(m, 3), "Ryhma 0: heikko                         Ryhma 0: erinomainen");
    EXPECT_EQ(momentRow(m, 11), "Ryhma 8: heikko                         Ryhma 8: erinomainen");
    // Part 2 starts right under part 0's nine rows, without the empty row of the full exam. That
    // row would push the knock-out line from 24 to 25, where the bar stands.
    EXPECT_EQ(momentRow(m, 12), "Ryhma 0: erinomainen");
    EXPECT_EQ(momentRow(m, 19), "Ryhma 7: erinomainen");
    // The title is cut at 27 characters: with ": " and the 11 of "erinomainen" it fills the 40
    // columns of half a row exactly.
    EXPECT_EQ(momentRow(m, 20), "Ryhmä, jonka otsikko on lii: erinomainen");
    EXPECT_EQ(momentRow(m, 21), "Vastasit 18 oikein 27:sta");
    EXPECT_EQ(momentRow(m, 22), "");
    EXPECT_EQ(momentRow(m, 23), "Kokonaisarvio on lähes tyydyttävä");
    EXPECT_EQ(momentRow(m, 24), "Liikaa puutteita hätäliikenteessä, koetta ei hyväksytä!");
    EXPECT_NE(momentRow(m, 25).find("Enter  Jatka"), std::string::npos);
}

TEST_F(ResultsTest, EmptyListShowsNothing) {
    quiz.list.count = 0;
    EXPECT_EQ(showResults(quiz, language, bank), 0);  // no key scripted: waiting would fail the test
    // 25 empty rows joined by 24 newlines: not even the key bar was drawn.
    EXPECT_EQ(screenText(), std::string(24, '\n'));
}

TEST_F(ResultsTest, StartsFromAClearedFullScreenAndWaitsForEnter) {
    composeFullExam(std::string(60, '+'));
    answerCorrectly(60);
    setWindow(1, 24, 80, 25);  // an old bar with a tab line
    setTextAttr(0x6F);
    clearWindow();
    putText("TAB  Seuraava");
    // The window is left on rows 1 to 23, above the old bar. Clearing within it would not reach
    // row 24, so showResults has to widen it first.
    setWindow(1, 1, 80, 23);
    setTextAttr(0x07);
    scriptKeys("\r");
    showResults(quiz, language, bank);
    const KeyMoment& m = shown();
    EXPECT_EQ(momentRow(m, 24), "");
    // Cells count from 0, so this is row 24, column 1. The 0x6F set above would still be here if
    // only the text had gone.
    EXPECT_EQ(m.console.cells[23][0].attr, 0x07);
    EXPECT_NE(momentRow(m, 25).find("Enter  Jatka"), std::string::npos);
}

}  // namespace
