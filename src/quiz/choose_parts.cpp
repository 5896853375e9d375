// SPDX-License-Identifier: MIT
// Asking which parts of the module the quiz goes through.
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "bank/bank.h"
#include "platform/console.h"
#include "platform/screen_record.h"
#include "quiz/compose.h"
#include "quiz/quiz_list.h"
#include "text/quiz_texts.h"
#include "ui/prompts.h"
#include "ui/screen.h"

namespace {

constexpr int partLineCapacity = 80;

void selectPart(QuizState& quiz, int part) {
    SelectedParts& selected = quiz.selected;
    selected.parts[selected.count++] = part;
}

bool isSelected(const QuizState& quiz, int part) {
    for (int i = 0; i < quiz.selected.count; ++i)
        if (quiz.selected.parts[i] == part) return true;
    return false;
}

bool isListedDigit(char c, int listedCount) { return c >= '1' && c <= '0' + listedCount; }

// A run of digits written together that are each a listed part's number ("123", "31") names
// those parts one by one, as if blanks stood between them.
bool splitsIntoParts(const char* run, std::size_t length, int listedCount) {
    if (length < 2) return false;
    for (std::size_t i = 0; i < length; ++i)
        if (!isListedDigit(run[i], listedCount)) return false;
    return true;
}

void selectNumber(QuizState& quiz, long n, const int* listed, int listedCount) {
    if (n >= 1 && n <= listedCount && !isSelected(quiz, listed[n - 1]))
        selectPart(quiz, listed[n - 1]);
    else
        beep();
}

// Every run of digits is a number, or a row of part numbers written together; a number that
// names no listed part, or one already chosen, only beeps. False when the line names no part
// at all although something was typed: the caller says how to write it.
bool selectFromLine(QuizState& quiz, const char* line, const int* listed, int listedCount) {
    bool typed = false;
    for (const char* c = line; *c;) {
        if (*c != ' ') typed = true;
        if (*c < '0' || *c > '9') {
            ++c;
            continue;
        }
        const char* run = c;
        while (*c >= '0' && *c <= '9') ++c;
        const std::size_t length = static_cast<std::size_t>(c - run);
        if (splitsIntoParts(run, length, listedCount)) {
            for (std::size_t i = 0; i < length; ++i) selectNumber(quiz, run[i] - '0', listed, listedCount);
            continue;
        }
        long n = 0;
        for (std::size_t i = 0; i < length; ++i)
            if (n < 1000) n = n * 10 + (run[i] - '0');  // a long run is out of range all the same
        selectNumber(quiz, n, listed, listedCount);
    }
    return quiz.selected.count > 0 || !typed;
}

// The part choice's meaning: the parts by their numbers, the request and the help once shown.
void tellPartChoice(Language language, const int* listed, int listedCount, bool helpShown) {
    ScreenRecord& record = beginScreen(ScreenPartChoice);
    record.heading = msg(moduleConsistsOf, language);
    record.question = msg(chosenPartsLabel, language);
    for (int i = 0; i < listedCount; ++i)
        addScreenChoice(record, '1' + i, partTitle(listed[i], settledLanguage(language)));
    addScreenLine(record, msg(choosePartsRequest, language));
    addScreenLine(record, msg(choosePartsExaminerHint, language));
    if (helpShown) {
        char help[160];
        std::snprintf(help, sizeof help, msg(partsLineHelp, language), listedCount);
        addScreenLine(record, help);
    }
}

}  // namespace

int chooseParts(QuizState& quiz, Language language, StatementBank& bank, bool allParts) {
    quiz.selected.count = 0;
    if (allParts) {
        for (int part = 0; part < partCount; ++part) selectPart(quiz, part);
        return partCount;
    }
    clearWindow();
    printFormatted("%s\r\n\n", msg(moduleConsistsOf, language));
    setColours(Yellow, -1);
    int listed[partCount];
    int listedCount = 0;
    for (int part = 0; part < partCount; ++part) {
        if (bank.parts[part].fileLength == -1) continue;
        listed[listedCount++] = part;
        printFormatted("   %2d. %s\r\n", listedCount,
                       partTitle(part, settledLanguage(language)));
    }
    if (listedCount <= 1) {
        if (listedCount == 1) selectPart(quiz, listed[0]);
        setColours(LightGrey, -1);
        return listedCount;
    }
    setColours(LightGrey, -1);
    printFormatted("\n%s\r\n", msg(choosePartsRequest, language));
    setColours(LightRed, -1);
    printFormatted("%s\r\n", msg(choosePartsExaminerHint, language));
    setColours(LightGrey, -1);
    const int promptRow = whereY();
    bool helpShown = false;
    for (;;) {
        tellPartChoice(language, listed, listedCount, helpShown);
        setColours(LightGrey, -1);
        printFormatted("%s: ", msg(chosenPartsLabel, language));
        setColours(Yellow, -1);
        LineBuffer buffer;
        buffer.bytes[0] = partLineCapacity;
        const char* line = editLine(buffer);
        putText("\r\n");
        setColours(LightGrey, -1);
        if (isEscapeLine(line)) return 0;
        if (selectFromLine(quiz, line, listed, listedCount)) break;
        // Nothing readable: how to write it, below the line, and the question again.
        setColours(LightMagenta, -1);
        printFormatted(msg(partsLineHelp, language), listedCount);
        helpShown = true;
        clearToEndOfLine();
        setColours(LightGrey, -1);
        gotoXY(1, promptRow);
        clearToEndOfLine();
    }
    // The help line, if one stood, goes once the parts are chosen.
    const int after = whereY();
    gotoXY(1, promptRow + 1);
    clearToEndOfLine();
    gotoXY(1, after);
    return quiz.selected.count;
}
