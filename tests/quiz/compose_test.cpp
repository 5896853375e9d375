// SPDX-License-Identifier: MIT
// Composition: every statement, random browsing, the drawn exam by group quotas, and the
// clearing of the exam particulars.
#include <algorithm>
#include <array>
#include <set>

#include "quiz/compose.h"
#include "quiz/quiz_list.h"
#include "quiz_fixture.h"

namespace {

// The statements the drawn exam takes from each group (part 0 has two groups).
constexpr std::array<std::array<int, 9>, 3> quotas{{
    {7, 3, 0, 0, 0, 0, 0, 0, 0},
    {2, 3, 2, 3, 8, 2, 6, 2, 2},
    {4, 1, 2, 3, 2, 4, 2, 1, 1},
}};

// How many list entries each part and group has.
std::array<std::array<int, 9>, 3> entriesPerGroup(const QuizState& quiz, StatementBank& bank) {
    // Value-initialised to zeros, so a group with no listed statement reads 0 and the tests can
    // compare all 27 cells.
    std::array<std::array<int, 9>, 3> counts{};
    // The counts come from the part and group stored in each listed statement, not from
    // quiz.selected.listedCounts, so a test can check the two against each other.
    for (int index : listedStatements(quiz))
        ++counts[bank.statements[index].part][bank.statements[index].groupIndex];
    return counts;
}

// Neighbours of the same part and group compare as equal, so the order within a group is left
// open, and an empty list passes.
bool sortedByPartAndGroup(const QuizState& quiz, StatementBank& bank) {
    auto order = [&](int a, int b) {
        const Statement& x = bank.statements[a];
        const Statement& y = bank.statements[b];
        // Pairs compare by part first and by group only on a tie: part 0 group 8 comes before part
        // 2 group 0.
        return std::make_pair(x.part, x.groupIndex) < std::make_pair(y.part, y.groupIndex);
    };
    std::vector<int> list = listedStatements(quiz);
    return std::is_sorted(list.begin(), list.end(), order);
}

// A set keeps one copy of each index, so a repeat makes it smaller than the list: 4, 7, 4 gives 2
// against 3.
bool withoutRepeats(const QuizState& quiz) {
    std::vector<int> list = listedStatements(quiz);
    return std::set<int>(list.begin(), list.end()).size() == list.size();
}

TEST_F(QuizTest, DrawnExamOfAllPartsTakesEachGroupsQuota) {
    // Ten statements in each group exceed the largest quota, 8, so no group runs short and the
    // quotas add up to 10 + 30 + 20 = 60.
    fixtureStandardBank(bank, 10);
    ASSERT_EQ(composeQuiz(quiz, journal, languages, banks, true, QuizDrawnExam), 0);
    EXPECT_EQ(quiz.list.count, 60);
    EXPECT_EQ(quiz.mode, QuizDrawnExam);
    auto counts = entriesPerGroup(quiz, bank);
    for (int part = 0; part < 3; ++part)
        for (int group = 0; group < 9; ++group) {
            // Part 0 has two groups, so its other seven cells must stay 0.
            int expected = group < bank.parts[part].groupCount ? quotas[part][group] : 0;
            EXPECT_EQ(counts[part][group], expected) << part << "/" << group;
            EXPECT_EQ(quiz.selected.listedCounts[part][group], expected) << part << "/" << group;
        }
    EXPECT_TRUE(sortedByPartAndGroup(quiz, bank));
    EXPECT_TRUE(withoutRepeats(quiz));
}

TEST_F(QuizTest, DrawnExamGroupShorterThanItsQuotaGivesAll) {
    fixtureStandardBank(bank, 2);
    ASSERT_EQ(composeQuiz(quiz, journal, languages, banks, true, QuizDrawnExam), 0);
    auto counts = entriesPerGroup(quiz, bank);
    EXPECT_EQ(counts[0][0], 2);  // quota 7
    EXPECT_EQ(quiz.selected.listedCounts[0][0], 2);
    EXPECT_EQ(counts[1][4], 2);  // quota 8
    EXPECT_EQ(counts[2][1], 1);  // quota 1
    // Each group gives the smaller of its quota and 2. Part 0 gives 2 + 2, part 1 gives 9 times 2,
    // and part 2 gives 15 because three of its quotas are 1.
    EXPECT_EQ(quiz.list.count, 4 + 18 + 15);
    EXPECT_TRUE(withoutRepeats(quiz));
}

TEST_F(QuizTest, DrawnExamKeepsThePartsInTheOrderChosen) {
    fixtureStandardBank(bank, 10);
    // Parts are typed counting from 1 but stored from 0, so this picks part 2 and then part 0.
    scriptKeys("3 1\r");
    ASSERT_TRUE(drawExam(quiz, language, bank, false));
    ASSERT_EQ(quiz.list.count, 30);
    EXPECT_EQ(bank.statements[quiz.list.entries[0]].part, 2);
    // Part 2 has quotas of 20 in all and fills entries 0 to 19; the 10 of part 0 follow from entry
    // 20.
    EXPECT_EQ(bank.statements[quiz.list.entries[19]].part, 2);
    EXPECT_EQ(bank.statements[quiz.list.entries[20]].part, 0);
}

TEST_F(QuizTest, DrawnExamCancelledAtThePartChoice) {
    fixtureStandardBank(bank, 10);
    scriptKeys("\x1b");
    EXPECT_FALSE(drawExam(quiz, language, bank, false));
    // The first call used up its Escape, so the second needs one of its own. drawExam reports the
    // cancel as false, composeQuiz as the key code 27.
    scriptKeys("\x1b");
    EXPECT_EQ(composeQuiz(quiz, journal, languages, banks, false, QuizDrawnExam), 27);
}

TEST_F(QuizTest, ExamCompositionEmptiesPlaceSupervisorAndExamineeButNotTheIdentification) {
    fixtureStandardBank(bank, 10);
    // All four fields and the official flag are filled beforehand, so an empty value afterwards
    // proves that composing cleared it.
    std::snprintf(quiz.particulars.identification, 41, "KOE 1");
    std::snprintf(quiz.particulars.place, 41, "Oulu");
    std::snprintf(quiz.particulars.supervisor, 41, "Valvoja");
    std::snprintf(quiz.particulars.examinee, 41, "Maija");
    quiz.officialExam = true;
    ASSERT_EQ(composeQuiz(quiz, journal, languages, banks, true, QuizDrawnExam), 0);
    EXPECT_STREQ(quiz.particulars.identification, "KOE 1");
    EXPECT_STREQ(quiz.particulars.place, "");
    EXPECT_STREQ(quiz.particulars.supervisor, "");
    EXPECT_STREQ(quiz.particulars.examinee, "");
    EXPECT_FALSE(quiz.officialExam);
}

TEST_F(QuizTest, RandomBrowsingOfThirdAndFirstPartGivesHundredSorted) {
    fixtureStandardBank(bank, 30);  // part 0: 60 statements, parts 1 and 2: 270
    // The choice names part 3 first, yet the list must come out with part 0 in front: random
    // browsing sorts by part, whereas the drawn exam keeps the order chosen.
    scriptKeys("3 1\r");
    ASSERT_EQ(composeQuiz(quiz, journal, languages, banks, false, QuizRandomBrowse), 0);
    // Both parts hold more than fifty statements, so each gives fifty: entries 0 to 49 and 50 to
    // 99.
    ASSERT_EQ(quiz.list.count, 100);
    EXPECT_EQ(bank.statements[quiz.list.entries[0]].part, 0);
    EXPECT_EQ(bank.statements[quiz.list.entries[49]].part, 0);
    EXPECT_EQ(bank.statements[quiz.list.entries[50]].part, 2);
    EXPECT_TRUE(sortedByPartAndGroup(quiz, bank));
    EXPECT_TRUE(withoutRepeats(quiz));
    auto counts = entriesPerGroup(quiz, bank);
    int part0 = 0, part2 = 0;
    for (int g = 0; g < 9; ++g) {
        part0 += quiz.selected.listedCounts[0][g];
        part2 += quiz.selected.listedCounts[2][g];
        EXPECT_EQ(quiz.selected.listedCounts[2][g], counts[2][g]);
    }
    EXPECT_EQ(part0, 50);
    EXPECT_EQ(part2, 50);
}

TEST_F(QuizTest, RandomBrowsingOfAPartOfFewerThanFiftyTakesItAll) {
    fixtureStandardBank(bank, 2);  // part 0: 4 statements, part 1: 18
    scriptKeys("2 1\r");
    ASSERT_EQ(composeQuiz(quiz, journal, languages, banks, false, QuizRandomBrowse), 0);
    EXPECT_EQ(quiz.list.count, 4 + 18);
    // With every statement taken nothing is left to chance, so the exact list can be compared:
    // part 0 is 0 to 3, part 1 is 4 to 21.
    EXPECT_EQ(listedStatements(quiz), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13,
                                                    14, 15, 16, 17, 18, 19, 20, 21}));
}

