// SPDX-License-Identifier: MIT
// The planning pages drawn from a small history: the forecast with an exam date, the statements
// missed most often, one's card, and the last exams, whole screens in both languages; what each
// tells the screen record; black and white.
#include "progress/plan_screens.h"

#include <set>
#include <string>

#include "history/history_fixture.h"
#include "history/history_keeping.h"
#include "platform/console.h"
#include "platform/screen_record.h"
#include "progress/progress_figures.h"
#include "progress/progress_screen.h"
#include "progress/statement_card.h"
#include "quiz/exam_journal.h"
#include "quiz/quiz_list.h"
#include "support/bank_support.h"
#include "support/fixture_bank.h"
#include "support/golden_screen.h"
#include "support/test_support.h"
#include "text/cp437.h"
#include "ui/screen.h"

namespace {

// Draws planning pages from a history built in memory at a fixed time, and checks whole screens
// against stored ones and the screen record for a given text. fill puts one language's answers and
// exams into log and computes table and figures from them; drawing comes after that. expectTold
// comes last, because it reads the global record of the screen. A test that skips fill has an
// empty log and must compute the figures itself. The black and white test also checks the
// attributes in the console's cells.
class PlanScreensTest : public BankRecordTest {
protected:
    QuizState quiz;       // the quiz the test drives
    ExamJournal journal;  // and its journal

protected:
    HistoryKeeping history;  // the run's history record
    HistoryLog log;
    ProgressTable table;
    ProgressFigures figures;
    // Fixed instead of read from the clock, so that the ages and dates on the stored screens do
    // not change from run to run.
    const std::int64_t now = dayOneMs + 40 * dayMs;

    void SetUp() override {
        BankRecordTest::SetUp();
        fixtureClearBank(bank);
        fixtureStandardBank(bank, 3);
        quiz.selected.parts = {0, 1, 2};
        quiz.selected.count = 3;
        history.kept = true;
        history.path = "/koti/.local/state/kmoduli/history.txt";
    }
    void TearDown() override { fixtureClearBank(bank); }

    void answer(int statement, std::int64_t at, bool right, Language language) {
        const Statement& s = bank.statements[statement];
        // Odd statements are recorded as practice and even ones as drill, so the log holds both. A
        // wrong answer is the opposite sign, which makes it wrong whichever sign the statement
        // has.
        log.answers.push_back(answerRecordOf(bank, s, statement % 2 ? HistoryPractice : HistoryDrill, language,
                                             right ? s.sign : (s.sign == '+' ? '-' : '+'), at));
    }

    // Three learned statements falling due at different times, a few missed ones, four exams.
    void fill(Language language) {
        // The tests call this once per language on the same fixture; without the reset the first
        // language's answers and exams would stay in the log.
        log = HistoryLog{};
        useLanguage(language);
        for (int statement : {0, 3, 6}) {
            // With three right days a statement is due about 12 days after its latest answer.
            // Statement 0, 50 days old, is due already, statement 3 in two days and statement 6 in
            // eleven.
            const std::int64_t latest = now - (statement == 0 ? 50 : statement == 3 ? 10 : 1) * dayMs;
            for (int k = 2; k >= 0; --k) answer(statement, latest - k * dayMs, true, language);
        }
        // Statement 1 ends with two wrong and one right, statements 2 and 8 with one wrong each.
        // Most wrong comes first and then the latest asked, so the weakest order is 1, 8, 2.
        answer(1, now - 5 * dayMs, false, language);
        answer(1, now - 4 * dayMs, false, language);
        answer(1, now - 2 * dayMs + 3 * hourMs, true, language);
        answer(2, now - 3 * dayMs, false, language);
        answer(8, now - 1 * dayMs, false, language);
        // The answers were added statement by statement, so their times run backwards in places:
        // statement 6 ends one day ago and statement 1 then starts five days ago.
        std::stable_sort(log.answers.begin(), log.answers.end(), answerBefore);
        for (int k = 0; k < 4; ++k) {
            // The exams fall on days 10, 15, 20 and 25, only the second is not accepted, and the
            // predictions rise from 0.1 to 0.7. The right answers set below total 31, 38, 45 and
            // 52.
            ExamSummaryRecord e = examAt(dayOneMs + (10 + 5 * k) * dayMs, k != 1, 0.1 + 0.2 * k, language);
            e.correct = {static_cast<std::int16_t>(6 + k), static_cast<std::int16_t>(15 + 4 * k),
                         static_cast<std::int16_t>(10 + 2 * k)};
            e.gradeStep = static_cast<std::int8_t>(1 + k);
            log.exams.push_back(e);
        }
        log.unreadableLines = 2;
        ChosenParts chosen;
        chosen.parts = {0, 1, 2};
        chosen.count = 3;
        computeProgressFigures(bank, language, log, now, dateOf(now + 12 * dayMs), chosen, ExamRule{},
                               table, figures);
    }

    static const char* suffix(Language language) { return language == LanguageFinnish ? "_fi" : "_sv"; }

