// SPDX-License-Identifier: MIT
// Filling the quiz list for a mode: every statement of the chosen parts, random browsing, or an
// exam (drawn, or read from a reference file with the drawn exam as fallback); the list's pages,
// the drawn exam and the particulars of an exam read from a file.
#include "quiz/compose.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "bank/bank.h"
#include "platform/console.h"
#include "platform/keys.h"
#include "platform/screen_record.h"
#include "platform/system.h"
#include "quiz/exam_journal.h"
#include "quiz/exam_quotas.h"
#include "quiz/exam_rule.h"
#include "quiz/quiz_list.h"
#include "quiz/reference_reader.h"
#include "text/program_state.h"
#include "text/quiz_texts.h"
#include "ui/key_choice.h"
#include "ui/prompts.h"
#include "ui/screen.h"

namespace {

constexpr int browseShare = 50;  // statements per part in random browsing

bool ordersBefore(const Statement& a, const Statement& b) {
    return a.part < b.part || (a.part == b.part && a.groupIndex <= b.groupIndex);
}

// Puts a statement after every entry of its part and group or of an earlier one.
void insertSorted(StatementBank& bank, int index) {
    QuizList& list = g_quiz.list;
    const Statement& s = bank.statements[index];
    int at = list.count;
    while (at > 0 && !ordersBefore(bank.statements[list.entries[at - 1]], s)) --at;
    for (int i = list.count; i > at; --i) list.entries[i] = list.entries[i - 1];
    list.entries[at] = static_cast<std::int16_t>(index);
    ++list.count;
}

void countInGroup(const Statement& s) { ++g_quiz.selected.listedCounts[s.part][s.groupIndex]; }

bool listed(int index) {
    for (int i = 0; i < g_quiz.list.count; ++i)
        if (g_quiz.list.entries[i] == index) return true;
    return false;
}

void appendWholePart(StatementBank& bank, int part) {
    for (int i = 0; i < bank.statementCount && g_quiz.list.count < maxStatements; ++i) {
        if (bank.statements[i].part != part) continue;
        g_quiz.list.entries[g_quiz.list.count++] = static_cast<std::int16_t>(i);
        countInGroup(bank.statements[i]);
    }
}

int statementsOfPart(StatementBank& bank, int part) {
    int n = 0;
    for (int i = 0; i < bank.statementCount; ++i)
        if (bank.statements[i].part == part) ++n;
    return n;
}

// Random browsing: 50 statements of the part drawn without repetition; a part of fewer than 50
// gives all it has, so the draw always ends.
void drawForBrowsing(StatementBank& bank, int part) {
    int inPart = statementsOfPart(bank, part);
    if (inPart < browseShare) {
        for (int i = 0; i < bank.statementCount; ++i) {
            if (bank.statements[i].part != part) continue;
            insertSorted(bank, i);
            countInGroup(bank.statements[i]);
        }
        return;
    }
    int target = g_quiz.list.count + browseShare;
    while (g_quiz.list.count < target) {
        int index;
        do {
            index = randomIndexBelow(bank.statementCount);
        } while (bank.statements[index].part != part);
        if (listed(index)) continue;
        countInGroup(bank.statements[index]);
        insertSorted(bank, index);
    }
}

}  // namespace

int composeQuiz(LanguageBanks& banks, bool allParts, QuizMode mode) {
    g_quiz.mode = mode;
    if (mode == QuizDrawnExam || mode == QuizFromFile) {
        if (composeExam(banks, allParts, mode) == screenCancelled) return screenCancelled;
    } else {
        StatementBank& bank = banks.of(g_program.currentLanguage);
        if (chooseParts(bank, allParts) == 0) return screenCancelled;
        g_quiz.list.count = 0;
        for (int k = 0; k < g_quiz.selected.count; ++k) {
            int part = g_quiz.selected.parts[k];
            g_quiz.selected.listedCounts[part].fill(0);
            if (mode == QuizRandomBrowse)
                drawForBrowsing(bank, part);
            else
                appendWholePart(bank, part);
        }
    }
    // A file of the other language has made its bank the screen's.
    paginateQuiz(banks.of(g_program.currentLanguage));
    return 0;
}

