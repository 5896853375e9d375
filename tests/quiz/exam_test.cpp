// SPDX-License-Identifier: MIT
// Exams at the keyboard: answers taken unchecked, F10 grading, the review of the statements not
// answered correctly, and the keys an exam refuses.
#include "platform/keys.h"
#include "quiz/quiz.h"
#include "quiz/quiz_list.h"
#include "quiz_fixture.h"

namespace {

class ExamTest : public QuizTest {
protected:
    void SetUp() override {
        QuizTest::SetUp();
        quiz.examMode = true;
    }
    const KeyMoment& momentOfKey(std::size_t fromEnd) {
        return momentAtKey(keyMoments().size() - 1 - fromEnd);
    }
};

struct FullExamCase {
    const char* name;
    Language language;
    int trueStatements;  // the first ones in bank order; every answer is '+'
    const char* countLine;
    const char* overallLine;
    // The key for "no" follows the language: E in Finnish, N in Swedish.
    const char* noKey;
};

const FullExamCase fullExamCases[] = {
    {"Satisfactory", LanguageFinnish, 45, "Vastasit 45 oikein 60:sta", "Kokonaisarvio on tyydyttävä", "E"},
    {"Excellent", LanguageFinnish, 57, "Vastasit 57 oikein 60:sta", "Kokonaisarvio on erinomainen", "E"},
    {"Weak", LanguageFinnish, 26, "Vastasit 26 oikein 60:sta", "Kokonaisarvio on heikko", "E"},
    {"Swedish", LanguageSwedish, 45, "Du svarade 45 rätt av 60", "Totalvärdering är nöjaktigt", "N"},
};

class FullExam : public ExamTest, public ::testing::WithParamInterface<FullExamCase> {};

TEST_P(FullExam, AnsweredByKeysAndGradedAfterF10) {
    const FullExamCase& c = GetParam();
    languages.currentLanguage = c.language;
    StatementBank& bank = banks.of(c.language);  // the screen's
    fixtureSignedQuotaBank(bank, std::string(c.trueStatements, '+') + std::string(60, '-'));
    scriptKeys("1 2 3\r");
    scriptPages(quotaExamPages('+'));
    scriptExtended(68);
    scriptKeys("\r");    // the results
    scriptKeys(c.noKey);  // no review
    EXPECT_EQ(runQuiz(quiz, journal, languages, banks, history, QuizDrawnExam), 68);
    EXPECT_EQ(keysLeft(), 0u);
    EXPECT_EQ(g_script.tones, 0);  // no answer was refused
    for (int i = 0; i < 60; ++i) EXPECT_EQ(bank.statements[i].answer, '+') << i;
    const KeyMoment& results = momentOfKey(1);
    EXPECT_EQ(momentRow(results, 15), c.countLine);
    EXPECT_EQ(momentRow(results, 17), c.overallLine);
}

INSTANTIATE_TEST_SUITE_P(Exam, FullExam, ::testing::ValuesIn(fullExamCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExamTest, ReviewShowsWrongAndUnansweredStatementsAndSpaceEndsIt) {
    fixtureSignedQuotaBank(bank, std::string(60, '+'));
    scriptKeys("1\r");                     // part 0: pages of 7 and 3
    scriptPages({"- +++++", "+++"});       // the first answered wrongly, the second left
    scriptExtended(68);
    scriptKeys("\r");                      // the results
    scriptKeys("K");                       // show the review
    scriptKeys("\r");                      // the first card
    scriptKeys(" ");                       // Space on the second ends the review
    EXPECT_EQ(runQuiz(quiz, journal, languages, banks, history, QuizDrawnExam), 68);
    EXPECT_EQ(keysLeft(), 0u);

    const Statement& wrong = bank.statements[quiz.list.entries[0]];
    const Statement& left = bank.statements[quiz.list.entries[1]];
    EXPECT_EQ(wrong.answer, '-');
    EXPECT_EQ(left.answer, '?');
    EXPECT_EQ(momentRow(momentOfKey(3), 5), "Vastasit 8 oikein 10:sta");
    const KeyMoment& first = momentOfKey(1);
    const KeyMoment& second = momentOfKey(0);
    EXPECT_EQ(momentRow(first, 2), "│ + │ " + cp437ToUtf8(wrong.text));
    EXPECT_EQ(momentRow(second, 2), "│ + │ " + cp437ToUtf8(left.text));
    EXPECT_NE(momentRow(first, 25).find("Enter  Seuraava │ Esc  Keskeytä"), std::string::npos);
}

TEST_F(ExamTest, AllCorrectOffersNoReview) {
    fixtureSignedQuotaBank(bank, std::string(60, '+'));
    scriptKeys("1\r");
    scriptPages({"+++++++", "+++"});
    scriptExtended(68);
    scriptKeys("\r");  // a review question would find no key
    EXPECT_EQ(runQuiz(quiz, journal, languages, banks, history, QuizDrawnExam), 68);
}

// On a page's last statement the cursor stays after an answer: the next + or - replaces that
// answer. The box shows each answer as it is given, the replaced one too.
TEST_F(ExamTest, ASecondAnswerOnAPagesLastStatementReplacesTheFirstInItsBox) {
    fixtureSignedQuotaBank(bank, std::string(60, '+'));
    scriptKeys("1\r");        // part 0: pages of 7 and 3
    scriptKeys("+++++++-");   // the seventh answered +, then -
    scriptKey(27);
    scriptKeys("K");
    EXPECT_EQ(runQuiz(quiz, journal, languages, banks, history, QuizDrawnExam), 27);
    EXPECT_EQ(g_script.tones, 0);  // neither answer was refused
    const KeyMoment& atMinus = momentOfKey(2);
    const KeyMoment& afterMinus = momentOfKey(1);
    const int lastRow = momentCursorRow(atMinus);
    EXPECT_EQ(momentRow(atMinus, lastRow).rfind("│ + │", 0), 0u) << momentRow(atMinus, lastRow);
    EXPECT_EQ(momentCursorRow(afterMinus), lastRow);  // the cursor stayed
    EXPECT_EQ(momentRow(afterMinus, lastRow).rfind("│ - │", 0), 0u) << momentRow(afterMinus, lastRow);
    EXPECT_EQ(bank.statements[quiz.list.entries[6]].answer, '-');
}

TEST_F(ExamTest, ExclamationAndHashOnlyBeep) {
    fixtureSignedQuotaBank(bank, std::string(60, '+'));
    scriptKeys("1\r!#");
    scriptKey(27);
    EXPECT_EQ(runQuiz(quiz, journal, languages, banks, history, QuizDrawnExam), 27);
    EXPECT_EQ(g_script.tones, 2);
    const KeyMoment& last = momentOfKey(0);
    EXPECT_EQ(momentRow(last, 4).rfind("│ ? │", 0), 0u);
    EXPECT_EQ(momentCursorRow(last), 4);
}

TEST_F(ExamTest, EscapeCancelsWithoutResultsOnceConfirmed) {
    fixtureSignedQuotaBank(bank, std::string(60, '+'));
    scriptKeys("1\r+-");
    scriptKey(27);
    scriptKeys("K");  // yes, throw the answers away
    EXPECT_EQ(runQuiz(quiz, journal, languages, banks, history, QuizDrawnExam), 27);
    EXPECT_EQ(keysLeft(), 0u);
}

// Every way to the question before an exam's answers are thrown away, and back from it.
struct CancelCase {
    const char* name;
    Language language;
    std::vector<int> keys;  // after the parts line; 0 x is the extended key x
    int result;             // of runQuiz; -1: the script goes on (the quiz still runs)
    int questions;          // how many times the question was asked
    const char* answers;    // of the first four statements afterwards
};

// An extended key arrives as two codes, 0 and then its own.
std::vector<int> extendedKey(int code) { return {0, code}; }
std::vector<int> join(std::initializer_list<std::vector<int>> parts) {
    std::vector<int> keys;
    for (const auto& part : parts) keys.insert(keys.end(), part.begin(), part.end());
    return keys;
}

const CancelCase cancelCases[] = {
    {"EscapeWithNothingAnsweredLeavesAtOnce", LanguageFinnish, {27}, 27, 0, "????"},
    {"F3WithNothingAnsweredLeavesAtOnce", LanguageFinnish, extendedKey(KeyF3), 27, 0, "????"},
    {"EscapeThenYes", LanguageFinnish, {'+', 27, 'K'}, 27, 1, "+???"},
    {"F3ThenYes", LanguageFinnish, join({{'+'}, extendedKey(KeyF3), {'k'}}), 27, 1, "+???"},
    {"EscapeThenNoGoesOnWhereItWas", LanguageFinnish, {'+', 27, 'E', '-', 27, 'K'}, 27, 2, "+-??"},
    {"EscapeTwiceGoesOnWhereItWas", LanguageFinnish, {'+', 27, 27, '-', 27, 'K'}, 27, 2, "+-??"},
    {"F3ThenNoGoesOn", LanguageFinnish, join({{'-'}, extendedKey(KeyF3), {'E', '+'}, extendedKey(KeyF3), {'K'}}),
     27, 2, "-+??"},
    {"OtherKeysAtTheQuestionBeep", LanguageFinnish, {'+', 27, '+', '-', 'E', '-', 27, 'K'}, 27, 2, "+-??"},
    // Left arrives as 0 and 75, which is 'K': at the question it is no letter, only a beep.
    {"LeftAtTheQuestionIsNoYes", LanguageFinnish, join({{'+', 27}, extendedKey(KeyLeft), {'E', '-', 27, 'K'}}),
     27, 2, "+-??"},
    {"F3ThenLeftIsNoYes", LanguageFinnish,
     join({{'+'}, extendedKey(KeyF3), extendedKey(KeyLeft), {'E', '-', 27, 'k'}}), 27, 2, "+-??"},
    {"SwedishLeftAndRightAreNoAnswer", LanguageSwedish,
     join({{'+', 27}, extendedKey(KeyLeft), extendedKey(KeyRight), {'N', '-', 27, 'J'}}), 27, 2, "+-??"},
    {"SwedishYes", LanguageSwedish, {'+', 27, 'J'}, 27, 1, "+???"},
    {"SwedishNo", LanguageSwedish, {'+', 27, 'N', '+', 27, 'J'}, 27, 2, "++??"},
};

class CancelQuestion : public ExamTest, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(CancelQuestion, AsksBeforeTheAnswersAreThrownAway) {
    const CancelCase& c = GetParam();
    languages.currentLanguage = c.language;
    StatementBank& bank = banks.of(c.language);  // the screen's
    fixtureSignedQuotaBank(bank, std::string(60, '+'));
    scriptKeys("1\r");
    for (int key : c.keys) scriptKey(key);
    EXPECT_EQ(runQuiz(quiz, journal, languages, banks, history, QuizDrawnExam), c.result);
    EXPECT_EQ(keysLeft(), 0u);
    std::string answers;
    for (int i = 0; i < 4; ++i) answers += bank.statements[quiz.list.entries[i]].answer;
    EXPECT_EQ(answers, c.answers);

    const std::string question = c.language == LanguageFinnish ? "Keskeytetäänkö tentti? Vastauksesi hylätään. K/E"
                                                  : "Avbryta tentamen? Dina svar kasseras. J/N";
    auto atQuestion = [&](std::size_t k) { return momentRow(momentAtKey(k), 24) == question; };
    int asked = 0;
    const std::size_t moments = keyMoments().size();
    for (std::size_t k = 1; k < moments; ++k) {
        if (!atQuestion(k) || atQuestion(k - 1)) continue;
        ++asked;
        EXPECT_EQ(momentRow(momentAtKey(k), 25), "") << "the hint bar is empty at the question";
        std::size_t end = k;
        while (end + 1 < moments && atQuestion(end + 1)) ++end;
        if (end + 1 == moments) continue;  // answered yes: the quiz ended
        // After a no the page stands as before the question, the cursor on its statement.
        const KeyMoment& before = momentAtKey(k - 1);
        const KeyMoment& after = momentAtKey(end + 1);
        for (int row = 1; row <= 25; ++row)
            EXPECT_EQ(momentRow(after, row), momentRow(before, row)) << "row " << row;
        EXPECT_EQ(momentCursorRow(after), momentCursorRow(before));
        EXPECT_EQ(momentCursorColumn(after), momentCursorColumn(before));
    }
    EXPECT_EQ(asked, c.questions);
}

INSTANTIATE_TEST_SUITE_P(Exam, CancelQuestion, ::testing::ValuesIn(cancelCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A key typed before the question appeared (type-ahead behind the Esc) answers nothing: the
// question waits for a key typed at it.
TEST_F(ExamTest, KeysTypedAheadOfTheCancelQuestionAreDropped) {
    fixtureSignedQuotaBank(bank, std::string(60, '+'));
    scriptKeys("1\r+");
    scriptKey(27);
    scriptKey('K', true);
    scriptKey('k', true);
    scriptKeys("E-");
    scriptKey(27);
    scriptKey('K');
    EXPECT_EQ(runQuiz(quiz, journal, languages, banks, history, QuizDrawnExam), 27);
    EXPECT_EQ(keysLeft(), 0u);
    std::string answers;
    for (int i = 0; i < 2; ++i) answers += bank.statements[quiz.list.entries[i]].answer;
    EXPECT_EQ(answers, "+-");
}

TEST_F(QuizTest, PracticeAndBrowsingLeaveWithoutAQuestion) {
    for (QuizMode mode : {QuizEveryStatement, QuizRandomBrowse}) {
        SCOPED_TRACE(mode);
        fixtureSignedQuotaBank(bank, std::string(60, '+'));
        scriptKeys("1\r+");
        scriptKey(27);
        EXPECT_EQ(runQuiz(quiz, journal, languages, banks, history, mode), 27);
        EXPECT_EQ(keysLeft(), 0u);
    }
}

TEST_F(ExamTest, ExamFromAReferenceFileAsksTheParticularsAndIsGraded) {
    TempDir dir;
    fixtureStandardBank(bank, 3);
    writeFileBytes(dir.file("KOE.TXT"), "KOE 7\r\nRASOS TESTI OSA 0\r\n01001\r\n01002\r\n");
    scriptKeys("koe.txt\rE");  // not an official exam
    scriptKeys("\r");          // the summary of what was read
    scriptKeys("Oulu\rKOve\rKMaija\rK");
    scriptKeys("+-");
    scriptExtended(68);
    scriptKeys("\r");          // the results; all correct, so no review
    EXPECT_EQ(runQuiz(quiz, journal, languages, banks, history, QuizFromFile), 68);
    EXPECT_EQ(keysLeft(), 0u);
    EXPECT_STREQ(quiz.particulars.identification, "KOE 7");
    EXPECT_STREQ(quiz.particulars.place, "Oulu");
    EXPECT_STREQ(quiz.particulars.examinee, "Maija");
    EXPECT_EQ(listedStatements(quiz), (std::vector<int>{0, 1}));
    EXPECT_EQ(momentRow(momentOfKey(0), 5), "Vastasit 2 oikein 2:sta");
}

TEST_F(QuizTest, RandomBrowsingIgnoresF10AndEndsWithEscape) {
    fixtureStandardBank(bank, 2);
    scriptKeys("1\r");
    scriptExtended(68);
    scriptKey(27);
    EXPECT_EQ(runQuiz(quiz, journal, languages, banks, history, QuizRandomBrowse), 27);
    EXPECT_EQ(g_script.tones, 1);
    EXPECT_NE(momentRow(momentAtKey(keyMoments().size() - 1), 1).find("sivu 1 ***"),
              std::string::npos);
}

}  // namespace
