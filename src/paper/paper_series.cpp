// SPDX-License-Identifier: MIT
// The examiner's paper exam series: the dialogue that composes the exam and produces its
// documents, in normal mode (menu choice K) and hidden mode (the official answers taken).
#include "paper/paper_series.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "bank/bank.h"
#include "paper/document_writer.h"
#include "history/history_keeping.h"
#include "paper/record_files.h"
#include "platform/console.h"
#include "platform/output.h"
#include "text/cp437.h"
#include "quiz/compose.h"
#include "quiz/quiz.h"
#include "quiz/quiz_list.h"
#include "text/paper_texts.h"
#include "text/reference_texts.h"
#include "ui/key_choice.h"
#include "ui/key_hint.h"
#include "ui/prompts.h"
#include "ui/screen.h"

namespace {

constexpr int identificationLength = 40;

enum SourceChoice { SourceDraw = 0, SourceFile = 1, SourceMark = 2, SourceEscape = 3 };

// Scrolls the window up a row at a time until the cursor row is at most maxRow; the cursor ends
// in column 1 of that row, which is returned.
int scrollUntilRow(int maxRow) {
    int y = whereY();
    while (y > maxRow) {
        gotoXY(1, 1);
        deleteLine();
        --y;
    }
    gotoXY(1, y);
    return y;
}

// The row of a question with hint rows below it: the cursor row, scrolled up only when the
// hints would not fit in the window.
int questionRow(int hintRows) {
    return scrollUntilRow(windowHeight() - hintRows);
}

void writeHint(int row, const char* text) {
    gotoXY(1, row);
    setColours(LightRed, -1);
    putText(text);
    clearToEndOfLine();
    setColours(LightGrey, -1);
}

void clearRow(int row) {
    gotoXY(1, row);
    clearToEndOfLine();
}

void reportInMagenta(Language language, const MessagePair& text) {
    setColours(LightMagenta, -1);
    printFormatted("%s\r\n", msg(text, language));
    setColours(LightGrey, -1);
}

// Why the output could not be opened, in light magenta on its own row: the name as the screen
// shows it for a disk file, the device or command for the printer and the ports.
void reportOpenProblem(Language language, const Output& out, const char* shownName) {
    std::string detail;
    std::size_t bad = 0;
    if (deviceIndex(shownName) < 0 || !utf8ToCp437(out.problemDetail, detail, bad) || detail.empty())
        detail = shownName;
    const int problem = out.problem > OutputProblemNone && out.problem <= OutputProblemOther
                            ? out.problem
                            : OutputProblemOther;
    setColours(LightMagenta, -1);
    printFormatted(msg(outputProblemTexts[problem], language), detail.c_str());
    clearToEndOfLine();
    putText("\r\n");
    setColours(LightGrey, -1);
}

int askSource(Language language, bool hidden) {
    if (hidden) return SourceDraw;
    int y = scrollUntilRow(22);
    writeHint(y + 1, msg(seriesSourceHint, language));
    gotoXY(1, y);
    int choice = chooseKey(msg(seriesSourceQuestion, language), msg(seriesSourceKeys, language));
    clearRow(y + 1);
    return choice;
}

// A yes/no question with one hint row below it; true for yes.
bool askWithHint(Language language, const MessagePair& question, const MessagePair& hint) {
    int y = questionRow(1);
    writeHint(y + 1, msg(hint, language));
    gotoXY(1, y);
    return askYesNo(language, msg(question, language)) == YesNo::Yes;
}

void clearParticulars(QuizState& quiz) {
    quiz.particulars.place[0] = '\0';
    quiz.particulars.supervisor[0] = '\0';
    quiz.particulars.examinee[0] = '\0';
}

// A freshly composed paper shows empty boxes, whatever an earlier quiz left in the statements.
void clearAnswers(StatementBank& bank) {
    for (int i = 0; i < bank.statementCount; ++i) {
        bank.statements[i].answer = '?';
        bank.statements[i].asked = bank.statements[i].refused = false;
    }
}

bool askTemplate(Language language, bool hidden, bool withHint) {
    if (hidden && withHint) return true;
    if (withHint) return askWithHint(language, templateQuestion, templateHint);
    return askYesNo(language, msg(templateQuestion, language)) == YesNo::Yes;
}

bool askCopy(Language language) {
    int y = questionRow(2);
    writeHint(y + 1, msg(copyHint[0], language));
    writeHint(y + 2, msg(copyHint[1], language));
    gotoXY(1, y);
    bool yes = askYesNo(language, msg(copyQuestion, language)) == YesNo::Yes;
    clearRow(y + 1);
    clearRow(y + 2);
    gotoXY(1, y + 1);
    return yes;
}

// The documents of one language: the exam paper, the reference file when still open, the
// template. -1 when the hidden mode's printer cannot be opened.
int writeDocuments(const QuizState& quiz, StatementBank& bank, PaperSeriesState& series, Language language, Language documentLanguage, bool hidden,
                   bool firstPass) {
    if (writePaperDocument(quiz, bank, series, language, documentLanguage, hidden, DocumentExamPaper, documentPrefix) < 0)
        return -1;
    if (!series.referencesSettled) offerReferenceFile(quiz, bank, series, language, documentLanguage, hidden);
    if (firstPass) showKeyHint(language, HintNone);
    if (askTemplate(language, hidden, firstPass) &&
        writePaperDocument(quiz, bank, series, language, documentLanguage, hidden, DocumentTemplate, documentPrefix) < 0)
        return -1;
    return 0;
}

ListedReference referenceOf(StatementBank& bank, const Statement& s) {
    return {s.part, bank.parts[s.part].groups[s.groupIndex].number, s.number};
}

void rememberListedReferences(const QuizState& quiz, StatementBank& bank, PaperSeriesState& series) {
    for (int i = 0; i < quiz.list.count; ++i)
        series.listedReferences[i] = referenceOf(bank, bank.statements[quiz.list.entries[i]]);
}

bool bankHoldsListedReferences(const QuizState& quiz, StatementBank& bank, const PaperSeriesState& series) {
    for (int i = 0; i < quiz.list.count; ++i) {
        int index = quiz.list.entries[i];
        if (index < 0 || index >= bank.statementCount) return false;
        ListedReference now = referenceOf(bank, bank.statements[index]);
        const ListedReference& was = series.listedReferences[i];
        if (now.part != was.part || now.group != was.group || now.number != was.number)
            return false;
    }
    return true;
}

// The copy in the other language, from that language's bank: loaded at its first need and kept
// from then on, so the screen's own bank and its list stay as they are for the menu and the
// next paper.
int producePaperSeriesInLanguages(QuizState& quiz, LanguageBanks& banks, PaperSeriesState& series, const LanguageSettings& languages, bool hidden) {
    StatementBank& bank = banks.of(languages.currentLanguage);
    const Language language = languages.currentLanguage;
    if (writeDocuments(quiz, bank, series, language, languages.outputLanguage, hidden, true) < 0) return -1;
    if (!askCopy(language)) return 0;

    rememberListedReferences(quiz, bank, series);
    const Language other = otherLanguage(language);
    if (!holdLanguageBank(banks, other, language)) return -1;
    StatementBank& otherBank = banks.of(other);
    clearWindow();  // after a load the bar keeps the load screen's hint
    // Empty boxes, as a bank freshly loaded has them, whatever an earlier quiz left there.
    clearAnswers(otherBank);
    if (!bankHoldsListedReferences(quiz, otherBank, series)) {
        // The other language's files do not hold these statements: no copy is printed.
        setColours(LightMagenta, -1);
        printFormatted("%s!\r\n", msg(otherDatabank, language));
        setColours(LightGrey, -1);
        waitForEnter(language);
        return 0;
    }
    return writeDocuments(quiz, otherBank, series, language, other, hidden, false);
}

}  // namespace

