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
    QuizList& list = quiz.list;
    const Statement& s = bank.statements[index];
    int at = list.count;
    while (at > 0 && !ordersBefore(bank.statements[list.entries[at - 1]], s)) --at;
    for (int i = list.count; i > at; --i) list.entries[i] = list.entries[i - 1];
    list.entries[at] = static_cast<std::int16_t>(index);
    ++list.count;
}

void countInGroup(const Statement& s) { ++quiz.selected.listedCounts[s.part][s.groupIndex]; }

bool listed(int index) {
    for (int i = 0; i < quiz.list.count; ++i)
        if (quiz.list.entries[i] == index) return true;
    return false;
}

void appendWholePart(int part) {
    for (int i = 0; i < bank.statementCount && quiz.list.count < maxStatements; ++i) {
        if (bank.statements[i].part != part) continue;
        quiz.list.entries[quiz.list.count++] = static_cast<std::int16_t>(i);
        countInGroup(bank.statements[i]);
    }
}

int statementsOfPart(int part) {
    int n = 0;
    for (int i = 0; i < bank.statementCount; ++i)
        if (bank.statements[i].part == part) ++n;
    return n;
}

// Random browsing: 50 statements of the part drawn without repetition; a part of fewer than 50
// gives all it has, so the draw always ends.
void drawForBrowsing(int part) {
    int inPart = statementsOfPart(part);
    if (inPart < browseShare) {
        for (int i = 0; i < bank.statementCount; ++i) {
            if (bank.statements[i].part != part) continue;
            insertSorted(i);
            countInGroup(bank.statements[i]);
        }
        return;
    }
    int target = quiz.list.count + browseShare;
    while (quiz.list.count < target) {
        int index;
        do {
            index = randomIndexBelow(bank.statementCount);
        } while (bank.statements[index].part != part);
        if (listed(index)) continue;
        countInGroup(bank.statements[index]);
        insertSorted(index);
    }
}

}  // namespace

int composeQuiz(bool allParts, QuizMode mode) {
    quiz.mode = mode;
    if (mode == QuizDrawnExam || mode == QuizFromFile) {
        if (composeExam(allParts, mode) == screenCancelled) return screenCancelled;
    } else {
        if (chooseParts(allParts) == 0) return screenCancelled;
        quiz.list.count = 0;
        for (int k = 0; k < quiz.selected.count; ++k) {
            int part = quiz.selected.parts[k];
            quiz.selected.listedCounts[part].fill(0);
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
    quiz.officialExam = false;
    quiz.particulars.place[0] = '\0';
    quiz.particulars.supervisor[0] = '\0';
    quiz.particulars.examinee[0] = '\0';
    if (mode == QuizFromFile) {
        int read = readReferenceFile();
        if (read == screenCancelled) return screenCancelled;
        if (read == 0) return 0;
        if (quiz.officialExam) return screenCancelled;
        if (referenceReader.declaredOfficial) {
            // An official exam never becomes a drawn one: back, once its message has been read.
            if (!referenceReader.waited) waitForEnter();
            return screenCancelled;
        }
        setColours(LightMagenta, -1);
        printFormatted("%s\r\n", msg(drawingExamInstead));
        setColours(LightGrey, -1);
        waitForEnter();
        quiz.mode = QuizDrawnExam;  // what the exam now is, for the browser and the series
    }
    return drawExam(allParts) ? 0 : screenCancelled;
}
