// SPDX-License-Identifier: MIT
// The exam particulars: three texts asked in turn, each confirmed, re-entered on no, and all
// emptied on Escape.
#include "quiz/compose.h"
#include "quiz_fixture.h"

namespace {

TEST_F(QuizTest, ParticularsAreAskedAndConfirmedInTurn) {
    // Each text is typed, ended with Enter and then answered by a single key, K for yes or E for
    // no; a small k works as well.
    scriptKeys("Oulu\rK");
    scriptKeys("Väärä\rE");  // no: asked again at the same place
    scriptKeys("Valvoja X\rk");
    scriptKeys("Maija\rK");
    EXPECT_EQ(askExamParticulars(quiz, language), 0);
    EXPECT_STREQ(quiz.particulars.place, "Oulu");
    EXPECT_STREQ(quiz.particulars.supervisor, "Valvoja X");
    EXPECT_STREQ(quiz.particulars.examinee, "Maija");
    // Each text keeps two rows, one for the entry and one for the question. The refused supervisor
    // text took no extra rows and left nothing behind in row 3.
    EXPECT_EQ(screenRowTrimmed(1), "Tutkintopaikkakunta: Oulu");
    EXPECT_EQ(screenRowTrimmed(2), "ok? K/E K");
    EXPECT_EQ(screenRowTrimmed(3), "Valvoja: Valvoja X");
    EXPECT_EQ(screenRowTrimmed(4), "ok? K/E K");
    EXPECT_EQ(screenRowTrimmed(5), "Tutkittavan nimi: Maija");
}

TEST_F(QuizTest, ParticularsInSwedishAreConfirmedWithJ) {
    languages.currentLanguage = LanguageSwedish;
    scriptKeys("Vasa\rJ");
    scriptKeys("Ove\rJ");
    scriptKeys("Lisa\rJ");
    EXPECT_EQ(askExamParticulars(quiz, language), 0);
    EXPECT_EQ(screenRowTrimmed(1), "Examensort: Vasa");
    // The question names the keys that answer it.
    EXPECT_EQ(screenRowTrimmed(2), "ok? J/N J");
    EXPECT_EQ(screenRowTrimmed(3), "Övervakare: Ove");
    EXPECT_EQ(screenRowTrimmed(5), "Examinandens namn: Lisa");
}

struct CancelCase {
    const char* name;
    const char* keys;
};

// Both cases cancel at the second text, after the place has been confirmed, so there is something
// to empty. The escape has to end its literal: \x takes in all hex digits that follow, so a letter
// such as E would become part of it.
const CancelCase cancelCases[] = {
    {"EscapeInTheEditor", "Oulu\rKValvoja\x1b"},
    {"EscapeAtTheQuestion", "Oulu\rKValvoja\r\x1b"},
};

class ParticularsCancel : public QuizTest, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(ParticularsCancel, EmptiesAllThree) {
    scriptKeys(GetParam().keys);
    EXPECT_EQ(askExamParticulars(quiz, language), 27);
    EXPECT_STREQ(quiz.particulars.place, "");
    EXPECT_STREQ(quiz.particulars.supervisor, "");
    EXPECT_STREQ(quiz.particulars.examinee, "");
}

INSTANTIATE_TEST_SUITE_P(Compose, ParticularsCancel, ::testing::ValuesIn(cancelCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