const char* askExamIdentification(QuizState& quiz, PaperSeriesState& series, Language language) {
    LineBuffer& buffer = series.identificationLine;
    int y = scrollUntilRow(19);
    for (int i = 0; i < 4; ++i) writeHint(y + 1 + i, msg(identificationHint[i], language));
    gotoXY(1, y);
    printFormatted("%s: ", msg(identificationLabel, language));
    tellTextPrompt(msg(identificationLabel, language));
    buffer.bytes[0] = identificationLength;
    // The identification is line 1 of the reference file, whose reader ends a line at a form feed
    // and the data at the end marker: neither may stand in it.
    const char* text = editLine(buffer, "\x0C\x1A");
    for (int i = 1; i <= 4; ++i) clearRow(y + i);
    gotoXY(1, y + 2);
    if (!isEscapeLine(text))
        std::snprintf(quiz.particulars.identification, sizeof quiz.particulars.identification, "%s",
                      text);
    return text;
}

int keepMarkedStatements(QuizState& quiz, StatementBank& bank) {
    QuizList& list = quiz.list;
    int kept = 0;
    for (int i = 0; i < list.count; ++i)
        if (bank.statements[list.entries[i]].answer == 'X') list.entries[kept++] = list.entries[i];
    list.count = kept;
    return kept;
}

