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
#include "text/program_state.h"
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

void reportInMagenta(const MessagePair& text) {
    setColours(LightMagenta, -1);
    printFormatted("%s\r\n", msg(text));
    setColours(LightGrey, -1);
}

// Why the output could not be opened, in light magenta on its own row: the name as the screen
// shows it for a disk file, the device or command for the printer and the ports.
void reportOpenProblem(const Output& out, const char* shownName) {
    std::string detail;
    std::size_t bad = 0;
    if (deviceIndex(shownName) < 0 || !utf8ToCp437(out.problemDetail, detail, bad) || detail.empty())
        detail = shownName;
    const int problem = out.problem > OutputProblemNone && out.problem <= OutputProblemOther
                            ? out.problem
                            : OutputProblemOther;
    setColours(LightMagenta, -1);
    printFormatted(msg(outputProblemTexts[problem]), detail.c_str());
    clearToEndOfLine();
    putText("\r\n");
    setColours(LightGrey, -1);
}

int askSource(bool hidden) {
    if (hidden) return SourceDraw;
    int y = scrollUntilRow(22);
    writeHint(y + 1, msg(seriesSourceHint));
    gotoXY(1, y);
    int choice = chooseKey(msg(seriesSourceQuestion), msg(seriesSourceKeys));
    clearRow(y + 1);
    return choice;
}

// A yes/no question with one hint row below it; true for yes.
bool askWithHint(const MessagePair& question, const MessagePair& hint) {
    int y = questionRow(1);
    writeHint(y + 1, msg(hint));
    gotoXY(1, y);
    return askYesNo(msg(question)) == YesNo::Yes;
}

void clearParticulars() {
    g_quiz.particulars.place[0] = '\0';
    g_quiz.particulars.supervisor[0] = '\0';
    g_quiz.particulars.examinee[0] = '\0';
}

// A freshly composed paper shows empty boxes, whatever an earlier quiz left in the statements.
void clearAnswers() {
    for (int i = 0; i < g_bank.statementCount; ++i) {
        g_bank.statements[i].answer = '?';
        g_bank.statements[i].asked = g_bank.statements[i].refused = false;
    }
}

bool askTemplate(bool hidden, bool withHint) {
    if (hidden && withHint) return true;
    if (withHint) return askWithHint(templateQuestion, templateHint);
    return askYesNo(msg(templateQuestion)) == YesNo::Yes;
}

bool askCopy() {
    int y = questionRow(2);
    writeHint(y + 1, msg(copyHint[0]));
    writeHint(y + 2, msg(copyHint[1]));
    gotoXY(1, y);
    bool yes = askYesNo(msg(copyQuestion)) == YesNo::Yes;
    clearRow(y + 1);
    clearRow(y + 2);
    gotoXY(1, y + 1);
    return yes;
}

// The documents of one language: the exam paper, the reference file when still open, the
// template. -1 when the hidden mode's printer cannot be opened.
int writeDocuments(PaperSeriesState& series, bool hidden, bool firstPass) {
    if (writePaperDocument(series, hidden, DocumentExamPaper, documentPrefix) < 0) return -1;
    if (!series.referencesSettled) offerReferenceFile(series, hidden);
    if (firstPass) showKeyHint(HintNone);
    if (askTemplate(hidden, firstPass) &&
        writePaperDocument(series, hidden, DocumentTemplate, documentPrefix) < 0)
        return -1;
    return 0;
}

ListedReference referenceOf(const Statement& s) {
    return {s.part, g_bank.parts[s.part].groups[s.groupIndex].number, s.number};
}

void rememberListedReferences(PaperSeriesState& series) {
    for (int i = 0; i < g_quiz.list.count; ++i)
        series.listedReferences[i] = referenceOf(g_bank.statements[g_quiz.list.entries[i]]);
}