TEST_F(QuizTest, EveryStatementModeListsThePartsInBankOrder) {
    fixtureStandardBank(bank, 2);
    scriptKeys("2 1\r");
    ASSERT_EQ(composeQuiz(quiz, journal, languages, banks, false, QuizEveryStatement), 0);
    ASSERT_EQ(quiz.list.count, 18 + 4);
    // Part 0 holds bank indexes 0 to 3, so part 1 starts at 4 and its 18 statements end at 21;
    // only then comes index 0.
    EXPECT_EQ(quiz.list.entries[0], 4);  // part 1 first, as chosen
    EXPECT_EQ(quiz.list.entries[17], 21);
    EXPECT_EQ(quiz.list.entries[18], 0);
    EXPECT_EQ(quiz.selected.listedCounts[1][0], 2);
    EXPECT_EQ(quiz.selected.listedCounts[0][1], 2);
    EXPECT_GT(quiz.list.pageCount, 0);
}

// The name becomes the suffix of the test's name, so it must be unique and made of letters, digits
// or underscores.
struct FallbackCase {
    const char* name;
    const char* officialAnswer;
};

// An official exam has no fallback (official_exam_test.cpp).
const FallbackCase fallbackCases[] = {{"Unofficial", "E"}};

class ReferenceFallback : public QuizTest, public ::testing::WithParamInterface<FallbackCase> {};

