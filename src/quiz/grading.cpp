// SPDX-License-Identifier: MIT
// Counting correct answers per part and group and showing the results screen.
#include "quiz/grading.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <string>

#include "bank/bank.h"
#include "platform/console.h"
#include "platform/screen_record.h"
#include "quiz/browser.h"
#include "quiz/exam_pass.h"
#include "quiz/quiz_list.h"
#include "text/quiz_texts.h"
#include "ui/key_choice.h"
#include "ui/screen.h"

static_assert(gradeSteps.size() == gradeStepCount);

namespace {

constexpr int lastTextRow = 24;  // row 25 is the key-hint bar

struct Tally {
    std::array<std::array<int, maxGroups>, partCount> correct{};
    int wrongInPart0 = 0;
};

// The pass mark of the exam on the list when the bank's rule has one (a drawn exam or one read
// from a file: a practice run has none); noPassMark otherwise.
int examPassMark(const QuizState& quiz, const ExamRule& rule) {
    if (quiz.mode != QuizDrawnExam && quiz.mode != QuizFromFile) return noPassMark;
    return examPassMarkOf(rule, quiz.list.count);
}

// The line of the pass mark: reached (and accepted, unless knocked out) or missed.
std::string passMarkLine(Language language, const ExamRule& rule, int passMark, int wrongInPart0,
                         int correct) {
    const MessagePair& text = correct < passMark ? passMarkMissedLine
                              : passesRule(rule, passMark, wrongInPart0, correct) ? passMarkReachedLine
                                                                                   : passMarkReachedKnockedOutLine;
    char line[120];
    std::snprintf(line, sizeof line, msg(text, language), passMark);
    return line;
}

Tally countAnswers(const QuizState& quiz, StatementBank& bank) {
    Tally tally;
    for (int i = 0; i < quiz.list.count; ++i) {
        const Statement& s = bank.statements[quiz.list.entries[i]];
        if (s.answer == s.sign) {
            if (s.part < partCount && s.groupIndex < maxGroups) ++tally.correct[s.part][s.groupIndex];
        } else if (s.part == emergencyPart && (s.answer == '+' || s.answer == '-')) {
            ++tally.wrongInPart0;
        }
    }
    return tally;
}

// Writes the group lines of one part in the window's columns from a top row; returns the part's
// correct answers and raises lowestFree to the first screen row below its lines.
int writePartBlock(const QuizState& quiz, Language language, StatementBank& bank, int part, int left, int top, const Tally& tally, int& lowestFree) {
    setWindow(left, top, left + resultsBlockWidth - 1, screenRows);
    clearWindow();
    const BankPart& p = bank.parts[part];
    int total = 0;
    if (p.textStore) {
        for (int g = 0; g < p.groupCount && g < maxGroups; ++g) {
            const StatementGroup& group = p.groups[g];
            std::string label;
            if (group.title) {
                // Only the title's first display line: a group line stays one line.
                label.assign(group.title, std::strcspn(group.title, "\r\n"));
            } else {
                char number[16];
                std::snprintf(number, sizeof number, " %2d", group.number);
                label = std::string(msg(pointWord, language)) + number;
            }
            int correct = tally.correct[part][g];
            std::string grade = gradeText(language, resultsBlockWidth - 2 - static_cast<int>(label.size()),
                                          correct, quiz.selected.listedCounts[part][g]);
            // A title too long for the block is cut, so that the line never takes a second row.
            int room = std::max(resultsBlockWidth - 2 - static_cast<int>(grade.size()), 0);
            if (static_cast<int>(label.size()) > room) label.resize(static_cast<std::size_t>(room));
            printFormatted("%s: %s\r\n", label.c_str(), grade.c_str());
            addScreenLine(screenRecord(), label + ": " + grade);
            total += correct;
        }
    }
    lowestFree = std::max(lowestFree, currentWindow().top + whereY() - 1);
    return total;
}

// The lines writePartBlock writes for a part.
int groupLines(StatementBank& bank, int part) {
    const BankPart& p = bank.parts[part];
    return p.textStore ? std::min<int>(p.groupCount, maxGroups) : 0;
}

}  // namespace

