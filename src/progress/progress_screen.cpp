// SPDX-License-Identifier: MIT
// The progress screen: one chosen part's groups at a time (PgDn and PgUp turn to the others),
// the readiness of a drawn exam of all the chosen parts, the latest exams and whether the
// history is kept.
#include "progress/progress_screen.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "bank/bank.h"
#include "history/exam_figures.h"
#include "history/history_clock.h"
#include "history/history_keeping.h"
#include "platform/browser_storage.h"
#include "platform/console.h"
#include "platform/screen_record.h"
#include "platform/keys.h"
#include "progress/drill_run.h"
#include "progress/progress_figures.h"
#include "progress/plan_screens.h"
#include "progress/progress_rows.h"
#include "progress/statement_card.h"
#include "text/plan_texts.h"
#include "progress/readiness.h"
#include "progress/readiness_text.h"
#include "quiz/compose.h"
#include "quiz/quiz_list.h"
#include "text/history_texts.h"
#include "text/progress_texts.h"
#include "text/quiz_texts.h"
#include "ui/key_choice.h"
#include "ui/key_hint.h"
#include "ui/prompts.h"
#include "ui/screen.h"

namespace {

// With the 30-cell title, the 20-cell bar and number fields of their usual width, a counts row
// takes 30+1+4+1+20+1+15 = 72 cells, which fits the 80-column screen.
constexpr int barWidth = 20;
constexpr int titleWidth = 30;
// The shades of the states, in StatementState order: unseen, learning, learned, due.
constexpr std::array<char, statementStateCount> stateShades{'\xB0', '\xB1', '\xDB', '\xB2'};

void writeRow(int row, const char* text, int colour) { writeProgressRow(row, text, colour); }

// The first line of a group's title, or its number.
std::string groupName(Language language, const StatementGroup& group) {
    if (!group.title) return std::string(msg(groupWord, language)) + " " + std::to_string(group.number);
    return std::string(group.title, std::strcspn(group.title, "\r\n"));
}

void writeCountsRow(int row, const std::string& name, const StateCounts& counts, int colour,
                    const std::string& aptitude = {}) {
    char line[120];
    std::snprintf(line, sizeof line, "%-*.*s %4d %s %3d %3d %3d %3d%s", titleWidth, titleWidth,
                  name.c_str(), counts.statements, stateBar(counts, barWidth).c_str(),
                  counts.byState[StatementUnseen], counts.byState[StatementLearning],
                  counts.byState[StatementLearned], counts.byState[StatementDue], aptitude.c_str());
    writeRow(row, line, colour);
}

// Adding 0.5 before the cut rounds to the nearest whole number: 0.846 gives 85.1, shown as 85.
int percent(double p) { return static_cast<int>(p * 100 + 0.5); }

// The probability of each grade step as a shade, from none to the full block.
char stepShade(double p) {
    // Each limit belongs to the darker shade above it: 0.2 already gives 0xB1, and anything from
    // 0.6 up is the full block.
    return p < 0.05 ? ' ' : p < 0.2 ? '\xB0' : p < 0.4 ? '\xB1' : p < 0.6 ? '\xB2' : '\xDB';
}

// Rows 17-23: the chance of passing by the exam's rule with the expected count right and the most
// likely grade, the rule, each grade step's chance, the exam date, how well the predictions of
// the latest first answers came true, and the Brier score of the past exams' readiness.
void writeReadiness(const ProgressFigures& f) {
    const Language language = f.language;
    writeRow(17, readinessHeadlineText(f, language).c_str(), White);
    writeRow(18, readinessExpectedText(f, language).c_str(), White);
    writeRow(19, passRuleText(f, language).c_str(), LightGrey);
    const Readiness& r = f.onExamDate;
    std::string steps = msg(readinessSteps, language);
    char line[160];
    for (int step = 0; step < gradeStepCount; ++step) {
        std::snprintf(line, sizeof line, " %d %c%c%3d%%", step, stepShade(r.steps[step]),
                      stepShade(r.steps[step]), percent(r.steps[step]));
        steps += line;
    }
    writeRow(20, steps.c_str(), LightGrey);
    writeRow(21, examDateText(f, language).c_str(), LightGrey);
    writeRow(22, predictionCheckText(f, language).c_str(), LightGrey);
    writeRow(23, examBrierText(f, language).c_str(), LightGrey);
}

// The browser's storage in place of the folder: where it is and whether the browser keeps it.
const MessagePair& browserKeptText(BrowserStorageState state) {
    // A refused state falls through to the last return only as a fallback: keptLine deals with
    // refusal itself before it asks for this text.
    switch (state) {
        case BrowserStorageNotKnownYet: return progressKeptNotKnown;
        case BrowserStoragePromised: return progressKeptPromised;
        case BrowserStorageNotPromised: return progressKeptNotPromised;
        case BrowserStorageRefused: break;
    }
    return progressKeptNotKnown;
}

// The last row: where progress is kept, or that it is not and why.
struct KeptLine {
    std::string text;
    bool kept = false;
};

KeptLine keptLine(Language language, const HistoryKeeping& history) {
    char line[200];
    bool kept = history.kept;
    if (kept && g_browserStorageEdge.state) {
        const BrowserStorageState state = g_browserStorageEdge.state();
        kept = state != BrowserStorageRefused;
        if (kept)
            std::snprintf(line, sizeof line, "%s", msg(browserKeptText(state), language));
        else
            std::snprintf(line, sizeof line, "%s %s", msg(progressNotKept, language),
                          msg(historyBrowserRefused, language));
    } else if (kept) {
        std::snprintf(line, sizeof line, msg(progressKept, language), history.path.c_str());
    } else {
        std::snprintf(line, sizeof line, "%s %s", msg(progressNotKept, language),
                      msg(history.problem ? *history.problem : historyTurnedOff, language));
    }
    return {line, kept};
}

struct ProgressData {
    HistoryLog log;
    ProgressTable table;
    ProgressFigures figures;
};

std::string examDatePath(const HistoryKeeping& keeping) {
    const std::string& history = keeping.path;
    const std::size_t slash = history.rfind('/');
    return slash == std::string::npos ? std::string() : examDatePathIn(history.substr(0, slash));
}

ChosenParts chosenParts(const QuizState& quiz) {
    ChosenParts chosen;
    for (int k = 0; k < quiz.selected.count && k < partCount; ++k)
        chosen.parts[k] = quiz.selected.parts[k];
    chosen.count = std::min(quiz.selected.count, partCount);
    return chosen;
}

// The history's figures are kept in memory: only the lines added since the last look are read.
void readProgress(const QuizState& quiz, Language language, StatementBank& bank, HistoryKeeping& history, ProgressData& data) {
    KeptHistory& kept = keptHistory(history);
    data.log = history.path.empty() ? HistoryLog{} : summaryLogOf(kept);
    const std::string datePath = examDatePath(history);
    computeProgressFigures(bank, language,
                           keptLanguage(kept, language), data.log, historyNowMs(),
                           datePath.empty() ? ExamDate{} : readExamDate(datePath), chosenParts(quiz),
                           bankExamRule(bank), data.table, data.figures);
}

}  // namespace