TEST_P(ReferenceFallback, MissingReferenceFileLeadsToADrawnExam) {
    TempDir dir;
    fixtureStandardBank(bank, 10);
    // The keys are queued in the order the prompts read them: the file name, the answer on whether
    // the exam is official, then an Enter for each of the two messages.
    scriptKeys("PUUTTUU\r");
    scriptKeys(GetParam().officialAnswer);
    scriptKeys("\r");  // the reader's not-found message
    scriptKeys("\r");  // the notice that the exam is drawn
    ASSERT_EQ(composeQuiz(quiz, journal, languages, banks, true, QuizFromFile), 0);
    EXPECT_NE(screenText().find("Arvon tentin!"), std::string::npos);
    EXPECT_EQ(quiz.list.count, 60);
    EXPECT_FALSE(quiz.officialExam);
    // No key may remain, which shows that each scripted prompt really appeared and that the draw
    // asked for no parts.
    EXPECT_EQ(keysLeft(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Compose, ReferenceFallback, ::testing::ValuesIn(fallbackCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Escape at the reader ends the composing with 27, unlike a missing file, which falls back to a
// drawn exam.
TEST_F(QuizTest, EscapeInTheReferenceReaderCancelsTheExam) {
    fixtureStandardBank(bank, 10);
    scriptKeys("\x1b");
    EXPECT_EQ(composeQuiz(quiz, journal, languages, banks, false, QuizFromFile), 27);
}

}  // namespace
