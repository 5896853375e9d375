// SPDX-License-Identifier: MIT
// Practice: a wrong answer refused with the answer card and the return to the same statement,
// the answer keys and their letters, and the answer card's own keys.
#include "quiz/browser.h"
#include "quiz/quiz.h"
#include "quiz_fixture.h"
#include "ui/key_hint.h"

namespace {

class PracticeTest : public QuizTest {
protected:
    void SetUp() override {
        QuizTest::SetUp();
        buildPracticeBank(bank);
    }
    // Part 0 alone, so the part choice asks nothing.
    static void buildPracticeBank(StatementBank& bank) {
        // The bank is a parameter because the Swedish cases fill another one than SetUp does. Only
        // the first statement has an explanation; the other two make the card fall back on its
        // default text.
        fixtureAddPart(bank, 0, "TESTI OSA 0", "1.0");
        fixtureAddGroup(bank, 0, 1, toCp437("Harjoitus").c_str());
        fixtureAddStatement(bank, 0, 1, '+', toCp437("Väite yksi").c_str(), toCp437("Selitys yksi").c_str());
        fixtureAddStatement(bank, 0, 2, '-', toCp437("Väite kaksi").c_str());
        fixtureAddStatement(bank, 0, 3, '+', toCp437("Väite kolme").c_str());
    }
};

TEST_F(PracticeTest, WrongAnswerShowsTheCardAndReturnsToTheSameStatement) {
    // '-' is wrong for a true statement and opens the card, Enter closes it, and '+' is accepted
    // and moves the cursor to the next statement. Each key is a single code, so moments 0 to 3
    // match these four keys.
    scriptCodes({'-', '\r', '+', 27});
    EXPECT_EQ(runQuiz(quiz, journal, languages, banks, history, QuizEveryStatement), 27);
    EXPECT_EQ(g_script.tones, 1);

    const KeyMoment& page = momentAtKey(0);
    EXPECT_NE(momentRow(page, 1).find("*** Harjoitus, sivu 1 ***"), std::string::npos);
    EXPECT_EQ(momentRow(page, 4), "│ ? │ Väite yksi");
    EXPECT_EQ(momentRow(page, 7), "│ ? │ Väite kaksi");
    EXPECT_EQ(momentCursorRow(page), 4);
    EXPECT_EQ(momentCursorColumn(page), 3);

    const KeyMoment& card = momentAtKey(1);
    EXPECT_EQ(momentRow(card, 1), "┌───┐");
    // The card shows the right sign, not the '-' that was given.
    EXPECT_EQ(momentRow(card, 2), "│ + │ Väite yksi");
    EXPECT_EQ(card.console.cells[1][2].attr, 0x0B);
    EXPECT_EQ(momentRow(card, 4), "");
    EXPECT_EQ(momentRow(card, 5), "      Selitys yksi");
    EXPECT_EQ(card.console.cells[4][6].attr, 0x03);
    // The cursor waits in the last column of row 23 while the card is up, and is put back into the
    // statement's box afterwards.
    EXPECT_EQ(momentCursorColumn(card), 80);
    EXPECT_EQ(momentCursorRow(card), 23);
    EXPECT_NE(momentRow(card, 25).find("Enter  Jatka"), std::string::npos);

    const KeyMoment& back = momentAtKey(2);
    EXPECT_EQ(momentRow(back, 4), "│ ? │ Väite yksi");
    EXPECT_EQ(momentCursorRow(back), 4);
    EXPECT_EQ(momentCursorColumn(back), 3);

    const KeyMoment& moved = momentAtKey(3);
    EXPECT_EQ(momentRow(moved, 4), "│ + │ Väite yksi");
    EXPECT_EQ(momentCursorRow(moved), 7);
    EXPECT_EQ(bank.statements[0].answer, '+');
    // The card has set this to the statement's row, and the right answer that followed has not
    // cleared it.
    EXPECT_EQ(quiz.resumeRow, 4);
}

struct DefaultTextCase {
    const char* name;
    Language language;
    std::vector<int> keys;  // up to and including the key that opens the card
    const char* cardText;   // row 5 of the card
};

// The first four cases use statements without an explanation; the last one gets its text from
// statement 1. K and E mean true and false under Swedish too.
const DefaultTextCase defaultTextCases[] = {
    {"FalseStatementAnsweredTrue", LanguageFinnish, {'\r', '+'}, "Väite on väärä!"},
    {"TrueStatementAnsweredFalse", LanguageFinnish, {'\r', '\r', '-'}, "Väite pitää paikkansa!"},
    {"SwedishFalse", LanguageSwedish, {'\r', 'K'}, "Det stämmer inte!"},
    {"SwedishTrue", LanguageSwedish, {'\r', '\r', 'E'}, "Påståendet stämmer!"},
    {"ExclamationShowsTheCardToo", LanguageFinnish, {'!'}, "Selitys yksi"},
};

class AnswerCardText : public PracticeTest, public ::testing::WithParamInterface<DefaultTextCase> {};

TEST_P(AnswerCardText, ExplanationOrDefaultText) {
    const DefaultTextCase& c = GetParam();
    languages.currentLanguage = c.language;
    // The quiz reads the bank of the current language, and SetUp has filled only the one that
    // serves Finnish.
    if (c.language != LanguageFinnish) buildPracticeBank(banks.of(c.language));  // the screen's
    scriptCodes(c.keys);
    scriptCodes({'\r', 27});
    EXPECT_EQ(runQuiz(quiz, journal, languages, banks, history, QuizEveryStatement), 27);
    EXPECT_EQ(momentRow(momentAtKey(c.keys.size()), 5), std::string("      ") + c.cardText);
    // Back on the page, the statement is unanswered and the cursor on it.
    const KeyMoment& back = momentAtKey(c.keys.size() + 1);
    // The keys before the last are Enters, each one card down: three keys give row 4 + 3 * 2 = 10.
    // None of the keys takes two codes, so their count is also the moment of the Enter that closes
    // the card.
    int row = 4 + 3 * static_cast<int>(c.keys.size() - 1);
    EXPECT_EQ(momentCursorRow(back), row);
    EXPECT_EQ(momentRow(back, row).rfind("│ ? │", 0), 0u);
}

INSTANTIATE_TEST_SUITE_P(Practice, AnswerCardText, ::testing::ValuesIn(defaultTextCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct LetterCase {
    const char* name;
    std::vector<int> keys;  // before Esc
    int statement;
    char answer;
    int beeps;
};

// k, o and % answer true; e, v and w answer false. Each is tried on a statement where it is right,
// because a wrong answer would beep and open the card. 0x84 is ä in CP437. In the last case '+'
// moves on, so Shift-Tab has to come back before '?' can clear the answer.
const LetterCase letterCases[] = {
    {"LowerK", {'k'}, 0, '+', 0},
    {"LowerO", {'o'}, 0, '+', 0},
    {"Percent", {'%'}, 0, '+', 0},
    {"LowerE", {'\r', 'e'}, 1, '-', 0},
    {"LowerV", {'\r', 'v'}, 1, '-', 0},
    {"UpperW", {'\r', 'W'}, 1, '-', 0},
    {"AUmlautBeeps", {0x84}, 0, '?', 1},
    {"MarkBeepsInPractice", {'x'}, 0, '?', 1},
    {"OtherLetterBeeps", {'q'}, 0, '?', 1},
    {"OtherExtendedKeyBeeps", {extended(59)}, 0, '?', 1},
    {"QuestionMarkClearsTheAnswer", {'+', extended(15), '?'}, 0, '?', 0},
};

class AnswerLetters : public PracticeTest, public ::testing::WithParamInterface<LetterCase> {};

TEST_P(AnswerLetters, ActAsTheirCapitalsOrBeep) {
    const LetterCase& c = GetParam();
    scriptCodes(c.keys);
    scriptKey(27);
    EXPECT_EQ(runQuiz(quiz, journal, languages, banks, history, QuizEveryStatement), 27);
    EXPECT_EQ(bank.statements[c.statement].answer, c.answer);
    EXPECT_EQ(g_script.tones, c.beeps);
}

INSTANTIATE_TEST_SUITE_P(Practice, AnswerLetters, ::testing::ValuesIn(letterCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PracticeTest, EveryStatementModeEndsWithResultsAndNoReview) {
    // '+' and Enter lead to the third statement. F10 takes codes 2 and 3, so the Enter on the
    // results screen is moment 4. One right of three is 3.33, rounded to 3, which is still the
    // lowest grade.
    scriptCodes({'+', '\r', extended(68), '\r'});  // no key for a review question
    EXPECT_EQ(runQuiz(quiz, journal, languages, banks, history, QuizEveryStatement), 68);
    // F10 was pressed on the last statement, under a tab line.
    EXPECT_NE(momentRow(momentAtKey(2), 24).find("Shift-TAB  Edellinen"), std::string::npos);
    const KeyMoment& results = momentAtKey(4);
    EXPECT_EQ(momentRow(results, 1), "Tuloksesi on kohta kohdalta");
    EXPECT_EQ(momentRow(results, 3), "Harjoitus: heikko");
    EXPECT_EQ(momentRow(results, 4), "Vastasit 1 oikein 3:sta");
    EXPECT_EQ(momentRow(results, 24), "");
    EXPECT_EQ(results.console.cells[23][39].attr, 0x07);
}

TEST_F(PracticeTest, EscapeAndF3Cancel) {
    // F3 ends the quiz with 27, the same value that Esc gives.
    scriptCodes({extended(61)});
    EXPECT_EQ(runQuiz(quiz, journal, languages, banks, history, QuizEveryStatement), 27);
    EXPECT_EQ(keysLeft(), 0u);
}

struct CardKeyCase {
    const char* name;
    std::vector<int> keys;
    int result;
    int beeps;
};

// Space and Ctrl-C close the card with Esc's result, Enter with its own code. Between '<' and '>'
// even Enter is swallowed, so it is the space that ends the last case.
const CardKeyCase cardKeyCases[] = {
    {"Enter", {'\r'}, 13, 0},
    {"Escape", {27}, 27, 0},
    {"Space", {' '}, 27, 0},
    {"CtrlC", {3}, 27, 0},
    {"OtherKeysBeep", {'a', '+', '\r'}, 13, 2},
    {"HoldSwallowsKeys", {'<', '\r', '>', ' '}, 27, 1},
};

class AnswerCardKeys : public PracticeTest, public ::testing::WithParamInterface<CardKeyCase> {};

TEST_P(AnswerCardKeys, EndTheCardOrBeep) {
    const CardKeyCase& c = GetParam();
    // A hint and a cursor position are set up first, so the checks below can tell that the card
    // puts both back. The cursor's row at the call, 7, is what becomes resumeRow.
    showKeyHint(language, HintNextPageDownCancel);
    gotoXY(3, 7);
    scriptCodes(c.keys);
    EXPECT_EQ(showAnswerCard(quiz, language, bank, HintNextCancel, bank.statements[1]), c.result);
    EXPECT_EQ(g_script.tones, c.beeps);
    EXPECT_EQ(whereX(), 3);
    EXPECT_EQ(whereY(), 7);
    EXPECT_EQ(quiz.resumeRow, 7);
    EXPECT_EQ(g_keyHintStack.codes[g_keyHintStack.count - 1], HintNextPageDownCancel);
    EXPECT_EQ(bank.statements[1].displayRow, 0);  // the card draws a copy
}

INSTANTIATE_TEST_SUITE_P(Practice, AnswerCardKeys, ::testing::ValuesIn(cardKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PracticeTest, ReferenceWindowOnTheCardMarksTheCardsBox) {
    gotoXY(3, 7);
    // The first Enter closes the reference window and the second the card. Moment 1 falls inside
    // the window, moment 2 on the card again.
    scriptCodes({'#', '\r', '\r'});
    EXPECT_EQ(showAnswerCard(quiz, language, bank, HintContinue, bank.statements[1]), 13);
    const KeyMoment& window = momentAtKey(1);
    EXPECT_EQ(window.console.cells[1][2].ch, '#');
    EXPECT_EQ(momentRow(momentAtKey(2), 2), "│ - │ Väite kaksi");  // marker taken back
}

}  // namespace