std::string stateBar(const StateCounts& counts, int width) {
    std::string bar;
    // Returns blanks of the full width, which keeps the row's columns in place and avoids a
    // division by zero below.
    if (counts.statements <= 0) return std::string(width, ' ');
    // Each state gets its share of the cells, rounded so that the shares fill the bar exactly.
    int before = 0;
    for (int state = 0; state < statementStateCount; ++state) {
        before += counts.byState[state];
        // Rounds the running total instead of each share, so rounding errors do not add up. Seven
        // statements counted 3, 2, 1, 1 over 20 cells end at 9, 14, 17 and 20, giving bars of 9,
        // 5, 3 and 3 cells.
        const int end = (before * width + counts.statements / 2) / counts.statements;
        bar.append(static_cast<std::size_t>(std::max(0, end - static_cast<int>(bar.size()))),
                   stateShades[state]);
    }
    // Holds the result to exactly `width` cells even if the state counts do not add up to
    // `statements`.
    bar.resize(static_cast<std::size_t>(width), stateShades[StatementUnseen]);
    return bar;
}

void drawProgressScreen(const QuizState& quiz, StatementBank& bank, const HistoryKeeping& history, const HistoryLog& log,
                        const ProgressTable& table, const ProgressFigures& progress, int shownPart) {
    const Language language = progress.language;  // the screen's, as the figures were computed
    beginScreen(ScreenProgress).heading = msg(progressHeading, language);
    setWindow(1, 1, screenColumns, screenRows);
    setColours(LightGrey, Black);
    clearWindow();
    gotoXY(1, 1);
    setColours(White, -1);
    printCentred(80, msg(progressHeading, language));
    setColours(LightGrey, -1);
    const auto figures = countStatementStates(bank, table);
    const int part = quiz.selected.parts[shownPart];
    const PartFigures& shown = figures[part];
    char line[120];
    std::snprintf(line, sizeof line, msg(progressPartOf, language), shownPart + 1, quiz.selected.count);
    std::string title = std::string(partTitle(part, language)) + "  (" + line + ")";
    std::snprintf(line, sizeof line, msg(progressBasis, language), table.seen, table.count);
    const std::size_t basisAt = screenColumns - std::strlen(line);
    if (title.size() + 2 <= basisAt) title += std::string(basisAt - title.size(), ' ') + line;
    writeRow(3, title.c_str(), Yellow);
    int row = 4;
    for (int g = 0; g < shown.groupCount && row < 13; ++g, ++row)
        writeCountsRow(row, groupName(language, bank.parts[part].groups[g]), shown.groups[g], LightGrey,
                       aptitudeCells(progress.plan.aptitude.groups[part][g]));
    for (int k = 0; k < quiz.selected.count; ++k, ++row) {
        const int p = quiz.selected.parts[k];
        std::string name = std::string(msg(progressTotal, language)) + " " + partTitle(p, language);
        writeCountsRow(row, name, figures[p].total, k == shownPart ? Yellow : Cyan);
    }
    // The legend; below it, when there is room, the weakest groups of the chosen parts with
    // their shares and what the figures right of the bars are (else the weakest on the legend's
    // row).
    const bool weakest = progress.plan.aptitude.weakestCount > 0;
    std::string legend = msg(progressLegend, language);
    if (weakest && row >= 16) legend += msg(weakestGroupsShort, language) + weakestGroupNumbers(bank, progress);
    writeRow(row, legend.c_str(), LightGrey);
    if (weakest && row < 16)
        writeRow(++row, (msg(weakestGroupsLine, language) + weakestGroupShares(bank, progress)).c_str(), LightGrey);
    if (row < 16) writeRow(++row, msg(aptitudeLegend, language), LightGrey);
    writeReadiness(progress);
    if (log.unreadableLines > 0 && row < 16) {
        std::snprintf(line, sizeof line, msg(historyLinesSkipped, language), log.unreadableLines);
        writeRow(row + 1, line, LightMagenta);
    }
    const KeptLine kept = keptLine(language, history);
    writeRow(24, kept.text.c_str(), kept.kept ? LightGrey : LightMagenta);
    showKeyHint(language, HintProgress);
}

