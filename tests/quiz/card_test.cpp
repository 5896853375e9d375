// SPDX-License-Identifier: MIT
// The statement card: rows taken, where box and text stand, colours, and the '!' answer.
#include <utility>
#include <vector>

#include "quiz/card.h"
#include "quiz_fixture.h"

namespace {

struct CardCase {
    const char* name;
    const char* text;  // UTF-8, lines joined by CR LF
    int row;
    // The row below the card, or 0 when the card does not fit and nothing is drawn.
    int returned;
    std::vector<std::pair<int, std::string>> rows;  // screen rows expected (trimmed)
};

// The box takes three rows and the text starts on its middle one, so the next row is row + max(3,
// lines + 1), at most 25. Five lines at row 3 give 9. Six lines at row 20 would reach row 26, so
// the last two are cut and 25 comes back. At row 23 the box itself has no room.
const CardCase cardCases[] = {
    {"OneLineAtRow3", "Yksi", 3, 6,
     {{2, ""}, {3, "┌───┐"}, {4, "│ ? │ Yksi"}, {5, "└───┘"}, {6, ""}}},
    {"TwoLinesAtRow3", "Yksi\r\nKaksi", 3, 6,
     {{3, "┌───┐"}, {4, "│ ? │ Yksi"}, {5, "└───┘ Kaksi"}, {6, ""}}},
    {"FiveLinesAtRow3", "L1\r\nL2\r\nL3\r\nL4\r\nL5", 3, 9,
     {{3, "┌───┐"}, {4, "│ ? │ L1"}, {5, "└───┘ L2"}, {6, "      L3"}, {7, "      L4"},
      {8, "      L5"}, {9, ""}}},
    {"OneLineAtRow22", "Alin", 22, 25,
     {{21, ""}, {22, "┌───┐"}, {23, "│ ? │ Alin"}, {24, "└───┘"}}},
    {"CutAtRow24", "L1\r\nL2\r\nL3\r\nL4\r\nL5\r\nL6", 20, 25,
     {{20, "┌───┐"}, {21, "│ ? │ L1"}, {22, "└───┘ L2"}, {23, "      L3"}, {24, "      L4"},
      {25, ""}}},
    {"NothingBelowRow22", "Ei näy", 23, 0, {{23, ""}, {24, ""}}},
};

class CardRows : public QuizTest, public ::testing::WithParamInterface<CardCase> {};

TEST_P(CardRows, DrawsBoxAndTextAndReturnsTheNextRow) {
    const CardCase& c = GetParam();
    setWindow(1, 1, 80, 24);  // the working window above a bar without a tab line
    fixtureAddPart(bank, 0, "TESTI");
    fixtureAddGroup(bank, 0, 1);
    int index = fixtureAddStatement(bank, 0, 1, '+', toCp437(c.text).c_str());
    Statement& statement = bank.statements[index];

    EXPECT_EQ(drawStatement(c.row, statement, false), c.returned);
    for (const auto& [row, text] : c.rows) EXPECT_EQ(screenRowTrimmed(row), text) << "row " << row;
    // The row of the box's middle line, where the answer stands: 4 for a card at row 3. A card
    // that was not drawn has 0.
    EXPECT_EQ(statement.displayRow, c.returned == 0 ? 0 : c.row + 1);
    if (c.returned == 0) {
        EXPECT_EQ(screenText(), std::string(24, '\n'));
    }
}

INSTANTIATE_TEST_SUITE_P(Card, CardRows, ::testing::ValuesIn(cardCases),
                         [](const auto& info) { return std::string(info.param.name); });

class CardTest : public QuizTest {
protected:
    // Points into the bank's own statement, so a test can set the answer before drawing and see
    // afterwards what drawing did to it.
    Statement* statement = nullptr;
    void SetUp() override {
        QuizTest::SetUp();
        setWindow(1, 1, 80, 24);
        fixtureAddPart(bank, 0, "TESTI");
        fixtureAddGroup(bank, 0, 1);
        statement = &bank.statements[fixtureAddStatement(bank, 0, 7, '-', "Teksti")];
    }
};

TEST_F(CardTest, ShowSignDrawsTheCorrectSignInLightCyanAndKeepsTheAnswer) {
    // The stored answer differs from the correct sign '-', which shows that the sign drawn comes
    // from the statement and that the answer is not overwritten.
    statement->answer = '?';
    EXPECT_EQ(drawStatement(3, *statement, true), 6);
    EXPECT_EQ(screenRowTrimmed(4), "│ - │ Teksti");
    // Coordinates are column first, then row: the corner of the box, the sign inside it and the
    // first letter of the text.
    EXPECT_EQ(attrAt(1, 3), 0x0B);
    EXPECT_EQ(attrAt(3, 4), 0x0B);
    EXPECT_EQ(attrAt(7, 4), 0x0B);
    EXPECT_EQ(statement->answer, '?');
    EXPECT_EQ(textAttr(), 0x07);  // back to light grey
}

TEST_F(CardTest, UserAnswerIsDrawnInLightGrey) {
    statement->answer = '+';
    drawStatement(3, *statement, false);
    EXPECT_EQ(screenRowTrimmed(4), "│ + │ Teksti");
    EXPECT_EQ(attrAt(3, 4), 0x07);
    EXPECT_EQ(attrAt(7, 4), 0x07);
}

TEST_F(CardTest, RefusedAnswerMarkTurnsIntoQuestionMark) {
    statement->answer = '!';
    drawStatement(3, *statement, false);
    EXPECT_EQ(screenRowTrimmed(4), "│ ? │ Teksti");
    // Drawing changes the statement itself here: the mark is replaced in the stored answer too,
    // not just on the screen.
    EXPECT_EQ(statement->answer, '?');
}

TEST_F(CardTest, StatementTextSkipsCarriageReturnsAndReturnsRowBelow) {
    // The line break after the second line opens an empty third one, so the row below is 10 + 3 =
    // 13. The last argument is the text colour, seen as attribute 0x03 below.
    EXPECT_EQ(drawStatementText(10, toCp437("Eka\r\nToka\r\n").c_str(), 3), 13);
    EXPECT_EQ(screenRowTrimmed(10), "      Eka");
    EXPECT_EQ(screenRowTrimmed(11), "      Toka");
    EXPECT_EQ(attrAt(7, 10), 0x03);
    EXPECT_EQ(textAttr(), 0x07);
}

}  // namespace
