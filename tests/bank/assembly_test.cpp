// SPDX-License-Identifier: MIT
// Re-flowing item texts into display lines: the room of 54 and 62, joints, the hyphen rule, long
// words and over-long source lines.
#include "bank_fixture.h"

namespace {

class AssemblyTest : public BankTest {
protected:
    std::vector<Shown> assemble(const std::string& utf8Statements) {
        openContent("TUNNISTE\r\n" + utf8Statements);
        return allDisplayLines(assembly, dataFile, bank);
    }
};

// Words "w01 w02 ..." of three letters: n words take 4n - 1 characters.
std::string words(int from, int count) {
    std::string s;
    for (int i = from; i < from + count; ++i) {
        char word[16];
        std::snprintf(word, sizeof word, "w%02d", i);
        if (!s.empty()) s += ' ';
        s += word;
    }
    return s;
}

TEST_F(AssemblyTest, StatementFirstLineHolds54ThenLinesHold62) {
    // A head line with 30 words (119 characters): 13 words (51) fit in 54, then 15 (59) in 62.
    std::vector<Shown> lines = assemble("01001 + " + words(1, 30) + "\r\n");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], (Shown{'+', 1, 1, words(1, 13)}));
    EXPECT_EQ(lines[1], (Shown{' ', 1, 1, words(14, 15)}));
    EXPECT_EQ(lines[2], (Shown{' ', 1, 1, words(29, 2)}));
}

TEST_F(AssemblyTest, TitlesAndExplanationsHold62FromTheirFirstLine) {
    std::vector<Shown> lines = assemble("01000 * " + words(1, 20) + "\r\n");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, words(1, 15));
    EXPECT_EQ(lines[1].text, words(16, 5));
}

TEST_F(AssemblyTest, SourceLinesJoinWithOneBlankAndItemsStartNewLines) {
    std::vector<Shown> lines = assemble("01001 + Ensimmäinen\r\n"
                                        "   jatkuu tässä\r\n"
                                        "\r\n"
                                        "ja vielä\r\n"
                                        "01001 ! Selitys\r\n"
                                        "02005 - Toinen\r\n");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], (Shown{'+', 1, 1, "Ensimmäinen jatkuu tässä ja vielä"}));
    EXPECT_EQ(lines[1], (Shown{'!', 1, 1, "Selitys"}));
    EXPECT_EQ(lines[2], (Shown{'-', 2, 5, "Toinen"}));
}

TEST_F(AssemblyTest, ExplanationKeepsTheNumberOfTheStatementBeforeIt) {
    std::vector<Shown> lines = assemble("03007 + Väite\r\n99999 ! Selitys\r\n");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], (Shown{'!', 3, 7, "Selitys"}));
}

TEST_F(AssemblyTest, ContinuationsKeepTheirDigits) {
    std::vector<Shown> lines = assemble("01001 + Alku\r\n"
                                        "01002+ a\r\n"
                                        "010023 + b\r\n"
                                        "01002 T + c\r\n"
                                        "01002 d\r\n");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "Alku 01002+ a 010023 + b 01002 T + c 01002 d");
}

TEST_F(AssemblyTest, HeadWithoutTextContinuesTheItemBefore) {
    std::vector<Shown> lines = assemble("01001 + Alku\r\n01002 -\r\nsiis jatkoa\r\n");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], (Shown{'+', 1, 1, "Alku siis jatkoa"}));
}

TEST_F(AssemblyTest, LastItemOfOneShortLine) {
    openContent("TUNNISTE\r\n05005 - Lyhyt");
    char id[31];
    readLine(dataFile, id, 30);
    emptySourceLine(assembly);
    EXPECT_EQ(nextDisplayLine(language, assembly, dataFile, bank), 5);
    EXPECT_EQ(nextDisplayLine(language, assembly, dataFile, bank), -1);
    EXPECT_EQ(nextDisplayLine(language, assembly, dataFile, bank), -1);
}

TEST_F(AssemblyTest, LinesBeforeTheFirstHeadComeAsContinuations) {
    std::vector<Shown> lines = assemble("johdanto\r\n01001 + Väite\r\n");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].sign, ' ');
    EXPECT_EQ(lines[1], (Shown{'+', 1, 1, "Väite"}));
}

struct JoinCase {
    const char* name;
    const char* first;   // ends the head line
    const char* second;  // the continuation
    const char* joined;
};

class HyphenJoinTest : public AssemblyTest, public ::testing::WithParamInterface<JoinCase> {};

TEST_P(HyphenJoinTest, Joined) {
    const JoinCase& c = GetParam();
    std::vector<Shown> lines = assemble(std::string("01000 * ") + c.first + "\r\n" + c.second + "\r\n");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, c.joined);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HyphenJoinTest,
    ::testing::Values(JoinCase{"DifferentLetters", "Radioamatööri-", "asema on", "Radioamatööriasema on"},
                      JoinCase{"SameVowel", "linja-", "auto", "linja-auto"},
                      JoinCase{"SameVowelUmlaut", "hyvä-", "ämpäri", "hyvä-ämpäri"},
                      JoinCase{"SameConsonant", "kal-", "la", "kalla"},
                      JoinCase{"CapitalBefore", "EU-", "maa", "EU-maa"},
                      JoinCase{"CapitalAfter", "radio-", "Amatööri", "radio-Amatööri"},
                      JoinCase{"DigitAfter", "versio-", "2", "versio-2"},
                      JoinCase{"BlankBefore", "sana -", "jatkuu", "sana -jatkuu"},
                      JoinCase{"OneCharacterLine", "A", "jatko", "Ajatko"},
                      JoinCase{"OneHyphenLine", "-", "x", "-x"}),
    [](const auto& info) { return std::string(info.param.name); });