void drawPastExamsPage(const HistoryKeeping& history, const HistoryLog& log,
                       const ProgressFigures& progress) {
    const Language language = progress.language;
    drawRecentExamsPage(language, log, progress);
    const KeptLine kept = keptLine(language, history);
    writeRow(24, kept.text.c_str(), kept.kept ? LightGrey : LightMagenta);
}

namespace {

// The prompt on the text row above the bar, and what is typed after it (at most length bytes).
const char* editOnLastRow(Language language, const MessagePair& prompt, LineBuffer& buffer, int length) {
    gotoXY(1, 24);
    setColours(LightGrey, -1);
    clearToEndOfLine();
    putText(msg(prompt, language));
    tellTextPrompt(msg(prompt, language));
    buffer.bytes[0] = static_cast<char>(length);
    return editLine(buffer);
}

// The exam date: typed as dd.mm.yyyy on the last row; empty removes it, Esc leaves it as it was.
void askExamDate(Language language, const std::string& path) {
    showKeyHint(language, HintNone);
    for (;;) {
        LineBuffer buffer;
        const char* typed = editOnLastRow(language, examDatePrompt, buffer, 10);
        if (isEscapeLine(typed)) return;
        ExamDate date;
        const std::string_view text(typed);
        if (!text.empty() && !parseFinnishDate(text, date)) {
            gotoXY(1, 24);
            clearToEndOfLine();
            setColours(LightMagenta, -1);
            putText(msg(examDateInvalid, language));
            setColours(LightGrey, -1);
            waitForEnter(language);
            continue;
        }
        if (!writeExamDate(path, date)) {
            gotoXY(1, 24);
            clearToEndOfLine();
            setColours(LightMagenta, -1);
            putText(msg(examDateNotWritten, language));
            setColours(LightGrey, -1);
            waitForEnter(language);
        }
        return;
    }
}

void resetChosenParts(const QuizState& quiz, Language language, const HistoryKeeping& history) {
    showKeyHint(language, HintNone);
    gotoXY(1, 24);
    clearToEndOfLine();
    if (askYesNo(language, msg(resetQuestion, language)) != YesNo::Yes) return;
    ResetChoice choice;
    choice.language = language;
    for (int k = 0; k < quiz.selected.count; ++k) choice.parts[quiz.selected.parts[k]] = true;
    std::string aside;
    const ResetResult result = resetHistory(history.path, choice, historyNowMs(), aside);
    if (result == ResetDone) return;
    if (result == ResetWriteFailed || result == ResetHistoryNotOurs) {
        gotoXY(1, 24);
        setColours(LightMagenta, -1);
        putText(msg(historyWriteFailed, language));
        setColours(LightGrey, -1);
        waitForEnter(language);
    }
}

}  // namespace