    // The record's lines hold no shade bars and tell the given text.
    static void expectTold(const std::string& text) {
        const ScreenRecord& record = g_screenRecordState.record;
        EXPECT_EQ(record.kind, ScreenProgress);
        bool told = false;
        for (int i = 0; i < record.lineCount; ++i) {
            const std::string& line = record.lines[static_cast<std::size_t>(i)];
            // The cast is needed because a plain char may be signed, and bytes from 0xB0 up would
            // then compare as negative.
            for (char c : line)
                EXPECT_FALSE(static_cast<unsigned char>(c) >= 0xB0 && static_cast<unsigned char>(c) <= 0xDF) << line;
            // The source text is UTF-8 and the record CP437, so it is converted before the search.
            // The whole text must stand within one line.
            told = told || line.find(toCp437(text)) != std::string::npos;
        }
        EXPECT_TRUE(told) << text;
    }
};

}  // namespace

TEST_F(PlanScreensTest, TheForecastInBothLanguages) {
    for (Language language : {LanguageFinnish, LanguageSwedish}) {
        SCOPED_TRACE(language);
        fill(language);
        drawForecastPage(figures);
        expectGoldenScreen("progress", std::string("forecast") + suffix(language));
    }
    // The loop ends with Swedish, so the record now holds the Swedish page.
    expectTold("Allt inlärt till tentamen:");
}

TEST_F(PlanScreensTest, TheStatementsMissedMostOftenInBothLanguages) {
    for (Language language : {LanguageFinnish, LanguageSwedish}) {
        SCOPED_TRACE(language);
        fill(language);
        drawWeakestPage(bank, figures, 1);
        expectGoldenScreen("progress", std::string("weakest") + suffix(language));
    }
    // Index 1 is the second statement of group 01, hence 01002.
    expectTold("01002 Väite 01002");
}

TEST_F(PlanScreensTest, TheCardOfAStatementInBothLanguages) {
    for (Language language : {LanguageFinnish, LanguageSwedish}) {
        SCOPED_TRACE(language);
        fill(language);
        drawStatementCard(language, bank, log, 1);
        expectGoldenScreen("progress", std::string("card") + suffix(language));
    }
    // The three askings are the two wrong answers and the later right one that fill gives
    // statement 1.
    expectTold("Frågat 3 gånger");
}

TEST_F(PlanScreensTest, TheLastExamsInBothLanguages) {
    for (Language language : {LanguageFinnish, LanguageSwedish}) {
        SCOPED_TRACE(language);
        fill(language);
        drawPastExamsPage(history, log, figures);
        expectGoldenScreen("progress", std::string("last_exams") + suffix(language));
    }
    expectTold("Resultat från äldsta till senaste:");
}

TEST_F(PlanScreensTest, EmptyPagesSayWhatIsMissing) {
    useLanguage(LanguageFinnish);
    ChosenParts chosen;
    chosen.parts = {0, 1, 2};
    chosen.count = 3;
    // The empty braces mean no exam date, and log has had nothing added.
    computeProgressFigures(bank, LanguageFinnish, log, now, {}, chosen, ExamRule{}, table, figures);
    drawWeakestPage(bank, figures, 0);
    expectTold("Yhtään väittämää ei ole vielä vastattu väärin.");
    drawRecentExamsPage(language, log, figures);
    expectTold("Viimeiset tentit: ei vielä yhtään");
    drawForecastPage(figures);
    expectTold("Tenttipäivää ei ole asetettu; T asettaa sen");
}

TEST_F(PlanScreensTest, BlackAndWhiteUsesOnlyGreyAndBlack) {
    fill(LanguageFinnish);
    g_colourState.bwMode = true;
    for (int page = 0; page < 3; ++page) {
        SCOPED_TRACE(page);
        if (page == 0) drawForecastPage(figures);
        if (page == 1) drawWeakestPage(bank, figures, 0);
        if (page == 2) drawRecentExamsPage(language, log, figures);
        // Only the forecast is compared with a stored black and white screen; the attribute checks
        // below run on every pass.
        if (page == 0) expectGoldenScreen("progress", "forecast_bw");
        std::set<int> attrs;
        for (int row = 0; row < screenRows; ++row)
            for (int column = 0; column < screenColumns; ++column) attrs.insert(g_console.cells[row][column].attr);
        for (int attr : attrs) {
            // The low four bits are the foreground and the next three the background; bit 7 is
            // masked off. For example 0x70 is black on light grey and passes.
            const int foreground = attr & 0x0F, background = (attr >> 4) & 0x07;
            EXPECT_TRUE(foreground == Black || foreground == LightGrey || foreground == White) << std::hex << attr;
            EXPECT_TRUE(background == Black || background == LightGrey) << std::hex << attr;
            // Equal colours would make the text invisible: 0x77 passes both checks above and fails
            // only here.
            EXPECT_NE(foreground, background) << std::hex << attr;
        }
    }
}