int gradeStep(int correct, int total) {
    if (total == 0) return -1;
    int score = (10 * correct + total / 2) / total;
    return std::clamp(score - 4, 0, gradeStepCount - 1);
}

std::string gradeText(Language language, int width, int correct, int total) {
    int step = gradeStep(correct, total);
    if (step < 0) return "-";
    std::string text = msgIn(language, gradeSteps[step]);
    if (static_cast<int>(text.size()) > width) {
        std::size_t blank = text.find(' ');
        if (blank != std::string::npos) text.resize(blank);
    }
    return text;
}

int showResults(const QuizState& quiz, Language language, StatementBank& bank) {
    if (quiz.list.count == 0) return 0;
    Tally tally = countAnswers(quiz, bank);

    clearFullScreen();
    putText(msg(resultsHeading, language));
    beginScreen(ScreenResults).heading = flowedText(msg(resultsHeading, language));
    const int blockTop = 3;
    int total = 0;
    std::array<int, 2> columnFree{blockTop, blockTop};  // first free row of each 40-column block
    int lowestFree = blockTop;
    // The rows below the group lines: the count line, an empty row, the overall grade and the
    // knock-out line when there is one.
    // The bank's own layout may add the line of its pass mark.
    const ExamRule rule = bankExamRule(bank);
    const bool knockOut = tally.wrongInPart0 > rule.knockOutLimit;
    const int passMark = examPassMark(quiz, rule);
    int closingRows = 3 + (knockOut ? 1 : 0) + (passMark != noPassMark ? 1 : 0);
    for (int k = 0; k < quiz.selected.count && k < partCount; ++k) {
        int part = quiz.selected.parts[k];
        // Two blocks side by side; a third goes below the shorter of them, after an empty row
        // unless the screen would then scroll.
        int column = k < 2 ? k : (columnFree[1] < columnFree[0] ? 1 : 0);
        int top = k < 2 ? blockTop : columnFree[column] + 1;
        if (k == 2 && std::max(lowestFree, top + groupLines(bank, part)) + closingRows - 1 > lastTextRow)
            --top;
        int free = top;
        total += writePartBlock(quiz, language, bank, part, 40 * column + 1, top, tally, free);
        columnFree[column] = free;
        lowestFree = std::max(lowestFree, free);
    }

    setWindow(1, 1, screenColumns, screenRows);
    gotoXY(1, std::min(lowestFree, screenRows));
    char countLine[160];
    std::snprintf(countLine, sizeof countLine, "%s %d %s %d%s", msg(answeredWord, language), total,
                  msg(correctOfWord, language), quiz.list.count, msg(countSuffix, language));
    printFormatted("%s\r\n", countLine);
    const char* label = msg(overallLabel, language);
    // The empty row before the overall grade gives way when the closing lines would not fit.
    const bool roomForGap = std::min(lowestFree, screenRows) + closingRows - 1 <= lastTextRow;
    if (roomForGap) putText("\r\n");
    printFormatted("%s", label);
    const std::string overall =
        gradeText(language, 79 - static_cast<int>(std::strlen(label)), total, quiz.list.count);
    printFormatted(" %s\r\n", overall.c_str());
    if (knockOut) printFormatted("%s\r\n", msg(knockOutLine, language));
    std::string passLine;
    if (passMark != noPassMark) {
        passLine = passMarkLine(language, rule, passMark, tally.wrongInPart0, total);
        printFormatted("%s\r\n", passLine.c_str());
    }
    ScreenRecord& record = screenRecord();
    addScreenLine(record, countLine);
    addScreenLine(record, std::string(label) + " " + overall);
    if (knockOut) addScreenLine(record, msg(knockOutLine, language));
    if (!passLine.empty()) addScreenLine(record, passLine);
    waitForEnter(language);
    return quiz.list.count - total;
}
