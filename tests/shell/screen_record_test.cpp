// SPDX-License-Identifier: MIT
// What the screens tell the edge they mean: walks through the program from the language question
// to the end, and the record of every kind of screen met on the way.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "platform/screen_record.h"
#include "platform/screen_record_json.h"
#include "platform/system.h"
#include "shell/startup.h"
#include "support/bank_support.h"
#include "support/test_support.h"
#include "text/cp437.h"
#include "ui/prompts.h"

namespace {

// Told texts are in code page 437 while the literals in this source are UTF-8, so a text goes
// through here before it is compared.
std::string utf8(const std::string& cp437) { return cp437ToUtf8(cp437); }

// The records told, one a line, for a failure message.
std::string toldRecords() {
    std::string all;
    for (const ScreenRecord& r : g_script.screens) all += screenRecordJson(r) + "\n";
    return all;
}

// Gives a pointer into g_script.screens itself, not a copy, so a test finishes its walk first and
// can then step to the neighbouring records from it. With `from` the search starts at that index;
// null means that no such kind was told from there on.
const ScreenRecord* firstOf(ScreenKind kind, std::size_t from = 0) {
    for (std::size_t i = from; i < g_script.screens.size(); ++i)
        if (g_script.screens[i].kind == kind) return &g_script.screens[i];
    return nullptr;
}

// Key and text must match in the same entry: the right text under another key does not count.
bool hasChoice(const std::vector<ScreenChoice>& choices, int key, const std::string& text) {
    return std::any_of(choices.begin(), choices.end(),
                       [&](const ScreenChoice& c) { return c.key == key && utf8(c.text) == text; });
}
// The record keeps its choices in a fixed store with a count beside it; only the first choiceCount
// entries belong to the screen, so the rest is cut off here.
std::vector<ScreenChoice> choicesOf(const ScreenRecord& r) {
    return {r.choices.begin(), r.choices.begin() + r.choiceCount};
}
std::vector<ScreenChoice> hintKeysOf(const ScreenRecord& r) {
    return {r.hintKeys.begin(), r.hintKeys.begin() + r.hintKeyCount};
}
std::vector<std::string> linesOf(const ScreenRecord& r) {
    std::vector<std::string> lines;
    for (int i = 0; i < r.lineCount; ++i) lines.push_back(utf8(r.lines[i]));
    return lines;
}
// The whole line must be equal; a line that only contains the text is no match.
bool hasLine(const ScreenRecord& r, const std::string& line) {
    const std::vector<std::string> lines = linesOf(r);
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

class ScreenRecordTest : public BankRecordTest {
protected:
    TempDir dir;
    void SetUp() override {
        BankRecordTest::SetUp();
        // The exam's draw is seeded by the clock: a fixed one draws the two statements in the
        // order the walk answers them.
        g_clockState.fixed = true;
        g_clockState.seconds = 0;
        writeFixtureBank(settings, dir);
        // The form feed parts the guide into two pages, which gives the PgDn of the walk a second
        // page to turn to.
        writeSealedFile(dir.file("RAOPAS"), "OPASTUS\n\nEnsimmäinen sivu.\n\fToinen sivu.\n");
    }

    // Only the program's name is passed, so no argument settles the language and the script must
    // begin with the answer to the language question.
    int run() {
        std::vector<char*> argv{const_cast<char*>("kmoduli")};
        return runUntilEnd([&] { runProgramFrom(readCommandLine(1, argv.data()), dir.path.c_str()); });
    }

    // Language, load screen; practice on part 1: right, wrong (the card), the reference window,
    // back to the menu; the guide; a drawn exam of part 1 answered and checked; the end.
    void walkThrough() {
        // 1 answers the language question with Finnish and Enter leaves the load screen.
        scriptKeys("1\r");
        // J starts practice on every statement and 1 with Enter picks the part. The first + is
        // right; the second is wrong and brings the card, which Enter closes. # opens the
        // reference window, Enter closes it and Esc goes back to the menu.
        scriptKeys("J1\r++\r#\r\x1b");
        scriptKeys("O");
        scriptExtended(KeyPgDn);
        scriptKeys("\x1b");
        // T asks for the exam's source, A has it drawn, and 1 with Enter picks the part. The
        // answers + and - are both right only in the drawn order that the fixed clock gives.
        scriptKeys("TA1\r+-");
        scriptExtended(KeyF10);
        // Enter leaves the results and X quits from the menu.
        scriptKeys("\rX");
        // A failed ASSERT leaves only this function and not the test that called it, so the tests
        // still check for null what they look up afterwards.
        ASSERT_EQ(run(), 3) << toldRecords();  // the first load's result: three parts
    }
};

// One expectation per kind of screen: its heading or question, one of its choices, one line.
struct KindCase {
    ScreenKind kind;
    // A null text means that this part of the screen is not checked; choiceKey counts only when
    // choiceText is given.
    const char* heading;
    const char* question;
    int choiceKey;
    const char* choiceText;
    const char* line;
};

// GoogleTest finds this by the argument's type, so it has to stay in the namespace of KindCase.
void PrintTo(const KindCase& c, std::ostream* os) { *os << screenKindName(c.kind); }

// The fixture is already a GoogleTest test class, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class ScreenKindTest : public ScreenRecordTest, public ::testing::WithParamInterface<KindCase> {};

// Each case runs the whole walk anew and looks only at the first record of its kind: for the
// statement page that is the one from practice, not the one from the exam.
TEST_P(ScreenKindTest, TellsItsPartsWhenItWaits) {
    walkThrough();
    const KindCase& c = GetParam();
    const ScreenRecord* r = firstOf(c.kind);
    ASSERT_NE(r, nullptr) << toldRecords();
    EXPECT_EQ(r->language, 0);
    if (c.heading) {
        EXPECT_EQ(utf8(r->heading), c.heading);
    }
    if (c.question) {
        EXPECT_EQ(utf8(r->question), c.question);
    }
    if (c.choiceText) {
        EXPECT_TRUE(hasChoice(choicesOf(*r), c.choiceKey, c.choiceText)) << screenRecordJson(*r);
    }
    if (c.line) {
        EXPECT_TRUE(hasLine(*r, c.line)) << screenRecordJson(*r);
    }
}

// The rows hold only kinds that this walk meets. The notice and the text prompt need other keys
// and have tests of their own below.
INSTANTIATE_TEST_SUITE_P(
    Walk, ScreenKindTest,
    ::testing::Values(
        KindCase{ScreenLanguageQuestion, "Valitse kieli ... Välj språk", "Valinta ... Val:", '2',
                 "Svenska", nullptr},
        KindCase{ScreenTitle, "HARJOITTELU RADIOAMATÖÖRITUTKINNON K-MODULIA VARTEN", nullptr, 0, nullptr,
                 "Versio 2.01"},
        KindCase{ScreenLoad, nullptr, nullptr, 0, nullptr, "RASOS TESTI OSA 0"},
        KindCase{ScreenMenu, "PÄÄVALIKKO", "Valinta:", 'T', "T  Tentti", nullptr},
        KindCase{ScreenPartChoice, "Moduli koostuu osista", "Valitut osat", '1',
                 "HÄTÄLIIKENNE JA ASEMAN TURVALLISUUS", "Pätevyystutkija: Valitse aina 1 2 3"},
        KindCase{ScreenStatementPage, "*** Hätäliikenne, sivu 1 ***", nullptr, '-', "- virheellinen",
                 nullptr},
        KindCase{ScreenAnswerCard, nullptr, nullptr, 0, nullptr, "- virheellinen"},
        KindCase{ScreenReferenceWindow, "Väittämän viitenumero on", nullptr, 0, nullptr,
                 "TESTI OSA 0 01002"},
        KindCase{ScreenYesNo, nullptr, "Arvonko väittämät vai Luenko tiedostosta? A/L", 'A', "A",
                 nullptr},
        KindCase{ScreenResults, nullptr, nullptr, 0, nullptr, "Vastasit 2 oikein 2:sta"},
        KindCase{ScreenGuidePage, nullptr, nullptr, 0, nullptr, "Ensimmäinen sivu."}));

// The records are read by their distance from the first statement page: +1 is the page after the
// right answer, +2 the card, +3 the page again. A screen told in between would shift them, which
// the checks of the kind catch.
TEST_F(ScreenRecordTest, TheStatementInFocusFollowsTheCursorWithItsAnswer) {
    walkThrough();
    const ScreenRecord* first = firstOf(ScreenStatementPage);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->statement.present);
    EXPECT_EQ(first->statement.position, 1);
    EXPECT_EQ(first->statement.count, 2);
    EXPECT_EQ(utf8(first->statement.text), "Hätäkutsu on MAYDAY.");
    // The question mark stands for a statement that has no answer yet.
    EXPECT_EQ(first->statement.answer, '?');
    EXPECT_EQ(first->statement.sign, 0);  // the page does not show the correct answer
    EXPECT_FALSE(first->answered.present);
    EXPECT_TRUE(hasChoice(hintKeysOf(*first), KeyEnter, "Seuraava"));
    EXPECT_TRUE(hasChoice(hintKeysOf(*first), KeyEsc, "Keskeytä"));

    // '+' on the first: the focus moves on, and the answer given is told once.
    const ScreenRecord& next = *(first + 1);
    ASSERT_EQ(next.kind, ScreenStatementPage);
    EXPECT_EQ(next.statement.position, 2);
    ASSERT_TRUE(next.answered.present);
    EXPECT_EQ(next.answered.position, 1);
    EXPECT_EQ(next.answered.answer, '+');
    // Shift-Tab is an extended key, so its code is built with extendedKey; Enter and Esc are
    // compared as they are.
    EXPECT_TRUE(hasChoice(hintKeysOf(next), extendedKey(KeyShiftTab), "Edellinen"));

    // The wrong '+' on the second: the card with the correct sign and the explanation.
    const ScreenRecord& card = *(first + 2);
    ASSERT_EQ(card.kind, ScreenAnswerCard);
    EXPECT_EQ(card.statement.sign, '-');
    EXPECT_EQ(linesOf(card), (std::vector<std::string>{"- virheellinen", "Väite on väärä!"}));
    EXPECT_TRUE(hasChoice(hintKeysOf(card), KeyEnter, "Jatka"));
    // Back on the page the refused answer is no answer, and nothing counts as given.
    const ScreenRecord& back = *(first + 3);
    EXPECT_EQ(back.kind, ScreenStatementPage);
    EXPECT_EQ(back.statement.answer, '?');
    EXPECT_FALSE(back.answered.present);
}

TEST_F(ScreenRecordTest, AnExamPageNamesTheCheckKeyAndItsResultsTheirLines) {
    walkThrough();
    const ScreenRecord* yesNo = firstOf(ScreenYesNo);
    ASSERT_NE(yesNo, nullptr);
    // Practice has told statement pages too. The first yes/no question is the one for the exam's
    // source, so a search from its index, the distance from the start of the records, finds the
    // exam's page.
    const ScreenRecord* page = firstOf(ScreenStatementPage, static_cast<std::size_t>(yesNo - g_script.screens.data()));
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(hasChoice(hintKeysOf(*page), extendedKey(KeyF10), "Tarkasta")) << screenRecordJson(*page);
    EXPECT_TRUE(hasChoice(hintKeysOf(*page), KeyTab, "Seuraava"));
    const ScreenRecord* results = firstOf(ScreenResults);
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(utf8(results->heading), "Tuloksesi on kohta kohdalta");
    // The full list is compared, so an extra line or another order fails as well.
    EXPECT_EQ(linesOf(*results), (std::vector<std::string>{"Hätäliikenne: erinomainen",
                                                           "Vastasit 2 oikein 2:sta",
                                                           "Kokonaisarvio on erinomainen"}));
}

TEST_F(ScreenRecordTest, AMissingGuideIsANoticeAndTheMenuKeepsNoHintKeys) {
    // SetUp has written the guide, so it is removed before the program runs. Enter then leaves the
    // notice and X the menu.
    std::remove(dir.file("RAOPAS").c_str());
    scriptKeys("1\rO\rX");
    ASSERT_EQ(run(), 3) << toldRecords();
    const ScreenRecord* notice = firstOf(ScreenNotice);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(linesOf(*notice), (std::vector<std::string>{"Opastustiedosto RAOPAS puuttuu",
                                                          "Hanki uusi Vartolasta!"}));
    // Every menu record of the run is checked, so hint keys left over from the notice would show.
    for (const ScreenRecord& r : g_script.screens) {
        if (r.kind == ScreenMenu) {
            EXPECT_EQ(r.hintKeyCount, 0) << screenRecordJson(r);
        }
    }
}

// Only neighbours are compared: a screen may be told again once another has come between, as the
// menu is after practice.
TEST_F(ScreenRecordTest, NoRecordIsToldTwiceInARow) {
    walkThrough();
    for (std::size_t i = 1; i < g_script.screens.size(); ++i)
        EXPECT_FALSE(g_script.screens[i] == g_script.screens[i - 1]) << screenRecordJson(g_script.screens[i]);
}

TEST_F(ScreenRecordTest, SwedishScreensSaySoInTheirRecord) {
    // This bank is added beside the Finnish one from SetUp, and the answer 2 makes the program
    // load it.
    writeFixtureBank(settings, dir, LanguageSwedish);
    scriptKeys("2\rX");
    ASSERT_EQ(run(), 3);
    const ScreenRecord* menu = firstOf(ScreenMenu);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->language, 1);
    EXPECT_EQ(utf8(menu->heading), "HUVUDMENY");
    EXPECT_TRUE(hasChoice(choicesOf(*menu), 'X', "X  Sluta"));
}

