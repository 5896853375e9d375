// SPDX-License-Identifier: MIT
// An official exam read from a sealed reference file: no results on the screen, the answer
// file written after F10 and not after Escape.
#include <cctype>
#include <filesystem>

#include "bank/data_file.h"
#include "paper/exam_from_file.h"
#include "paper_fixture.h"
#include "platform/keys.h"
#include "platform/system.h"
#include "quiz/quiz_list.h"
#include "support/bank_support.h"
#include "support/quiz_support.h"
#include "platform/keys.h"
#include "support/record_support.h"

namespace {

class OfficialExamTest : public PaperTest {
protected:
    void SetUp() override {
        PaperTest::SetUp();
        useSpreadRandomSequence();
        recordKeyMoments();
        quiz.examMode = true;
        g_clockState.fixed = true;
        g_clockState.date = CalendarDate{1, 1, 2000};
        fixtureStandardBank(bank, 3);
        writeFileBytes(dir.file("KOE.TXT"),
                       sealDataContent("KOE 9\r\nRASOS TESTI OSA 0\r\n01001\r\n01002\r\n"));
        scriptKeys("koe.txt\rK");  // an official exam
        scriptKeys("\r");          // the summary of what was read
        scriptKeys("Oulu\rKOve\rKMaija\rK");
    }
};

TEST_F(OfficialExamTest, F10WritesTheAnswerFileInsteadOfResults) {
    scriptKeys("+-");
    scriptExtended(68);
    scriptKeys("\r");  // the notice that the answers were filed
    EXPECT_EQ(runExamFromFile(quiz, journal, languages, banks, history), 68);
    EXPECT_EQ(keysLeft(), 0u);
    EXPECT_TRUE(quiz.officialExam);
    EXPECT_TRUE(std::filesystem::exists(dir.file("E000101.000")));
    for (const KeyMoment& m : keyMoments())
        EXPECT_NE(momentRow(m, 1), "Tuloksesi on kohta kohdalta");
    // The answer file was announced on a cleared screen: nothing of the page is left.
    const KeyMoment& notice = momentAtKey(keyMoments().size() - 1);
    for (int row = 2; row <= 24; ++row) EXPECT_EQ(momentRow(notice, row), "") << "row " << row;
}

// Every message of the exam stands in the record of the wait that follows it: what was read, each
// particular with its check, and where the answers went.
TEST_F(OfficialExamTest, EveryWaitTellsTheMessagesBeforeIt) {
    scriptKeys("+-");
    scriptExtended(68);
    scriptKeys("\r");
    EXPECT_EQ(runExamFromFile(quiz, journal, languages, banks, history), 68);
    const ScreenRecord* read = toldRecordWithLine(ScreenNotice, "Luin ja hyväksyin 2 tenttiväitettä!");
    ASSERT_NE(read, nullptr) << toldRecordsJson();
    EXPECT_TRUE(recordHasLine(*read, "Tutkinto KOE 9"));
    EXPECT_EQ(read->hintKeys[0].key, KeyEnter);
    for (const char* particular : {"Tutkintopaikkakunta: Oulu", "Valvoja: Ove", "Tutkittavan nimi: Maija"}) {
        const ScreenRecord* check = toldRecordWithLine(ScreenYesNo, particular);
        ASSERT_NE(check, nullptr) << particular << "\n" << toldRecordsJson();
        EXPECT_EQ(cp437ToUtf8(check->question), "ok? K/E");
    }
    const ScreenRecord& filed = g_script.screens.back();
    EXPECT_EQ(filed.kind, ScreenNotice);
    EXPECT_TRUE(recordHasLine(filed, "Tentin vastaukset ovat nyt tiedostossa E000101.000")) << toldRecordsJson();
    EXPECT_FALSE(filed.statement.present) << "the page of the last statement is gone";
    for (const ScreenRecord& r : g_script.screens) EXPECT_FALSE(recordHoldsControlBytes(r)) << screenRecordJson(r);
}

TEST_F(OfficialExamTest, EscapeWritesNoAnswerFileOnceConfirmed) {
    scriptKeys("+\x1bK");
    EXPECT_EQ(runExamFromFile(quiz, journal, languages, banks, history), 27);
    EXPECT_EQ(keysLeft(), 0u);
    EXPECT_FALSE(std::filesystem::exists(dir.file("E000101.000")));
}

// F10 with statements left unanswered asks first, naming how many; no or Esc goes on with the
// exam where it was, yes files the answers as they stand.
struct UnansweredCase {
    const char* name;
    const char* keys;       // on the page; F10 is written as '|', Left as '{', a K typed ahead as '~'
    const char* question;   // row 24 at the first question; empty: none asked
    bool filed;
    const char* answers;    // of both statements at the end
};

const UnansweredCase unansweredCases[] = {
    {"AllAnsweredNoQuestion", "+-|\r", "", true, "+-"},
    {"NoneAnsweredThenYes", "|K\r", "Vastaamatta 2 väittämää. Lopetetaanko tentti? K/E", true, "??"},
    {"OneLeftThenYes", "+|K\r", "Vastaamatta 1 väittämä. Lopetetaanko tentti? K/E", true, "+?"},
    {"NoGoesOnThenAllAnswered", "+|E-|\r", "Vastaamatta 1 väittämä. Lopetetaanko tentti? K/E", true,
     "+-"},
    {"EscapeGoesOnThenCancelled", "+|\x1b\x1bK", "Vastaamatta 1 väittämä. Lopetetaanko tentti? K/E",
     false, "+?"},
    // Left is 0 and 75, a 'K': no yes, only a beep; nor is a K typed before the question.
    {"LeftIsNoYes", "+|{E-|\r", "Vastaamatta 1 väittämä. Lopetetaanko tentti? K/E", true, "+-"},
    {"KeyTypedAheadIsNoYes", "+|~E-|\r", "Vastaamatta 1 väittämä. Lopetetaanko tentti? K/E", true,
     "+-"},
};

class UnansweredQuestion : public OfficialExamTest,
                           public ::testing::WithParamInterface<UnansweredCase> {};

TEST_P(UnansweredQuestion, F10AsksFirst) {
    const UnansweredCase& c = GetParam();
    for (const char* k = c.keys; *k; ++k) {
        if (*k == '|')
            scriptExtended(68);
        else if (*k == '{')
            scriptExtended(KeyLeft);
        else if (*k == '~')
            scriptKey('K', true);
        else
            scriptKey(static_cast<unsigned char>(*k));
    }
    EXPECT_EQ(runExamFromFile(quiz, journal, languages, banks, history), c.filed ? 68 : 27);
    EXPECT_EQ(keysLeft(), 0u);
    EXPECT_EQ(std::filesystem::exists(dir.file("E000101.000")), c.filed);
    std::string answers;
    for (int i = 0; i < 2; ++i) answers += bank.statements[quiz.list.entries[i]].answer;
    EXPECT_EQ(answers, c.answers);
    std::string asked;
    for (const KeyMoment& m : keyMoments())
        if (momentRow(m, 24).find("Lopetetaanko") != std::string::npos) {
            asked = momentRow(m, 24);
            break;
        }
    EXPECT_EQ(asked, c.question);
}

INSTANTIATE_TEST_SUITE_P(Official, UnansweredQuestion, ::testing::ValuesIn(unansweredCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A drawn exam and an exam that is not official are checked at once, answered or not.
TEST_F(PaperTest, UnofficialExamsAreCheckedWithoutAQuestion) {
    quiz.examMode = true;
    fixtureStandardBank(bank, 3);
    writeFileBytes(dir.file("KOE.TXT"), "KOE 7\r\nRASOS TESTI OSA 0\r\n01001\r\n01002\r\n");
    scriptKeys("koe.txt\rE\rOulu\rKOve\rKMaija\rK+");
    scriptExtended(68);
    scriptKeys("\rE");  // the results, then no review
    EXPECT_EQ(runExamFromFile(quiz, journal, languages, banks, history), 68);
    EXPECT_EQ(keysLeft(), 0u);
}

// A reference file that fails while the examiner has declared the exam official ends the attempt
// once its message has been read: never a drawn exam in its place, and never the program.
TEST_F(PaperTest, OfficialExamWithAFailingReferenceFileDrawsNothing) {
    struct Case {
        const char* what;
        const char* typed;
        std::string content;  // empty: no such file
        const char* message;
    } cases[] = {
        {"a reference file of another bank", "muu.txt",
         sealDataContent("KOE 9\r\nRASOS MUU PANKKI 0\r\n01001\r\n"),
         "Väittämät ovat eri tietopankista, en voi käyttää niitä!"},
        {"no such file", "puuttuu.txt", "", "Tiedosto 'PUUTTUU.TXT' ei löydy"},
        {"line 2 names no data file", "vika.txt", sealDataContent("KOE 9\r\nRAXYZ 0\r\n"),
         "Väittämätiedosto VIKA.TXT virheellinen"},
        {"only an identification", "lyhyt.txt", sealDataContent("KOE 9\r\n"),
         "Väittämätiedosto LYHYT.TXT virheellinen"},
        {"no lines at all", "tyhja.txt", sealDataContent(""),
         "Väittämätiedosto TYHJA.TXT virheellinen"},
        // Not sealed: refused with the reason and what to do, and the program goes on.
        {"not sealed", "auki.txt", "KOE 9\r\nRASOS TESTI OSA 0\r\n01001\r\n",
         "Tiedosto 'AUKI.TXT' ei ole virallinen."},
        {"not sealed, what to do", "auki.txt", "KOE 9\r\nRASOS TESTI OSA 0\r\n01001\r\n",
         "Hanki uusi Vartolasta!"},
        {"sealed, then changed", "muutettu.txt",
         sealDataContent("KOE 9\r\nRASOS TESTI OSA 0\r\n01001\r\n").replace(0, 5, "KOE 8"),
         "Tiedosto 'MUUTETTU.TXT' ei ole virallinen."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetCommonState();
        useSpreadRandomSequence();
        recordKeyMoments();
        quiz = QuizState{};
        languages.currentLanguage = LanguageFinnish;
        languages.outputLanguage = LanguageFinnish;
        quiz.examMode = true;
        fixtureStandardBank(bank, 3);
        std::string name = c.typed;
        for (char& ch : name) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        if (!c.content.empty()) writeFileBytes(dir.file(name), c.content);
        scriptKeys(std::string(c.typed) + "\rK");  // official
        scriptKeys("\r");                         // the message read
        int result = 0;
        EXPECT_EQ(runUntilEnd([&] { result = runExamFromFile(quiz, journal, languages, banks, history); }), -1);
        EXPECT_EQ(result, 27);
        EXPECT_EQ(keysLeft(), 0u);
        const KeyMoment& last = momentAtKey(keyMoments().size() - 1);
        bool shown = false;
        for (int row = 1; row <= 24; ++row) shown = shown || momentRow(last, row) == c.message;
        EXPECT_TRUE(shown) << c.message;
        // And it stands in what the wait tells the edge, for the page that reads it out.
        ASSERT_FALSE(g_script.screens.empty());
        EXPECT_TRUE(recordHasLine(g_script.screens.back(), c.message)) << toldRecordsJson();
        for (const KeyMoment& m : keyMoments())
            for (int row = 1; row <= 24; ++row) EXPECT_NE(momentRow(m, row), "Arvon tentin!");
        EXPECT_EQ(quiz.list.count, 0);
        EXPECT_FALSE(std::filesystem::exists(dir.file("E000101.000")));
    }
}

}  // namespace