namespace {

// The pages after the chosen parts, in order.
enum PlanPage { PageForecast = 0, PageWeakest = 1, PagePastExams = 2 };
inline constexpr int planPageCount = 3;

std::array<bool, partCount> chosenPartFlags(const QuizState& quiz) {
    std::array<bool, partCount> parts{};
    for (int k = 0; k < quiz.selected.count; ++k) parts[quiz.selected.parts[k]] = true;
    return parts;
}

void showBottomProblem(Language language, const std::string& text) {
    gotoXY(1, 24);
    clearToEndOfLine();
    setColours(LightMagenta, -1);
    putText(text.c_str());
    setColours(LightGrey, -1);
    waitForEnter(language);
}

// The drill of one group of the chosen parts, asked by its two-digit number.
void drillOneGroup(QuizState& quiz, ExamJournal& journal, Language language, StatementBank& bank, HistoryKeeping& history, const ProgressTable& table) {
    showKeyHint(language, HintNone);
    LineBuffer buffer;
    const char* typed = editOnLastRow(language, drillGroupPrompt, buffer, 2);
    if (isEscapeLine(typed) || typed[0] == '\0') return;
    char* end = nullptr;
    const long number = std::strtol(typed, &end, 10);
    DrillChoice choice;
    choice.parts = chosenPartFlags(quiz);
    choice.size = drillCapacity;
    for (int k = 0; k < quiz.selected.count && choice.group < 0 && end && *end == '\0'; ++k) {
        const int part = quiz.selected.parts[k];
        for (int g = 0; g < std::min<int>(bank.parts[part].groupCount, maxGroups); ++g)
            if (bank.parts[part].groups[g].number == number) {
                choice.part = part;
                choice.group = g;
                break;
            }
    }
    if (choice.group < 0) {
        char line[120];
        std::snprintf(line, sizeof line, msg(drillGroupUnknown, language), typed);
        showBottomProblem(language, line);
        return;
    }
    runDrill(quiz, journal, language, bank, history, pickDrillOf(bank, table, choice));
}

// The drill of a chosen size, by the same order as Enter's.
void drillOfSize(QuizState& quiz, ExamJournal& journal, Language language, StatementBank& bank, HistoryKeeping& history, const ProgressTable& table) {
    showKeyHint(language, HintNone);
    gotoXY(1, 24);
    setColours(LightGrey, -1);
    clearToEndOfLine();
    const int chosen = chooseKey(msg(drillSizePrompt, language), drillSizeKeys);
    if (chosen < 0 || chosen >= static_cast<int>(drillChosenSizes.size())) return;
    DrillChoice choice;
    choice.parts = chosenPartFlags(quiz);
    choice.size = drillChosenSizes[static_cast<std::size_t>(chosen)];
    runDrill(quiz, journal, language, bank, history, pickDrillOf(bank, table, choice));
}

// A key of the page of the statements missed most often; returns whether it was one.
bool weakestPageKey(QuizState& quiz, ExamJournal& journal, Language language, StatementBank& bank, HistoryKeeping& history, int key, ProgressData& data, int& selected) {
    const WeakestStatements& w = data.figures.plan.weakest;
    const char* keys = msg(weakestKeys, language);
    const int upper = key >= 'a' && key <= 'z' ? key - 0x20 : key;
    if (key == KeyEnter) {
        // The card lists the statement's every asking: the one look at the whole file it needs.
        if (w.count > 0)
            showStatementCard(language, bank, readHistoryFile(history.path),
                              w.entries[std::clamp(selected, 0, w.count - 1)].statement);
    } else if (upper == keys[0]) {
        std::array<std::int16_t, weakestStatementCount> listed{};
        for (int k = 0; k < w.count; ++k) listed[k] = static_cast<std::int16_t>(w.entries[k].statement);
        runDrill(quiz, journal, language, bank, history, pickListedDrill(listed.data(), w.count));
    } else if (upper == keys[1]) {
        drillOneGroup(quiz, journal, language, bank, history, data.table);
    } else if (upper == keys[2]) {
        drillOfSize(quiz, journal, language, bank, history, data.table);
    } else {
        return false;
    }
    return true;
}

}  // namespace