void runPaperExamSeries(QuizState& quiz, ExamJournal& journal, LanguageBanks& banks, PaperSeriesState& series, LanguageSettings& languages, bool hidden) {
    for (;;) {
        const Language language = languages.currentLanguage;
        int source = askSource(language, hidden);
        if (source == SourceEscape) return;
        series.referencesSettled = false;
        if (source != SourceFile && isEscapeLine(askExamIdentification(quiz, series, language))) {
            if (hidden) return;  // the hidden mode has no other question to go back to
            continue;
        }
        clearParticulars(quiz);
        if (source == SourceMark) {
            // The examiner's marking is no candidate's answer: a history that keeps nothing.
            HistoryKeeping notKept;
            if (runQuiz(quiz, journal, languages, banks, notKept, QuizMarking) != KeyF10 ||
                keepMarkedStatements(quiz, banks.of(languages.currentLanguage)) == 0)
                return;
            break;
        }
        if (composeQuiz(quiz, journal, languages, banks, hidden, source == SourceDraw ? QuizDrawnExam : QuizFromFile) ==
            screenCancelled)
            continue;
        if (source == SourceFile && quiz.mode == QuizDrawnExam) {
            // The file failed and an exam was drawn instead: it is a drawn series, with an
            // identification of its own rather than the one read from the file.
            if (isEscapeLine(askExamIdentification(quiz, series, languages.currentLanguage))) continue;
        } else if (source == SourceFile) {
            series.referencesSettled = true;
        }
        break;
    }
    producePaperSeries(quiz, banks, series, languages, hidden);
}

int producePaperSeries(QuizState& quiz, LanguageBanks& banks, PaperSeriesState& series, const LanguageSettings& languages, bool hidden) {
    clearAnswers(banks.of(languages.currentLanguage));
    return producePaperSeriesInLanguages(quiz, banks, series, languages, hidden);
}

int writePaperDocument(const QuizState& quiz, StatementBank& bank, PaperSeriesState& series, Language language, Language documentLanguage, bool hidden,
                       int kind, const char* prefix) {
    Destination destination;
    while ((destination = chooseOutput(series, language, hidden, kind)) == Destination::Unavailable) {
        if (hidden) {
            // The hidden mode has no other destination to offer: say so instead of retrying.
            reportInMagenta(language, printerUnavailable);
            waitForEnter(language);
            return -1;
        }
    }
    if (destination == Destination::Cancelled) return 0;
    printFormatted("\r\n%s %s %s", msg(writingWord, language), msg(documentWord[kind], language),
                   msg(destinationWord[static_cast<std::size_t>(destination)], language));
    if (destination == Destination::File || destination == Destination::Port)
        printFormatted(" %s", series.outputName);
    printFormatted("\r\n");
    if (!writeExamDocument(quiz, documentLanguage, bank, hidden, series.paperOutput, kind, prefix))
        reportInMagenta(language, documentIncomplete);
    return 0;
}

Destination chooseOutput(PaperSeriesState& series, Language language, bool hidden, int kind) {
    static_assert(destinationWord.size() == destinationPlaceCount, "a word for every place");
    series.outputName[0] = '\0';
    Destination result = Destination::Unavailable;
    while (series.outputName[0] == '\0') {
        int key = 0;
        if (!hidden) {
            int y = questionRow(1);
            writeHint(y + 1, msg(printerOrFileHint, language));
            gotoXY(1, y);
            key = chooseKey(msg(printerOrFileQuestion, language), msg(printerOrFileKeys, language));
            constexpr int escapeChoice = 3;  // the place of Esc among the keys
            if (key == escapeChoice) return Destination::Cancelled;
        }
        if (key == 0) {
            std::snprintf(series.outputName, sizeof series.outputName, "prn");
            result = openOutput(series.paperOutput, "PRN") ? Destination::Printer : Destination::Unavailable;
            if (result == Destination::Unavailable) reportOpenProblem(language, series.paperOutput, "PRN");
        } else {
            gotoXY(1, whereY());
            result = openNamedOutput(series, language, msg(documentFileLabel[kind], language),
                                     msg(documentFileLabelTail, language));
        }
    }
    return result;
}

Destination openNamedOutput(PaperSeriesState& series, Language language, const char* label,
                            const char* labelTail) {
    const Destination target =
        askFileName(language, label, labelTail, series.outputName, true, series.outputPath);
    if (target == Destination::Cancelled) return Destination::Unavailable;
    if (!openOutput(series.paperOutput, series.outputPath)) {
        reportOpenProblem(language, series.paperOutput, series.outputName);
        return Destination::Unavailable;
    }
    return target;
}

void offerReferenceFile(const QuizState& quiz, StatementBank& bank, PaperSeriesState& series, Language language, Language documentLanguage, bool hidden) {
    showKeyHint(language, HintNone);
    if (hidden) {
        series.referencesSettled = true;
        return;
    }
    int y = questionRow(1);
    writeHint(y + 1, msg(saveReferencesHint, language));
    gotoXY(1, y);
    bool yes = askYesNo(language, msg(saveReferencesQuestion, language)) == YesNo::Yes;
    clearRow(y + 1);
    if (!yes || openNamedOutput(series, language, msg(referenceFileLabel, language), "") ==
                    Destination::Unavailable) {
        series.referencesSettled = true;
        return;
    }
    if (!writeReferenceFile(quiz, documentLanguage, bank, series.paperOutput))
        reportInMagenta(language, referenceFileIncomplete);
}
