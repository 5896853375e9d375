// SPDX-License-Identifier: MIT
// Reading an exam back from a statement reference file: part lines that must name the loaded
// bank's parts, references that must exist in them, and a language switch when the file was
// written for the other language.
#include "quiz/reference_reader.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "bank/bank.h"
#include "bank/data_file.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/screen_record.h"
#include "quiz/quiz_list.h"
#include "text/reference_texts.h"
#include "ui/key_choice.h"
#include "ui/key_hint.h"
#include "ui/prompts.h"
#include "ui/screen.h"

namespace {

constexpr int firstLineLimit = 40;
constexpr int lineLimit = 30;

// One pass over the file: the name, and the forward-only search position in bank order.
struct ReaderPass {
    char name[66] = {};  // as the screens show it
    std::string path;    // as typed, for the search on the disk
    int searchPosition = 0;
    int currentPart = -1;
    bool waited = false;  // a failure's message already waited for Enter
    Language language = LanguageFinnish;  // of the screen and the bank while the pass reads
    DataFileState file;   // the reference file, closed at the latest when the pass ends
};

// Fails the read: the file is closed and, unless told otherwise, the exam is no longer official.
int fail(QuizState& quiz, DataFileState& file, bool keepOfficial = false) {
    closeDataFile(file);
    if (!keepOfficial) quiz.officialExam = false;
    return -1;
}

// The language whose data file name begins the line, or -1.
Language languageOfFirstWord(const char* line) {
    const char* blank = std::strchr(line, ' ');
    if (!blank) return LanguageUnsettled;
    std::size_t length = static_cast<std::size_t>(blank - line);
    for (Language language : {LanguageFinnish, LanguageSwedish})
        for (int p = 0; p < partCount; ++p) {
            const char* file = partFileName(p, language);
            if (std::strlen(file) == length && std::strncmp(line, file, length) == 0)
                return language;
        }
    return LanguageUnsettled;
}

// The part whose data file name (in the current language) and identification both match the
// line; -1 after the message that the statements come from another bank.
int checkPartHeader(Language language, StatementBank& bank, const char* line) {
    const char* blank = std::strchr(line, ' ');
    if (blank && blank[1] != '\0') {
        std::size_t length = static_cast<std::size_t>(blank - line);
        for (int p = 0; p < partCount; ++p) {
            const char* file = partFileName(p, language);
            if (std::strlen(file) == length && std::strncmp(line, file, length) == 0 &&
                std::strcmp(blank + 1, bank.parts[p].identification) == 0)
                return p;
        }
    }
    setColours(LightMagenta, -1);
    printFormatted("%s!\r\n", msg(otherDatabank, language));
    setColours(LightGrey, -1);
    pauseMs(3000);
    return -1;
}

bool isReference(const char* line) {
    if (std::strlen(line) != 5) return false;
    for (int i = 0; i < 5; ++i)
        if (line[i] < '0' || line[i] > '9') return false;
    return true;
}

// The statement of the current part with the group and statement numbers, searched from the
// pass's position, which only moves forward to the current part's statements; -1 when none.
int findReference(StatementBank& bank, ReaderPass& pass, int group, int number) {
    while (pass.searchPosition < bank.statementCount &&
           bank.statements[pass.searchPosition].part != pass.currentPart)
        ++pass.searchPosition;
    for (int i = pass.searchPosition; i < bank.statementCount; ++i) {
        const Statement& s = bank.statements[i];
        if (s.part == pass.currentPart && s.number == number &&
            groupOf(bank, s).number == group)
            return i;
    }
    return -1;
}

void reportFaultyFile(const ReaderPass& pass) {
    printFormatted("%s%s %s\r\n", msg(statementFileWord, pass.language), pass.name,
                   msg(statementFileFaulty, pass.language));
}

// A file that ends before its second line: an official exam says why it cannot start (a drawn
// exam's own message follows otherwise).
int failShortFile(QuizState& quiz, ReaderPass& pass) {
    if (quiz.officialExam) {
        setColours(LightMagenta, -1);
        reportFaultyFile(pass);
        setColours(LightGrey, -1);
    }
    return fail(quiz, pass.file);
}

// The references and part lines after line 2, to the end of the data.
int readBody(QuizState& quiz, StatementBank& bank, ReaderPass& pass) {
    const Language language = pass.language;
    char line[lineLimit + 1];
    while (readLine(pass.file, line, lineLimit) >= 0) {
        if (line[0] == '\0') continue;
        if (!isReference(line)) {
            if (quiz.selected.count == partCount) {
                // The selected parts hold every part at most: a further part line is a fault.
                reportFaultyFile(pass);
                return fail(quiz, pass.file);
            }
            int part = checkPartHeader(language, bank, line);
            if (part < 0) return fail(quiz, pass.file);
            pass.currentPart = part;
            quiz.selected.parts[quiz.selected.count++] = part;
            continue;
        }
        int group = (line[0] - '0') * 10 + (line[1] - '0');
        int number = (line[2] - '0') * 100 + (line[3] - '0') * 10 + (line[4] - '0');
        int found = findReference(bank, pass, group, number);
        if (found < 0) {
            closeDataFile(pass.file);
            setColours(LightMagenta, -1);
            printFormatted("%s ", msg(statementWordReference, language));
            printFormatted("%s %s", bank.parts[pass.currentPart].identification,
                           referenceNumber(group, number).text);
            printFormatted(" %s\r\n", msg(referenceNotInBank, language));
            setColours(LightGrey, -1);
            waitForEnter(language);
            pass.waited = true;
            return fail(quiz, pass.file, true);
        }
        if (quiz.list.count >= maxStatements) {
            closeDataFile(pass.file);
            setColours(LightMagenta, -1);
            reportFaultyFile(pass);
            setColours(LightGrey, -1);
            quiz.officialExam = false;
            waitForEnter(language);
            pass.waited = true;
            return -1;
        }
        const Statement& s = bank.statements[found];
        quiz.list.entries[quiz.list.count++] = static_cast<std::int16_t>(found);
        ++quiz.selected.listedCounts[s.part][s.groupIndex];
    }
    closeDataFile(pass.file);
    return 0;
}

int waitForDecision(Language language) {
    tellWrittenLines(ScreenNotice);
    showKeyHint(language, HintContinueCancel);
    for (;;) {
        int key = readKey();
        if (key == KeyEnter || key == KeyCtrlEnter) return 0;
        if (key == KeyEsc) return KeyEsc;
        if (key == '<')
            holdScreen();
        else
            beep();
    }
}

}  // namespace

