// Counting correct answers per part and group and showing the results screen.
#include "quiz/grading.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "bank/bank.h"
#include "platform/console.h"
#include "quiz/browser.h"
#include "quiz/quiz_list.h"
#include "text/quiz_texts.h"
#include "ui/screen.h"

namespace {

constexpr int knockOutLimit = 4;  // more wrong answers than this in part 0 fail the exam

struct Tally {
    std::array<std::array<int, maxGroups>, partCount> correct{};
    int wrongInPart0 = 0;
};

Tally countAnswers() {
    Tally tally;
    for (int i = 0; i < quiz.list.count; ++i) {
        const Statement& s = bank.statements[quiz.list.entries[i]];
        if (s.answer == s.sign) {
            if (s.part < partCount && s.groupIndex < maxGroups) ++tally.correct[s.part][s.groupIndex];
        } else if (s.part == 0 && (s.answer == '+' || s.answer == '-')) {
            ++tally.wrongInPart0;
        }
    }
    return tally;
}

// Writes the group lines of one part in the window's columns from a top row; returns the part's
// correct answers and raises lowestFree to the first screen row below its lines.
int writePartBlock(int part, int left, int top, const Tally& tally, int& lowestFree) {
    setWindow(left, top, left + resultsBlockWidth - 1, screenRows);
    clearWindow();
    const BankPart& p = bank.parts[part];
    int total = 0;
    if (p.textStore) {
        for (int g = 0; g < p.groupCount && g < maxGroups; ++g) {
            const StatementGroup& group = p.groups[g];
            int written;
            if (group.title) {
                // Only the title's first display line: a group line stays one line.
                int n = static_cast<int>(std::strcspn(group.title, "\r\n"));
                written = printFormatted("%.*s", n, group.title);
            } else {
                written = printFormatted("%s %2d", msg(pointWord), group.number);
            }
            int correct = tally.correct[part][g];
            printFormatted(": %s\r\n", gradeText(resultsBlockWidth - 2 - written, correct,
                                                 quiz.selected.listedCounts[part][g]).c_str());
            total += correct;
        }
    }
    lowestFree = std::max(lowestFree, currentWindow().top + whereY() - 1);
    return total;
}

}  // namespace

std::string gradeText(int width, int correct, int total) {
    if (total == 0) return "-";
    int score = (10 * correct + total / 2) / total;
    int step = std::clamp(score - 4, 0, static_cast<int>(gradeSteps.size()) - 1);
    std::string text = msg(gradeSteps[step]);
    if (static_cast<int>(text.size()) > width) {
        std::size_t blank = text.find(' ');
        if (blank != std::string::npos) text.resize(blank);
    }
    return text;
}

int showResults() {
    if (quiz.list.count == 0) return 0;
    Tally tally = countAnswers();

    clearFullScreen();
    putText(msg(resultsHeading));
    const int blockTop = 3;
    int total = 0;
    std::array<int, 2> columnFree{blockTop, blockTop};  // first free row of each 40-column block
    int lowestFree = blockTop;
    for (int k = 0; k < quiz.selected.count && k < partCount; ++k) {
        int part = quiz.selected.parts[k];
        // Two blocks side by side; a third goes below the shorter of them, after an empty row.
        int column = k < 2 ? k : (columnFree[1] < columnFree[0] ? 1 : 0);
        int top = k < 2 ? blockTop : columnFree[column] + 1;
        int free = top;
        total += writePartBlock(part, 40 * column + 1, top, tally, free);
        columnFree[column] = free;
        lowestFree = std::max(lowestFree, free);
    }

    setWindow(1, 1, screenColumns, screenRows);
    gotoXY(1, std::min(lowestFree, screenRows));
    printFormatted("%s %d %s %d%s\r\n", msg(answeredWord), total, msg(correctOfWord),
                   quiz.list.count, msg(countSuffix));
    const char* label = msg(overallLabel);
    printFormatted("\r\n%s", label);
    printFormatted(" %s\r\n",
                   gradeText(79 - static_cast<int>(std::strlen(label)), total, quiz.list.count).c_str());
    if (tally.wrongInPart0 > knockOutLimit) printFormatted("%s\r\n", msg(knockOutLine));
    waitForEnter();
    return quiz.list.count - total;
}
