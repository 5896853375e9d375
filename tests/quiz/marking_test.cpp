// SPDX-License-Identifier: MIT
// The examiner's marking view: the instruction, X marks, '?' unmarks, answers refused, and F10.
#include "quiz/quiz.h"
#include "quiz_fixture.h"

namespace {

class MarkingTest : public QuizTest {
protected:
    void SetUp() override {
        QuizTest::SetUp();
        fixtureAddPart(bank, 0, "TESTI OSA 0");
        fixtureAddGroup(bank, 0, 1, toCp437("Merkintä").c_str());
        fixtureAddStatement(bank, 0, 1, '+', toCp437("Väite yksi").c_str());
        fixtureAddStatement(bank, 0, 2, '-', toCp437("Väite kaksi").c_str());
        fixtureAddStatement(bank, 0, 3, '+', toCp437("Väite kolme").c_str());
    }
};

TEST_F(MarkingTest, MarksWithXAndEndsWithF10OnAClearedScreen) {
    // Enter leaves the instruction, two marks follow, Shift-Tab goes back to the second statement
    // and '?' clears its mark. '+' is not an answer in this view, so it beeps and changes nothing.
    scriptCodes({'\r', 'x', 'X', extended(15), '?', '+', extended(68)});
    EXPECT_EQ(runQuiz(quiz, journal, languages, banks, history, QuizMarking), 68);
    EXPECT_EQ(bank.statements[0].answer, 'X');
    EXPECT_EQ(bank.statements[1].answer, '?');
    EXPECT_EQ(bank.statements[2].answer, '?');
    EXPECT_EQ(g_script.tones, 1);  // the '+'
    EXPECT_EQ(screenText(), std::string(24, '\n'));

    const KeyMoment& instruction = momentAtKey(0);
    EXPECT_EQ(momentRow(instruction, 4), "Merkitse merkillä X kokeeseen haluamasi väittämät");
    EXPECT_NE(momentRow(instruction, 25).find("Enter  Jatka │ Esc Keskeytä"), std::string::npos);
    const KeyMoment& marked = momentAtKey(5);  // the '?' (Shift-Tab took two codes)
    EXPECT_EQ(momentRow(marked, 4), "│ X │ Väite yksi");
    EXPECT_EQ(momentRow(marked, 7), "│ X │ Väite kaksi");
    EXPECT_EQ(momentCursorRow(marked), 7);
    EXPECT_NE(momentRow(marked, 25).find("Enter  Seuraava │ F10  Valmis │ Esc  Keskeytä"),
              std::string::npos);
}

TEST_F(MarkingTest, EscapeAtTheInstructionCancels) {
    // '<' holds the keyboard until '>', so the 'a' between them is swallowed; Esc then cancels
    // before the first page.
    scriptCodes({'<', 'a', '>', 27});
    EXPECT_EQ(runQuiz(quiz, journal, languages, banks, history, QuizMarking), 27);
    EXPECT_EQ(keysLeft(), 0u);
}

TEST_F(MarkingTest, ExclamationBeepsAndHashShowsTheReference) {
    // In this view '!' beeps, while in practice it opens the answer card. '#' opens a window that
    // the next Enter closes, so key moment 3 is read inside it.
    scriptCodes({'\r', '!', '#', '\r', 27});
    EXPECT_EQ(runQuiz(quiz, journal, languages, banks, history, QuizMarking), 27);
    EXPECT_EQ(g_script.tones, 1);
    // Cells count from 0: this is row 4, column 3, the box of the first card, where '#' stands
    // while the window is open.
    EXPECT_EQ(momentAtKey(3).console.cells[3][2].ch, '#');
}

}  // namespace
