// SPDX-License-Identifier: MIT
// Filling the quiz list for a mode: every statement of the chosen parts, random browsing, or an
// exam (drawn, or read from a reference file with the drawn exam as fallback).
#include "quiz/compose.h"

#include "bank/bank.h"
#include "platform/console.h"
#include "platform/system.h"
#include "quiz/quiz_list.h"
#include "quiz/reference_reader.h"
#include "text/quiz_texts.h"
#include "ui/screen.h"

namespace {

constexpr int browseShare = 50;  // statements per part in random browsing

bool ordersBefore(const Statement& a, const Statement& b) {
    return a.part < b.part || (a.part == b.part && a.groupIndex <= b.groupIndex);
}

// Puts a statement after every entry of its part and group or of an earlier one.
void insertSorted(int index) {
    QuizList& list = g_quiz.list;
    const Statement& s = g_bank.statements[index];
    int at = list.count;
    while (at > 0 && !ordersBefore(g_bank.statements[list.entries[at - 1]], s)) --at;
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

void appendWholePart(int part) {
    for (int i = 0; i < g_bank.statementCount && g_quiz.list.count < maxStatements; ++i) {
        if (g_bank.statements[i].part != part) continue;
        g_quiz.list.entries[g_quiz.list.count++] = static_cast<std::int16_t>(i);
        countInGroup(g_bank.statements[i]);
    }
}

int statementsOfPart(int part) {
    int n = 0;
    for (int i = 0; i < g_bank.statementCount; ++i)
        if (g_bank.statements[i].part == part) ++n;
    return n;
}

// Random browsing: 50 statements of the part drawn without repetition; a part of fewer than 50
// gives all it has, so the draw always ends.
void drawForBrowsing(int part) {
    int inPart = statementsOfPart(part);
    if (inPart < browseShare) {
        for (int i = 0; i < g_bank.statementCount; ++i) {
            if (g_bank.statements[i].part != part) continue;
            insertSorted(i);
            countInGroup(g_bank.statements[i]);
        }
        return;
    }
    int target = g_quiz.list.count + browseShare;
    while (g_quiz.list.count < target) {
        int index;
        do {
            index = randomIndexBelow(g_bank.statementCount);
        } while (g_bank.statements[index].part != part);
        if (listed(index)) continue;
        countInGroup(g_bank.statements[index]);
        insertSorted(index);
    }
}

}  // namespace

int composeQuiz(bool allParts, QuizMode mode) {
    g_quiz.mode = mode;
    if (mode == QuizDrawnExam || mode == QuizFromFile) {
        if (composeExam(allParts, mode) == screenCancelled) return screenCancelled;
    } else {
        if (chooseParts(allParts) == 0) return screenCancelled;
        g_quiz.list.count = 0;
        for (int k = 0; k < g_quiz.selected.count; ++k) {
            int part = g_quiz.selected.parts[k];
            g_quiz.selected.listedCounts[part].fill(0);
            if (mode == QuizRandomBrowse)
                drawForBrowsing(part);
            else
                appendWholePart(part);
        }
    }
    paginateQuiz();
    return 0;
}

int composeExam(bool allParts, QuizMode mode) {
    g_quiz.officialExam = false;
    g_quiz.particulars.place[0] = '\0';
    g_quiz.particulars.supervisor[0] = '\0';
    g_quiz.particulars.examinee[0] = '\0';
    if (mode == QuizFromFile) {
        int read = readReferenceFile();
        if (read == screenCancelled) return screenCancelled;
        if (read == 0) return 0;
        if (g_quiz.officialExam) return screenCancelled;
        if (g_referenceReader.declaredOfficial) {
            // An official exam never becomes a drawn one: back, once its message has been read.
            if (!g_referenceReader.waited) waitForEnter();
            return screenCancelled;
        }
        setColours(LightMagenta, -1);
        printFormatted("%s\r\n", msg(drawingExamInstead));
        setColours(LightGrey, -1);
        waitForEnter();
        g_quiz.mode = QuizDrawnExam;  // what the exam now is, for the browser and the series
    }
    return drawExam(allParts) ? 0 : screenCancelled;
}