void runProgressScreen(QuizState& quiz, ExamJournal& journal, Language language, StatementBank& bank, HistoryKeeping& history) {
    quiz.examMode = false;
    quiz.officialExam = false;
    if (chooseParts(quiz, language, bank, false) == 0) return;
    static ProgressData data;  // the table is large: kept outside the stack
    int shown = 0;
    int selected = 0;  // the highlighted statement of the weakest page
    // The pages: one for each chosen part, then the forecast, the statements missed most often
    // and the past exams.
    for (;;) {
        readProgress(quiz, language, bank, history, data);
        const int parts = quiz.selected.count;
        const int plan = shown - parts;
        selected = std::clamp(selected, 0, std::max(0, data.figures.plan.weakest.count - 1));
        if (plan < 0)
            drawProgressScreen(quiz, bank, history, data.log, data.table, data.figures, shown);
        else if (plan == PageForecast)
            drawForecastPage(data.figures);
        else if (plan == PageWeakest)
            drawWeakestPage(bank, data.figures, selected);
        else
            drawPastExamsPage(history, data.log, data.figures);
        const int key = readKey();
        if (key == KeyEsc) return;
        if (plan == PageWeakest && weakestPageKey(quiz, journal, language, bank, history, key, data, selected)) continue;
        if (key == KeyEnter) {
            runDrill(quiz, journal, language, bank, history, pickDrill(bank, data.table, chosenPartFlags(quiz)));
        } else if (plan != PageWeakest && (key & ~0x20) == resetKey && !history.path.empty()) {
            resetChosenParts(quiz, language, history);
        } else if (plan != PageWeakest && (key & ~0x20) == examDateKey && !examDatePath(history).empty()) {
            askExamDate(language, examDatePath(history));
        } else if (key == KeyExtended) {
            const int code = readKey();
            if (code == KeyPgDn && shown < parts + planPageCount - 1) ++shown;
            else if (code == KeyPgUp && shown > 0) --shown;
            else if (plan == PageWeakest && code == KeyDown) ++selected;
            else if (plan == PageWeakest && code == KeyUp) selected = std::max(0, selected - 1);
            else beep();
        } else {
            beep();
        }
    }
}
