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
void insertSorted(QuizState& quiz, StatementBank& bank, int index) {
    QuizList& list = quiz.list;
    const Statement& s = bank.statements[index];
    int at = list.count;
    while (at > 0 && !ordersBefore(bank.statements[list.entries[at - 1]], s)) --at;
    for (int i = list.count; i > at; --i) list.entries[i] = list.entries[i - 1];
    list.entries[at] = static_cast<std::int16_t>(index);
    ++list.count;
}

void countInGroup(QuizState& quiz, const Statement& s) { ++quiz.selected.listedCounts[s.part][s.groupIndex]; }

bool listed(const QuizState& quiz, int index) {
    for (int i = 0; i < quiz.list.count; ++i)
        if (quiz.list.entries[i] == index) return true;
    return false;
}

void appendWholePart(QuizState& quiz, StatementBank& bank, int part) {
    for (int i = 0; i < bank.statementCount && quiz.list.count < maxStatements; ++i) {
        if (bank.statements[i].part != part) continue;
        quiz.list.entries[quiz.list.count++] = static_cast<std::int16_t>(i);
       countInGroup(quiz, bank.statements[i]);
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
void drawForBrowsing(QuizState& quiz, StatementBank& bank, int part) {
    int inPart = statementsOfPart(bank, part);
    if (inPart < browseShare) {
        for (int i = 0; i < bank.statementCount; ++i) {
            if (bank.statements[i].part != part) continue;
           insertSorted(quiz, bank, i);
           countInGroup(quiz, bank.statements[i]);
        }
        return;
    }
    int target = quiz.list.count + browseShare;
    while (quiz.list.count < target) {
        int index;
        do {
            index = randomIndexBelow(bank.statementCount);
        } while (bank.statements[index].part != part);
       if (listed(quiz, index)) continue;
       countInGroup(quiz, bank.statements[index]);
        insertSorted(quiz, bank, index);
    }
}

}  // namespace

int composeQuiz(QuizState& quiz, ExamJournal& journal, LanguageSettings& languages, LanguageBanks& banks, bool allParts, QuizMode mode) {
    quiz.mode = mode;
    const Language language = languages.currentLanguage;
    if (mode == QuizDrawnExam || mode == QuizFromFile) {
       if (composeExam(quiz, journal, languages, banks, allParts, mode) == screenCancelled) return screenCancelled;
    } else {
       StatementBank& bank = banks.of(languages.currentLanguage);
        if (chooseParts(quiz, language, bank, allParts) == 0) return screenCancelled;
        quiz.list.count = 0;
        for (int k = 0; k < quiz.selected.count; ++k) {
            int part = quiz.selected.parts[k];
            quiz.selected.listedCounts[part].fill(0);
            if (mode == QuizRandomBrowse)
               drawForBrowsing(quiz, bank, part);
            else
               appendWholePart(quiz, bank, part);
        }
    }
   // A file of the other language has made its bank the screen's.
    paginateQuiz(quiz, languages.currentLanguage, banks.of(languages.currentLanguage));  // the reference file's language, if it switched
    return 0;
}

int composeExam(QuizState& quiz, ExamJournal& journal, LanguageSettings& languages, LanguageBanks& banks, bool allParts, QuizMode mode) {
    quiz.officialExam = false;
    quiz.particulars.place[0] = '\0';
    quiz.particulars.supervisor[0] = '\0';
    quiz.particulars.examinee[0] = '\0';
    if (mode == QuizFromFile) {
        ReferenceReading reading;
       const int read = readReferenceFile(quiz, languages, banks, reading);
        // The journal of an official exam names the file the exam was read from.
        if (!reading.filePath.empty()) rememberReferenceFile(journal, reading.fileName, reading.filePath);
        if (read == screenCancelled) return screenCancelled;
        if (read == 0) return 0;
        if (quiz.officialExam) return screenCancelled;
        const Language language = languages.currentLanguage;
        if (reading.declaredOfficial) {
            // An official exam never becomes a drawn one: back, once its message has been read.
            if (!reading.waited) waitForEnter(language);
            return screenCancelled;
        }
        setColours(LightMagenta, -1);
        printFormatted("%s\r\n", msg(drawingExamInstead, language));
        setColours(LightGrey, -1);
        waitForEnter(language);
        quiz.mode = QuizDrawnExam;  // what the exam now is, for the browser and the series
    }
   return drawExam(quiz, languages.currentLanguage, banks.of(languages.currentLanguage), allParts) ? 0 : screenCancelled;
}

// Dividing the quiz list into pages of one group each, at most 21 rows of cards (rows 3-23).
namespace {
constexpr int pageRows = 21;
constexpr int emptyListPauseMs = 5000;
}  // namespace

void paginateQuiz(QuizState& quiz, Language language, StatementBank& bank) {
    QuizList& list = quiz.list;
    if (list.count == 0) {
        printFormatted("%s\r\n", msg(noStatementsFound, language));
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

bool drawnSince(const QuizState& quiz, int listStart, int index) {
    for (int i = listStart; i < quiz.list.count; ++i)
        if (quiz.list.entries[i] == index) return true;
    return false;
}

void drawPart(QuizState& quiz, StatementBank& bank, int part) {
    const BankPart& p = bank.parts[part];
    quiz.selected.listedCounts[part].fill(0);
    int groupStart = firstStatementOf(bank, part);
    const ExamRule rule = bankExamRule(bank);
    for (int g = 0; g < p.groupCount && g < maxGroups; ++g) {
        int size = p.groups[g].statementCount;
        int share = std::min(rule.quotas[part][g], size);
        quiz.selected.listedCounts[part][g] = share;
        int listStart = quiz.list.count;
        while (quiz.list.count - listStart < share && quiz.list.count < maxStatements) {
            int index = groupStart + randomIndexBelow(size);
           if (drawnSince(quiz, listStart, index)) continue;
            quiz.list.entries[quiz.list.count++] = static_cast<std::int16_t>(index);
        }
        groupStart += size;
    }
}

}  // namespace

bool drawExam(QuizState& quiz, Language language, StatementBank& bank, bool allParts) {
    if (chooseParts(quiz, language, bank, allParts) == 0) return false;
    quiz.list.count = 0;
    for (int k = 0; k < quiz.selected.count; ++k) drawPart(quiz, bank, quiz.selected.parts[k]);
    return true;
}

// The particulars of an exam read from a file: place, supervisor and examinee, each confirmed.
namespace {

constexpr int particularCapacity = 40;

// Asks one text at the cursor until confirmed; false when cancelled.
bool askParticular(Language language, const MessagePair& label, char (&into)[41]) {
    int x = whereX();
    int y = whereY();
    for (;;) {
        gotoXY(x, y);
        printFormatted("%s: ", msg(label, language));
        tellTextPrompt(msg(label, language));
        clearToEndOfLine();
        LineBuffer buffer;
        buffer.bytes[0] = particularCapacity;
        const char* text = editLine(buffer);
        if (isEscapeLine(text)) return false;
        // The value stands with its check, so it is read before it is confirmed.
        addScreenLine(beginScreen(ScreenYesNo), std::string(msg(label, language)) + ": " + text);
        const YesNo answer = askYesNo(language, msg(particularOkQuestion, language));
        if (answer == YesNo::Cancel) return false;
        if (answer == YesNo::Yes) {
            std::snprintf(into, sizeof into, "%s", text);
            return true;
        }
    }
}

}  // namespace

int askExamParticulars(QuizState& quiz, Language language) {
    ExamParticulars& p = quiz.particulars;
    if (askParticular(language, placeLabel, p.place) &&
        askParticular(language, supervisorLabel, p.supervisor) &&
        askParticular(language, examineeLabel, p.examinee))
        return 0;
    p.place[0] = p.supervisor[0] = p.examinee[0] = '\0';
    return screenCancelled;
}
