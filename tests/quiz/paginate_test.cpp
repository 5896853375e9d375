// SPDX-License-Identifier: MIT
// Dividing the list into pages: one group a page, at most 21 reserved rows, and the empty list.
#include <vector>

#include "quiz/compose.h"
#include "quiz_fixture.h"

namespace {

struct PageCase {
    const char* name;
    std::vector<std::vector<int>> groups;  // per group the lineCount of each statement
    std::vector<int> pages;                // the page of each statement in bank order
};

const PageCase pageCases[] = {
    // Three-row cards: seven fill 21 rows, the eighth starts a page.
    {"SevenCardsOfThreeRows", {{1, 1, 1, 1, 1, 1, 1, 1}}, {1, 1, 1, 1, 1, 1, 1, 2}},
    // Two-line statements also reserve three rows.
    {"ShortCardsReserveThreeRows", {{2, 2, 2, 2, 2, 2, 2}}, {1, 1, 1, 1, 1, 1, 1}},
    // Five-row cards: four make 20 rows, a fifth would make 25.
    {"FiveRowCards", {{4, 4, 4, 4, 4}}, {1, 1, 1, 1, 2}},
    // The budget is exactly 21 rows: 7 + 7 + 7 fit, 7 + 7 + 8 = 22 break before the third card.
    {"TwentyOneRowsFitOnePage", {{6, 6, 6}, {6, 6, 7}}, {1, 1, 1, 2, 2, 3}},
    {"TwentyTwoRowsBreak", {{6, 7, 6, 1}}, {1, 1, 2, 2}},
    {"EachGroupItsOwnPage", {{1, 1}, {1}, {1, 1}}, {1, 1, 2, 3, 3}},
    // A card higher than 21 rows stands alone.
    {"OversizedCardAlone", {{1, 30, 1}}, {1, 2, 3}},
};

class Pagination : public QuizTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(Pagination, GivesEachEntryItsPage) {
    const PageCase& c = GetParam();
    fixtureAddPart(bank, 0, "TESTI");
    int number = 1;
    for (const auto& group : c.groups) {
        fixtureAddGroup(bank, 0, number++);
        for (int lines : group) fixtureAddStatement(bank, 0, number, '+', "V", nullptr, lines);
    }
    for (int i = 0; i < bank.statementCount; ++i) quiz.list.entries[i] = static_cast<std::int16_t>(i);
    quiz.list.count = bank.statementCount;

    paginateQuiz(quiz, language, bank);
    std::vector<int> pages(quiz.list.pages.begin(), quiz.list.pages.begin() + quiz.list.count);
    EXPECT_EQ(pages, c.pages);
    EXPECT_EQ(quiz.list.pageCount, c.pages.back());
    EXPECT_TRUE(g_script.pauses.empty());
}

INSTANTIATE_TEST_SUITE_P(Compose, Pagination, ::testing::ValuesIn(pageCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QuizTest, EmptyListIsReportedForFiveSeconds) {
    quiz.list.count = 0;
    quiz.list.pageCount = 4;
    paginateQuiz(quiz, language, bank);
    EXPECT_EQ(screenRowTrimmed(1), "En löydä haluttuja väittämiä!");
    EXPECT_EQ(whereY(), 2);
    EXPECT_EQ(g_script.pauses, std::vector<int>{5000});
    EXPECT_EQ(quiz.list.pageCount, 0);
}

TEST_F(QuizTest, EmptyListIsReportedInSwedish) {
    languages.currentLanguage = LanguageSwedish;
    paginateQuiz(quiz, language, bank);
    EXPECT_EQ(screenRowTrimmed(1), "Jag saknar önskade påståenden!");
}

}  // namespace