TEST_F(ScreenRecordTest, ATextPromptTellsItsQuestionAndTheTextAsTyped) {
    useLanguage(LanguageFinnish);
    // The keys are scripted before the prompt is told because editLine reads them; the program
    // itself is not run here.
    scriptKeys("ab\bc\r");
    tellTextPrompt("Paikka: ");
    LineBuffer buffer;
    buffer.bytes[0] = 10;
    EXPECT_EQ(std::string(editLine(buffer)), "ac");
    std::vector<std::string> typed;
    for (const ScreenRecord& r : g_script.screens) {
        EXPECT_EQ(r.kind, ScreenTextPrompt);
        // The prompt was given as "Paikka: ", but the record holds it without the colon and the
        // space.
        EXPECT_EQ(utf8(r.question), "Paikka");
        typed.push_back(r.typed);
    }
    // One record is told for the empty prompt and one for each change: a, ab, a again after the
    // backspace, then ac. The closing Enter adds none.
    EXPECT_EQ(typed, (std::vector<std::string>{"", "a", "ab", "a", "ac"}));
}

TEST_F(ScreenRecordTest, AYesNoQuestionAfterAToldScreenIsAScreenOfItsOwn) {
    useLanguage(LanguageSwedish);
    beginScreen(ScreenGuidePage);
    // q is no answer and must not add a record, which the count of two below holds; the small j is
    // taken as the J of the choices.
    scriptKeys("qj");
    tellScreen();
    EXPECT_EQ(askYesNo(language, toCp437("Fortsätta? J/N ").c_str()), YesNo::Yes);
    ASSERT_EQ(g_script.screens.size(), 2u);
    const ScreenRecord& question = g_script.screens[1];
    EXPECT_EQ(question.kind, ScreenYesNo);
    // The space that ends the prompt is not part of the told question.
    EXPECT_EQ(utf8(question.question), "Fortsätta? J/N");
    EXPECT_EQ(choicesOf(question).size(), 3u);
    EXPECT_TRUE(hasChoice(choicesOf(question), 'J', "Ja"));
    EXPECT_TRUE(hasChoice(choicesOf(question), 'N', "Nej"));
    EXPECT_TRUE(hasChoice(choicesOf(question), KeyEsc, "Avbryt"));
}

}  // namespace
