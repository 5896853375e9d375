// SPDX-License-Identifier: MIT
// A bank with its own exam layout: the drawn exam takes each group's quota from the layout, and
// the results screen adds the line of the pass mark; without a layout both stay as they were.
#include <set>

#include "quiz/compose.h"
#include "quiz/exam_rule.h"
#include "quiz/grading.h"
#include "quiz_fixture.h"
#include "support/golden_screen.h"

namespace {

// The exam as the regulator describes it: 15 + 25 + 20, at least 45 right, at most 4 wrong in part 1.
BankExamLayout regulatorLayout() {
    BankExamLayout layout;
    layout.present = true;
    layout.quotas = {{{8, 7, 0, 0, 0, 0, 0, 0, 0}, {2, 3, 3, 3, 5, 3, 2, 2, 2}, {2, 2, 2, 3, 2, 4, 2, 1, 2}}};
    layout.passMark = 45;
    layout.knockOutLimit = 4;
    return layout;
}

// The statements drawn from each part and group, and whether any was drawn twice or outside its group.
struct Drawn {
    std::array<std::array<int, maxGroups>, partCount> counts{};
    bool repeated = false;
};

Drawn drawnCounts(const QuizState& quiz, StatementBank& bank) {
    Drawn drawn;
    std::set<int> seen;
    for (int index : listedStatements(quiz)) {
        const Statement& s = bank.statements[index];
        ++drawn.counts[s.part][s.groupIndex];
        drawn.repeated = drawn.repeated || !seen.insert(index).second;
    }
    return drawn;
}

class LayoutDrawTest : public QuizTest {};

TEST_F(LayoutDrawTest, DrawsEachGroupsQuotaOfTheLayout) {
    fixtureStandardBank(bank, 10);
    bank.examLayout = regulatorLayout();
    for (int run = 0; run < 20; ++run) {
        ASSERT_EQ(composeQuiz(quiz, journal, languages, banks, true, QuizDrawnExam), 0);
        EXPECT_EQ(quiz.list.count, 60);
        const Drawn drawn = drawnCounts(quiz, bank);
        EXPECT_EQ(drawn.counts, bank.examLayout.quotas);
        EXPECT_FALSE(drawn.repeated);
        for (int part = 0; part < partCount; ++part)
            for (int g = 0; g < maxGroups; ++g)
                EXPECT_EQ(quiz.selected.listedCounts[part][g], bank.examLayout.quotas[part][g]);
    }
}

// Without a layout the draw is today's: the built-in quotas, 10 + 30 + 20.
TEST_F(LayoutDrawTest, WithoutALayoutTheBuiltInQuotas) {
    fixtureStandardBank(bank, 10);
    ASSERT_EQ(composeQuiz(quiz, journal, languages, banks, true, QuizDrawnExam), 0);
    EXPECT_EQ(quiz.list.count, 60);
    EXPECT_EQ(drawnCounts(quiz, bank).counts, examGroupQuotas);
}

// A group with fewer statements than the layout's quota gives all it has (a bank changed after
// its layout was checked never overruns its group).
TEST_F(LayoutDrawTest, SmallGroupGivesWhatItHas) {
    fixtureStandardBank(bank, 4);
    bank.examLayout = regulatorLayout();
    ASSERT_EQ(composeQuiz(quiz, journal, languages, banks, true, QuizDrawnExam), 0);
    const Drawn drawn = drawnCounts(quiz, bank);
    EXPECT_EQ(drawn.counts[0][0], 4);
    EXPECT_EQ(drawn.counts[1][4], 4);
    EXPECT_EQ(drawn.counts[2][0], 2);
    EXPECT_FALSE(drawn.repeated);
}

// The quota bank holds exactly the built-in quotas (7 + 3, 30, 20); its layout here asks the same
// numbers with a pass mark of 45 of 60.
class PassMarkTest : public QuizTest {
protected:
    void composeExam(bool layout = true) {
        fixtureSignedQuotaBank(bank, std::string(60, '+'));
        if (layout) {
            bank.examLayout.present = true;
            bank.examLayout.quotas = examGroupQuotas;
            bank.examLayout.passMark = 45;
            bank.examLayout.knockOutLimit = 4;
        }
        ASSERT_EQ(composeQuiz(quiz, journal, languages, banks, true, QuizDrawnExam), 0);
        ASSERT_EQ(quiz.list.count, 60);
    }
    // The first `wrongFirst` entries (part 0 comes first) answered wrongly, then `correct` right,
    // the rest wrongly.
    void answer(int correct, int wrongFirst = 0) {
        for (int i = 0; i < quiz.list.count; ++i) {
            const bool right = i >= wrongFirst && i < wrongFirst + correct;
            bank.statements[quiz.list.entries[i]].answer = right ? '+' : '-';
        }
    }
    const KeyMoment& results() {
        scriptKeys("\r");
        showResults(quiz, language, bank);
        return momentAtKey(keyMoments().size() - 1);
    }
};

struct PassCase {
    const char* name;
    int correct, wrongFirst;
    Language language;
    int row;  // the pass line's row: after the knock-out line when there is one
    const char* line;
};

const PassCase passCases[] = {
    {"ReachedFi", 45, 0, LanguageFinnish, 18, "Hyväksymisraja 45 oikein saavutettu, koe hyväksytään."},
    {"ReachedSv", 45, 0, LanguageSwedish, 18, "Godkännandegränsen 45 rätt uppnådd, provet godkänns."},
    {"MissedFi", 44, 0, LanguageFinnish, 18, "Hyväksymisrajaan 45 oikein ei yletty, koetta ei hyväksytä!"},
    {"MissedSv", 44, 0, LanguageSwedish, 18, "Godkännandegränsen 45 rätt nåddes inte, provet godkänns inte!"},
    {"ReachedButKnockedOutFi", 50, 5, LanguageFinnish, 19, "Hyväksymisraja 45 oikein saavutettu."},
    {"ReachedButKnockedOutSv", 50, 5, LanguageSwedish, 19, "Godkännandegränsen 45 rätt uppnådd."},
};

class PassLine : public PassMarkTest, public ::testing::WithParamInterface<PassCase> {};

TEST_P(PassLine, FollowsTheKnockOutLine) {
    const PassCase& c = GetParam();
    composeExam();
    useLanguage(c.language);
    answer(c.correct, c.wrongFirst);
    const KeyMoment& shown = results();
    EXPECT_EQ(momentRow(shown, c.row), c.line);
    if (c.row == 19)
        EXPECT_EQ(momentRow(shown, 18), c.language == LanguageSwedish
                                            ? "För många brister i nödtrafiken, provet godkänns inte!"
                                            : "Liikaa puutteita hätäliikenteessä, koetta ei hyväksytä!");
    EXPECT_EQ(momentRow(shown, c.row + 1), "");
}

INSTANTIATE_TEST_SUITE_P(ExamLayout, PassLine, ::testing::ValuesIn(passCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PassMarkTest, ResultsScreenWithThePassLineMatchesItsGoldenScreens) {
    composeExam();
    answer(46);
    expectGoldenScreen("quiz", "results_pass_mark_fi", results().console);
    useLanguage(LanguageSwedish);
    answer(40);
    expectGoldenScreen("quiz", "results_pass_mark_sv", results().console);
}

// A bank without a layout, or a layout without a pass mark, and a practice run: no pass line.
TEST_F(PassMarkTest, NoPassLineWithoutAPassMark) {
    composeExam(false);
    answer(45);
    EXPECT_EQ(momentRow(results(), 18), "");
    composeExam();
    bank.examLayout.passMark = noPassMark;
    answer(45);
    EXPECT_EQ(momentRow(results(), 18), "");
    composeExam();
    quiz.mode = QuizEveryStatement;
    answer(45);
    EXPECT_EQ(momentRow(results(), 18), "");
}

// A layout's own knock-out limit decides the knock-out line: 2 wrong in part 1 are too many here.
TEST_F(PassMarkTest, TheLayoutsKnockOutLimit) {
    composeExam();
    bank.examLayout.knockOutLimit = 1;
    answer(58, 2);
    const KeyMoment& shown = results();
    EXPECT_EQ(momentRow(shown, 18), "Liikaa puutteita hätäliikenteessä, koetta ei hyväksytä!");
    EXPECT_EQ(momentRow(shown, 19), "Hyväksymisraja 45 oikein saavutettu.");
}

// An exam of part 1 and 3 only (35 of 60 statements): its pass mark is 45/60 of 35, rounded up, 27.
TEST_F(PassMarkTest, APartialExamPassesInProportion) {
    EXPECT_EQ(passMarkFor(ExamRule{examGroupQuotas, 4, 45}, 30, 60), 23);
    fixtureSignedQuotaBank(bank, std::string(60, '+'));
    bank.examLayout = BankExamLayout{true, examGroupQuotas, 4, 45};
    scriptKeys("1 3\r");
    ASSERT_EQ(composeQuiz(quiz, journal, languages, banks, false, QuizDrawnExam), 0);
    ASSERT_EQ(quiz.list.count, 30);
    answer(22);
    bool found = false;
    const KeyMoment& shown = results();
    for (int row = 3; row <= 24; ++row)
        if (momentRow(shown, row) == "Hyväksymisrajaan 23 oikein ei yletty, koetta ei hyväksytä!") found = true;
    EXPECT_TRUE(found) << screenText();
}

// Three parts of nine groups each, the knock-out line and the pass line: the empty row before the
// overall grade gives way, and the bar keeps row 25.
TEST_F(PassMarkTest, NineGroupsInEveryPartStillFitTheScreen) {
    for (int part = 0; part < 3; ++part) {
        fixtureAddPart(bank, part, "TESTI");
        for (int g = 0; g < 9; ++g) {
            const std::string title = "Ryhma " + std::to_string(g);
            fixtureAddGroup(bank, part, part * 10 + g + 1, title.c_str());
            fixtureAddStatement(bank, part, 1, '+', "A");
        }
    }
    BankExamLayout layout{true, {}, 4, 20};
    for (auto& quotas : layout.quotas) quotas.fill(1);
    bank.examLayout = layout;
    ASSERT_EQ(composeQuiz(quiz, journal, languages, banks, true, QuizDrawnExam), 0);
    ASSERT_EQ(quiz.list.count, 27);
    for (int index : listedStatements(quiz))
        bank.statements[index].answer = bank.statements[index].part == 0 ? '-' : '+';
    const KeyMoment& shown = results();
    EXPECT_EQ(momentRow(shown, 20), "Ryhma 8: erinomainen");
    EXPECT_EQ(momentRow(shown, 21), "Vastasit 18 oikein 27:sta");
    EXPECT_EQ(momentRow(shown, 22), "Kokonaisarvio on lähes tyydyttävä");
    EXPECT_EQ(momentRow(shown, 23), "Liikaa puutteita hätäliikenteessä, koetta ei hyväksytä!");
    EXPECT_EQ(momentRow(shown, 24), "Hyväksymisrajaan 20 oikein ei yletty, koetta ei hyväksytä!");
    EXPECT_NE(momentRow(shown, 25).find("Enter  Jatka"), std::string::npos);
}

}  // namespace