struct HyphenRuleCase {
    unsigned char before, after;
    bool dropped;
};

TEST(HyphenRule, LowerCaseLettersNotTheSameVowel) {
    const HyphenRuleCase cases[] = {
        {'i', 'a', true},  {'a', 'a', false}, {0x94, 0x94, false}, {0x84, 'a', true},
        {'s', 's', true},  {'U', 'm', false}, {'m', 'U', false},   {'a', '2', false},
        {0x8E, 'a', false} /* Ä is no lower-case letter */, {'a', 0x82, false} /* é neither */,
        {0x81, 0x81, false}, {'y', 'y', false}, {'k', 0x86, true}};
    for (const HyphenRuleCase& c : cases)
        EXPECT_EQ(hyphenDropped(c.before, c.after), c.dropped) << int(c.before) << " " << int(c.after);
}

TEST_F(AssemblyTest, WordThatDoesNotFitBeginsTheNextLine) {
    // 15 words (59 characters), then a continuation with a 10-letter word: 59 + 1 + 10 > 62.
    std::vector<Shown> lines = assemble("01000 * " + words(1, 15) + "\r\nkymmenenkin sana\r\n");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, words(1, 15));
    EXPECT_EQ(lines[1], (Shown{' ', 1, 0, "kymmenenkin sana"}));
}

TEST_F(AssemblyTest, FullLineTakesNoJointBlank) {
    std::string sixtyTwo(62, 'k');
    std::vector<Shown> lines = assemble("01000 * " + sixtyTwo + "\r\nseuraava\r\n");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, sixtyTwo);
    EXPECT_EQ(lines[1].text, "seuraava");
}

TEST_F(AssemblyTest, WordLongerThanTheRoomIsBrokenAtTheRoom) {
    const std::string word(130, 'x');
    std::vector<Shown> statement = assemble("01001 + " + word + " loppu\r\n");
    ASSERT_EQ(statement.size(), 3u);
    EXPECT_EQ(statement[0].text, word.substr(0, 54));
    EXPECT_EQ(statement[1].text, word.substr(54, 62));
    EXPECT_EQ(statement[2].text, word.substr(116) + " loppu");
}

TEST_F(AssemblyTest, LongWordAfterShortTextStartsItsOwnLine) {
    const std::string word(70, 'z');
    std::vector<Shown> lines = assemble("01000 * alku " + word + "\r\n");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, "alku");
    EXPECT_EQ(lines[1].text, word.substr(0, 62));
    EXPECT_EQ(lines[2].text, word.substr(62));
}

TEST_F(AssemblyTest, NarrowWrapWidthStillMakesProgress) {
    bank.wrapWidth = 5;  // room 1 on a statement's first line
    std::vector<Shown> lines = assemble("01001 + abc de\r\n");
    EXPECT_EQ(texts(lines), (std::vector<std::string>{"a", "bc de"}));
}

TEST_F(AssemblyTest, OverLongLineIsShownCutAndWaitedOn) {
    // 8 + 211 characters: the first 200 keep the head and 150 + 1 + 41 characters of text.
    const std::string text = std::string(150, 'p') + " " + std::string(60, 'r');
    openContent("TUNNISTE\r\n01001 + " + text + "\r\n02001 + seuraava\r\n");
    recordKeyMoments();
    scriptKeys("x");
    char id[31];
    readLine(dataFile, id, 30);
    emptySourceLine(assembly);
    ASSERT_EQ(nextDisplayLine(language, assembly, dataFile, bank), 54);
    const KeyMoment& waiting = momentAtKey(0);
    EXPECT_EQ(momentRow(waiting, 2), "Ylipitkä tekstirivi!");
    EXPECT_EQ(momentRow(waiting, 3), std::string(80, 'p'));
    EXPECT_EQ(momentRow(waiting, 4), std::string(70, 'p') + " " + std::string(9, 'r'));
    EXPECT_EQ(momentRow(waiting, 5), std::string(32, 'r'));
    EXPECT_EQ(momentCursorRow(waiting), 6);
    EXPECT_EQ(attrAt(1, 3), LightMagenta) << "set directly, on black";
    EXPECT_EQ(attrAt(1, 2), LightGrey);
    EXPECT_EQ(textAttr() & 0x0F, LightGrey);
    EXPECT_EQ(g_script.tones, 3);
    EXPECT_EQ(g_script.pauses, (std::vector<int>{50, 50}));
    EXPECT_TRUE(bank.textLost);
    std::vector<std::string> rest;
    while (nextDisplayLine(language, assembly, dataFile, bank) >= 0) rest.push_back(cp437ToUtf8(assembly.display.text));
    EXPECT_EQ(rest, (std::vector<std::string>{std::string(62, 'p'), std::string(34, 'p'),
                                              std::string(41, 'r'), "seuraava"}));
    EXPECT_EQ(g_script.tones, 3) << "the beeps belong to the display line that met the cut";
}

TEST_F(AssemblyTest, StarAtTheOverLongLineEndsTheProgram) {
    openContent("TUNNISTE\r\n01001 + " + std::string(210, 'q') + "\r\n");
    scriptKeys("*");
    char id[31];
    readLine(dataFile, id, 30);
    emptySourceLine(assembly);
    EXPECT_EQ(runUntilEnd([&] { nextDisplayLine(language, assembly, dataFile, bank); }), 3);
    EXPECT_TRUE(screenHas("Ylipitkä tekstirivi!"));
    // The cut line as the message showed it: its first 200 characters, the head "01001 + " taken.
    EXPECT_EQ(g_script.endReport,
              "kmoduli: Ylipitkä tekstirivi!\nkmoduli: " + std::string(192, 'q') + "\n");
}

}  // namespace