int composeExam(LanguageBanks& banks, bool allParts, QuizMode mode) {
    g_quiz.officialExam = false;
    g_quiz.particulars.place[0] = '\0';
    g_quiz.particulars.supervisor[0] = '\0';
    g_quiz.particulars.examinee[0] = '\0';
    if (mode == QuizFromFile) {
        ReferenceReading reading;
        const int read = readReferenceFile(banks, reading);
        // The journal of an official exam names the file the exam was read from.
        if (!reading.filePath.empty()) rememberReferenceFile(reading.fileName, reading.filePath);
        if (read == screenCancelled) return screenCancelled;
        if (read == 0) return 0;
        if (g_quiz.officialExam) return screenCancelled;
        if (reading.declaredOfficial) {
            // An official exam never becomes a drawn one: back, once its message has been read.
            if (!reading.waited) waitForEnter();
            return screenCancelled;
        }
        setColours(LightMagenta, -1);
        printFormatted("%s\r\n", msg(drawingExamInstead));
        setColours(LightGrey, -1);
        waitForEnter();
        g_quiz.mode = QuizDrawnExam;  // what the exam now is, for the browser and the series
    }
    return drawExam(banks.of(g_program.currentLanguage), allParts) ? 0 : screenCancelled;
}

// Dividing the quiz list into pages of one group each, at most 21 rows of cards (rows 3-23).
namespace {
constexpr int pageRows = 21;
constexpr int emptyListPauseMs = 5000;
}  // namespace

void paginateQuiz(StatementBank& bank) {
    QuizList& list = g_quiz.list;
    if (list.count == 0) {
        printFormatted("%s\r\n", msg(noStatementsFound));
        pauseMs(emptyListPauseMs);
    }
    list.pageCount = 0;
    int used = 0;
    int previousPart = -1, previousGroup = -1;
    for (int i = 0; i < list.count; ++i) {
        const Statement& s = bank.statements[list.entries[i]];
        int height = std::max(s.lineCount + 1, 3);
        if (s.part != previousPart || s.groupIndex != previousGroup || used + height > pageRows) {
            ++list.pageCount;
            used = 0;
            previousPart = s.part;
            previousGroup = s.groupIndex;
        }
        list.pages[i] = static_cast<std::int16_t>(list.pageCount);
        used += height;
    }
}

// The exam drawn at random: from each group of each chosen part its quota of statements.
namespace {

int firstStatementOf(StatementBank& bank, int part) {
    for (int i = 0; i < bank.statementCount; ++i)
        if (bank.statements[i].part == part) return i;
    return bank.statementCount;
}

bool drawnSince(int listStart, int index) {
    for (int i = listStart; i < g_quiz.list.count; ++i)
        if (g_quiz.list.entries[i] == index) return true;
    return false;
}

void drawPart(StatementBank& bank, int part) {
    const BankPart& p = bank.parts[part];
    g_quiz.selected.listedCounts[part].fill(0);
    int groupStart = firstStatementOf(bank, part);
    const ExamRule rule = bankExamRule(bank);
    for (int g = 0; g < p.groupCount && g < maxGroups; ++g) {
        int size = p.groups[g].statementCount;
        int share = std::min(rule.quotas[part][g], size);
        g_quiz.selected.listedCounts[part][g] = share;
        int listStart = g_quiz.list.count;
        while (g_quiz.list.count - listStart < share && g_quiz.list.count < maxStatements) {
            int index = groupStart + randomIndexBelow(size);
            if (drawnSince(listStart, index)) continue;
            g_quiz.list.entries[g_quiz.list.count++] = static_cast<std::int16_t>(index);
        }
        groupStart += size;
    }
}

}  // namespace

bool drawExam(StatementBank& bank, bool allParts) {
    if (chooseParts(bank, allParts) == 0) return false;
    g_quiz.list.count = 0;
    for (int k = 0; k < g_quiz.selected.count; ++k) drawPart(bank, g_quiz.selected.parts[k]);
    return true;
}

// The particulars of an exam read from a file: place, supervisor and examinee, each confirmed.
namespace {

constexpr int particularCapacity = 40;

// Asks one text at the cursor until confirmed; false when cancelled.
bool askParticular(const MessagePair& label, char (&into)[41]) {
    int x = whereX();
    int y = whereY();
    for (;;) {
        gotoXY(x, y);
        printFormatted("%s: ", msg(label));
        tellTextPrompt(msg(label));
        clearToEndOfLine();
        LineBuffer buffer;
        buffer.bytes[0] = particularCapacity;
        const char* text = editLine(buffer);
        if (isEscapeLine(text)) return false;
        // The value stands with its check, so it is read before it is confirmed.
        addScreenLine(beginScreen(ScreenYesNo), std::string(msg(label)) + ": " + text);
        const YesNo answer = askYesNo(msg(particularOkQuestion));
        if (answer == YesNo::Cancel) return false;
        if (answer == YesNo::Yes) {
            std::snprintf(into, sizeof into, "%s", text);
            return true;
        }
    }
}

}  // namespace

int askExamParticulars() {
    ExamParticulars& p = g_quiz.particulars;
    if (askParticular(placeLabel, p.place) && askParticular(supervisorLabel, p.supervisor) &&
        askParticular(examineeLabel, p.examinee))
        return 0;
    p.place[0] = p.supervisor[0] = p.examinee[0] = '\0';
    return screenCancelled;
}