bool bankHoldsListedReferences(const PaperSeriesState& series) {
    for (int i = 0; i < g_quiz.list.count; ++i) {
        int index = g_quiz.list.entries[i];
        if (index < 0 || index >= g_bank.statementCount) return false;
        ListedReference now = referenceOf(g_bank.statements[index]);
        const ListedReference& was = series.listedReferences[i];
        if (now.part != was.part || now.group != was.group || now.number != was.number)
            return false;
    }
    return true;
}

// The copy in the other language, between its load and the reload of the current language,
// which follows every way out: the menu and the next paper run on the screen's own bank.
int producePaperSeriesInLanguages(PaperSeriesState& series, bool hidden) {
    g_program.outputLanguage = g_program.currentLanguage;
    if (writeDocuments(series, hidden, true) < 0) return -1;
    if (!askCopy()) return 0;

    rememberListedReferences(series);
    const Language other = otherLanguage(g_program.currentLanguage);
    int result = -1;
    if (!loadBank(other, g_bankSettings.lineWidth).abandoned()) {
        clearWindow();  // the bar keeps the load screen's hint
        result = 0;
        if (!bankHoldsListedReferences(series)) {
            // The other language's files do not hold these statements: no copy is printed.
            setColours(LightMagenta, -1);
            printFormatted("%s!\r\n", msg(otherDatabank));
            setColours(LightGrey, -1);
            waitForEnter();
        } else {
            g_program.outputLanguage = other;
            result = writeDocuments(series, hidden, false);
            g_program.outputLanguage = g_program.currentLanguage;
        }
    }
    bool reloaded = !loadBank(g_program.currentLanguage, g_bankSettings.lineWidth).abandoned();
    // An abandoned load, or files changed meanwhile, leave positions that are no longer these
    // statements: the list is not to be read again.
    if (!reloaded || !bankHoldsListedReferences(series)) g_quiz.list.count = 0;
    return reloaded ? result : -1;
}

}  // namespace

const char* askExamIdentification(PaperSeriesState& series) {
    LineBuffer& buffer = series.identificationLine;
    int y = scrollUntilRow(19);
    for (int i = 0; i < 4; ++i) writeHint(y + 1 + i, msg(identificationHint[i]));
    gotoXY(1, y);
    printFormatted("%s: ", msg(identificationLabel));
    tellTextPrompt(msg(identificationLabel));
    buffer.bytes[0] = identificationLength;
    // The identification is line 1 of the reference file, whose reader ends a line at a form feed
    // and the data at the end marker: neither may stand in it.
    const char* text = editLine(buffer, "\x0C\x1A");
    for (int i = 1; i <= 4; ++i) clearRow(y + i);
    gotoXY(1, y + 2);
    if (!isEscapeLine(text))
        std::snprintf(g_quiz.particulars.identification, sizeof g_quiz.particulars.identification, "%s",
                      text);
    return text;
}

int keepMarkedStatements() {
    QuizList& list = g_quiz.list;
    int kept = 0;
    for (int i = 0; i < list.count; ++i)
        if (g_bank.statements[list.entries[i]].answer == 'X') list.entries[kept++] = list.entries[i];
    list.count = kept;
    return kept;
}

void runPaperExamSeries(PaperSeriesState& series, bool hidden) {
    for (;;) {
        int source = askSource(hidden);
        if (source == SourceEscape) return;
        series.referencesSettled = false;
        if (source != SourceFile && isEscapeLine(askExamIdentification(series))) {
            if (hidden) return;  // the hidden mode has no other question to go back to
            continue;
        }
        clearParticulars();
        if (source == SourceMark) {
            // The examiner's marking is no candidate's answer: a history that keeps nothing.
            HistoryKeeping notKept;
            if (runQuiz(notKept, QuizMarking) != KeyF10 || keepMarkedStatements() == 0) return;
            break;
        }
        if (composeQuiz(hidden, source == SourceDraw ? QuizDrawnExam : QuizFromFile) == screenCancelled)
            continue;
        if (source == SourceFile && g_quiz.mode == QuizDrawnExam) {
            // The file failed and an exam was drawn instead: it is a drawn series, with an
            // identification of its own rather than the one read from the file.
            if (isEscapeLine(askExamIdentification(series))) continue;
        } else if (source == SourceFile) {
            series.referencesSettled = true;
        }
        break;
    }
    producePaperSeries(series, hidden);
}