int readReferenceFile(QuizState& quiz, LanguageSettings& languages, LanguageBanks& banks, ReferenceReading& reading) {
    reading = ReferenceReading{};
    bool firstPass = true;
    for (;;) {
        ReaderPass pass;
        pass.language = languages.currentLanguage;
        const Language language = pass.language;
        if (askFileName(language, msg(referenceFileWords, language), msg(referenceFileWordsTail, language),
                        pass.name, false, pass.path) == Destination::Cancelled)
            return screenCancelled;
        const YesNo official = askYesNo(language, msg(officialExamQuestion, language));
        if (official == YesNo::Cancel) return screenCancelled;
        quiz.officialExam = official == YesNo::Yes;
        reading.declaredOfficial = quiz.officialExam;

        if (openDataFile(language, pass.file, banks.settings, pass.name, quiz.officialExam, pass.path) < 0) {
            printFormatted("%s '%s' %s\r\n", msg(referenceFileWord, language), pass.name,
                           msg(referenceFileMissing, language));
            quiz.officialExam = false;
            waitForEnter(language);
            reading.waited = true;
            return -1;
        }
        // An official exam's file that is not sealed is refused, and the exam does not start;
        // the program goes on.
        if (quiz.officialExam) refuseNotOfficial(pass.file);
        reading.fileName = pass.name;
        reading.filePath = hostPath(pass.file.path);
        if (firstPass) printFormatted("%s %s\r\n", msg(statementFileWord, language), pass.name);

        char line[firstLineLimit + 1];
        if (readLine(pass.file, line, firstLineLimit) < 0) return failShortFile(quiz, pass);
        std::snprintf(quiz.particulars.identification, sizeof quiz.particulars.identification, "%s",
                      line);
        printFormatted("%s %s\r\n", msg(referenceExamWord, language), quiz.particulars.identification);

        if (readLine(pass.file, line, lineLimit) < 0) return failShortFile(quiz, pass);
        const Language fileLanguage = languageOfFirstWord(line);
        if (!isSettled(fileLanguage)) {
            reportFaultyFile(pass);
            return fail(quiz, pass.file);
        }
        if (fileLanguage != language) {
            // Written for the other language: switch to it, its bank loaded unless it is held
            // already, and ask again.
            closeDataFile(pass.file);
            settleLanguage(languages, fileLanguage);
            tellScreenLanguage(fileLanguage);
            holdLanguageBank(banks, fileLanguage, fileLanguage);
            // The file name is asked again on a clean screen, not over the load summary.
            setWindow(1, 1, screenColumns, screenRows - 1);
            clearWindow();
            firstPass = false;
            continue;
        }

        StatementBank& bank = banks.of(languages.currentLanguage);
        int part = checkPartHeader(language, bank, line);
        if (part < 0) return fail(quiz, pass.file);
        pass.currentPart = part;
        quiz.selected.parts[0] = part;
        quiz.selected.count = 1;
        quiz.list.count = 0;
        for (auto& counts : quiz.selected.listedCounts) counts.fill(0);

        int body = readBody(quiz, bank, pass);
        reading.waited = pass.waited;
        if (body == 0 && pass.file.failedCheck && quiz.officialExam) {
            quiz.list.count = 0;  // nothing of a refused file is kept
            return fail(quiz, pass.file);
        }
        if (body < 0) return body;
        printFormatted("%s %d %s!\r\n", msg(referencesAccepted, language), quiz.list.count,
                       msg(examStatementsWord, language));
        return waitForDecision(language);
    }
}