int producePaperSeries(PaperSeriesState& series, bool hidden) {
    clearAnswers();
    int result = producePaperSeriesInLanguages(series, hidden);
    g_program.outputLanguage = g_program.currentLanguage;
    return result;
}

int writePaperDocument(PaperSeriesState& series, bool hidden, int kind, const char* prefix) {
    Destination destination;
    while ((destination = chooseOutput(series, hidden, kind)) == Destination::Unavailable) {
        if (hidden) {
            // The hidden mode has no other destination to offer: say so instead of retrying.
            reportInMagenta(printerUnavailable);
            waitForEnter();
            return -1;
        }
    }
    if (destination == Destination::Cancelled) return 0;
    printFormatted("\r\n%s %s %s", msg(writingWord), msg(documentWord[kind]),
                   msg(destinationWord[static_cast<std::size_t>(destination)]));
    if (destination == Destination::File || destination == Destination::Port)
        printFormatted(" %s", series.outputName);
    printFormatted("\r\n");
    if (!writeExamDocument(hidden, series.paperOutput, kind, prefix))
        reportInMagenta(documentIncomplete);
    return 0;
}

Destination chooseOutput(PaperSeriesState& series, bool hidden, int kind) {
    static_assert(destinationWord.size() == destinationPlaceCount, "a word for every place");
    series.outputName[0] = '\0';
    Destination result = Destination::Unavailable;
    while (series.outputName[0] == '\0') {
        int key = 0;
        if (!hidden) {
            int y = questionRow(1);
            writeHint(y + 1, msg(printerOrFileHint));
            gotoXY(1, y);
            key = chooseKey(msg(printerOrFileQuestion), msg(printerOrFileKeys));
            constexpr int escapeChoice = 3;  // the place of Esc among the keys
            if (key == escapeChoice) return Destination::Cancelled;
        }
        if (key == 0) {
            std::snprintf(series.outputName, sizeof series.outputName, "prn");
            result = openOutput(series.paperOutput, "PRN") ? Destination::Printer : Destination::Unavailable;
            if (result == Destination::Unavailable) reportOpenProblem(series.paperOutput, "PRN");
        } else {
            gotoXY(1, whereY());
            result = openNamedOutput(series, msg(documentFileLabel[kind]), msg(documentFileLabelTail));
        }
    }
    return result;
}

Destination openNamedOutput(PaperSeriesState& series, const char* label, const char* labelTail) {
    const Destination target =
        askFileName(label, labelTail, series.outputName, true, series.outputPath);
    if (target == Destination::Cancelled) return Destination::Unavailable;
    if (!openOutput(series.paperOutput, series.outputPath)) {
        reportOpenProblem(series.paperOutput, series.outputName);
        return Destination::Unavailable;
    }
    return target;
}

void offerReferenceFile(PaperSeriesState& series, bool hidden) {
    showKeyHint(HintNone);
    if (hidden) {
        series.referencesSettled = true;
        return;
    }
    int y = questionRow(1);
    writeHint(y + 1, msg(saveReferencesHint));
    gotoXY(1, y);
    bool yes = askYesNo(msg(saveReferencesQuestion)) == YesNo::Yes;
    clearRow(y + 1);
    if (!yes || openNamedOutput(series, msg(referenceFileLabel), "") == Destination::Unavailable) {
        series.referencesSettled = true;
        return;
    }
    if (!writeReferenceFile(series.paperOutput)) reportInMagenta(referenceFileIncomplete);
}
