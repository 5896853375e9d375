// SPDX-License-Identifier: MIT
// The load screen.
#include "bank/load_screen.h"

#include <cstring>
#include <string>

#include "bank/assembly.h"
#include "platform/console.h"
#include "platform/exit_status.h"
#include "platform/screen_record.h"
#include "text/bank_texts.h"
#include "ui/any_key.h"
#include "ui/key_hint.h"
#include "ui/screen.h"

namespace {

struct ColumnGeometry {
    int first, last;
};
// Three columns side by side across the 80 columns: another part count needs another layout.
static_assert(partCount == 3, "the load screen lays the parts out in three columns");
constexpr auto partColumns = perPart<ColumnGeometry>(ColumnGeometry{1, 27}, ColumnGeometry{28, 54},
                                                     ColumnGeometry{55, 80});

}  // namespace

int beginLoadScreen(Language language) {
    setWindow(1, 1, screenColumns, screenRows);
    clearWindow();
    showKeyHint(language, HintCancel);
    ScreenRecord& record = beginScreen(ScreenLoad);
    record.language = languageNumber(settledLanguage(language));
    record.heading = msgIn(language, loadIntro1);
    addScreenLine(record, msgIn(language, loadIntro2));
    addScreenLine(record, std::string(msgIn(language, loadIntro3)) + msgIn(language, loadIntro3Ending));
    printCentred(80, msgIn(language, loadIntro1));
    putText("\r\n");
    printCentred(80, msgIn(language, loadIntro2));
    putText("\r\n");
    const int remembered = whereY();
    putText("\r\n");
    setColours(LightCyan, -1);
    printCentred(80, msgIn(language, loadIntro3));
    putText(msgIn(language, loadIntro3Ending));
    putText("\r\n");
    return remembered;
}

int openPartColumn(int part, int top) {
    const ColumnGeometry& column = partColumns[part < 0 || part >= partCount ? 0 : static_cast<std::size_t>(part)];
    setWindow(column.first, top, column.last, 24);
    return partColumnWidth(part);
}

void showFileMissing(const char* fileName, int width, Language language) {
    std::string text = std::string(msgIn(language, fileWord)) + " '" + fileName + "' " +
                       msgIn(language, fileMissingText);
    addScreenLine(screenRecord(), text);
    // Too long for the column: the line breaks at the last blank that leaves the first row whole.
    if (static_cast<int>(text.size()) > width) {
        const std::size_t blank = text.rfind(' ', static_cast<std::size_t>(width));
        if (blank != std::string::npos && blank > 0) text.replace(blank, 1, "\r\n");
    }
    printFormatted("%s\r\n", text.c_str());
}

int partColumnWidth(int part) {
    const ColumnGeometry& column = partColumns[part < 0 || part >= partCount ? 0 : static_cast<std::size_t>(part)];
    return column.last - column.first + 1;
}

void showPartHeading(const char* fileName, const char* identification, int h) {
    const int idLength = static_cast<int>(std::strlen(identification));
    const int e = h - 1 - idLength;
    std::string heading;
    if (e <= 0) {
        int keep = h - 1 < 0 ? 0 : h - 1;
        heading = idLength > keep ? identification + (idLength - keep) : identification;
    } else {
        const int nameLength = static_cast<int>(std::strlen(fileName));
        heading = nameLength > e ? fileName + (nameLength - e) : fileName;
        heading += ' ';
        heading += identification;
    }
    setTextColour(LightCyan);
    printCentred(h, heading.c_str());
    setTextColour(LightGrey);
    putText("\r\n\n");
}

void showColumnLabels(Language language, int h) {
    const char* left = msgIn(language, groupLabelHeading);
    const char* right = msgIn(language, countHeading);
    const int leftLength = static_cast<int>(std::strlen(left));
    if (h - static_cast<int>(std::strlen(right)) - 1 < leftLength) right = msgIn(language, shortCountHeading);
    const int rightLength = static_cast<int>(std::strlen(right));
    if (h - rightLength < leftLength) left = "";
    putText(left);
    gotoXY(h + 1 - rightLength, whereY());
    putText(right);
    putText("\r\n\n");
}

void showGroupLabel(int number) { printFormatted("%s%7d               ", "", number); }

void showGroupLabel(const char* title, int width) {
    for (int written = 0; title[written] && written < width - 5; ++written) putChar(title[written]);
    gotoXY(width - 3, whereY());
}

void showGroupCount(int count) { printFormatted("%*d\r\n", 3, count); }

void showPartFooter(Language language, int total, int width) {
    if (whereY() == windowHeight() - 1) {
        readAnyKey();
        const int column = whereX(), row = whereY();
        gotoXY(1, 2);
        deleteLine();
        gotoXY(column, row - 1);
    }
    for (int i = 0; i < width - 1; ++i) putChar('-');
    putText("\r\n");
    printFormatted("%-*s", width - 5, msgIn(language, totalText));
    gotoXY(width - 4, whereY());
    printFormatted("%*d\r\n", 4, total);
    addScreenLine(screenRecord(), flowedText(msgIn(language, totalText)) + " " + std::to_string(total));
}

int waitAfterLoad(Language language, Language screenLanguage) {
    setWindow(1, 1, screenColumns, screenRows);
    showKeyHint(language, HintContinue);
    int key;
    for (;;) {
        key = readKey();
        if (key == KeyEnter || key == KeyEsc) break;
        if (key == 0) {
            if (readKey() == KeyDown) walkCursor(1, 1, 2);
        } else if (key == '<') {
            holdScreen();
        }
    }
    // What comes after the load is the program's own screen again, under a bar in the language
    // the screen speaks (a load of the other language's bank leaves it as it was).
    showKeyHint(screenLanguage, -1);
    return key;
}

namespace {

LoadScreen& screenOf(void* sink) { return *static_cast<LoadScreen*>(sink); }
const char* text(void* sink, const MessagePair& pair) { return msgIn(screenOf(sink).language, pair); }

void printInMagenta(void* sink, const MessagePair& what, int limit) {
    setColours(LightMagenta, -1);
    printFormatted("%s %d; %s\r\n", text(sink, what), limit, text(sink, rejectRestText));
    setColours(LightGrey, -1);
}

void loadBegun(void* sink) { screenOf(sink).top = beginLoadScreen(screenOf(sink).language) + 2; }
void partBegun(void* sink, int part) { openPartColumn(part, screenOf(sink).top); }

void fileMissing(void* sink, int part, const char* fileName) {
    setColours(LightGrey, -1);
    showFileMissing(fileName, partColumnWidth(part), screenOf(sink).language);
}

void fileUnreadable(void* sink, int, const char* fileName, const char* reason) {
    setColours(LightMagenta, -1);
    // Rows of their own: the column is 26 or 27 characters wide.
    printFormatted("%s '%s'\r\n%s\r\n%s\r\n", text(sink, fileWord), fileName, text(sink, fileUnreadableText),
                   reason);
    setColours(LightGrey, -1);
}

void fileOpened(void*, int part, const char* fileName, const BankPart& bankPart) {
    addScreenLine(screenRecord(), std::string(fileName) + " " + bankPart.identification);
    showPartHeading(fileName, bankPart.identification, partColumnWidth(part) - 1);
}

void itemsBegin(void* sink, int part) { showColumnLabels(screenOf(sink).language, partColumnWidth(part) - 1); }

void groupLabelDue(void*, int part, const StatementGroup& group, int number) {
    if (group.title)
        showGroupLabel(group.title, partColumnWidth(part));
    else
        showGroupLabel(number);
}

void groupDone(void*, const StatementGroup& group) { showGroupCount(group.statementCount); }

void explanationRejected(void* sink, int) { printFormatted("%s\r\n", text(sink, explanationRejectedText)); }

// The cut line is shown in light magenta (set directly, so black-and-white mode does not map it).
void lineCut(void* sink, const char* cutText, int) {
    printFormatted("\r\n%s\r\n", text(sink, overLongLineText));
    setTextColour(LightMagenta);
    printFormatted("%s\r\n", cutText);
    setTextColour(LightGrey);
    if (readAnyKey() == '*') endProgramFatal(exitFatalStore, std::string(text(sink, overLongLineText)) + "\r\n" + cutText);
}

void cutLineDone(void*) {
    for (int i = 0; i < 3; ++i) {
        if (i > 0) pauseMs(50);
        beep();
    }
}

void groupsFull(void* sink, int) { printInMagenta(sink, tooManyGroupsText, maxGroups); }

void limitReached(void* sink, int) {
    printFormatted("%s %d; %s\r\n", text(sink, tooManyStatementsText), maxStatements, text(sink, rejectRestText));
}

// A waiting Esc abandons the load after its message; other waiting keys are dropped.
bool escapeWanted(void* sink) {
    if (!keyWaiting()) return false;
    if (readKey() == KeyEsc) {
        beep();
        printFormatted("\r\n%s\r\n", text(sink, loadCancelledText));
        addScreenLine(screenRecord(), text(sink, loadCancelledText));
        pauseMs(2000);
        return true;
    }
    discardWaitingKeys();
    return false;
}

void partDone(void* sink, int part, int total) {
    showPartFooter(screenOf(sink).language, total, partColumnWidth(part));
}
int loadDone(void* sink) { return waitAfterLoad(screenOf(sink).language, screenOf(sink).screenLanguage); }

const MessagePair& layoutReason(LayoutFault fault) {
    switch (fault) {
        case LayoutFault::Syntax: return layoutSyntaxText;
        case LayoutFault::Missing: return layoutMissingText;
        case LayoutFault::QuotaTooLarge: return layoutQuotaText;
        case LayoutFault::PassMarkTooHigh: return layoutPassMarkText;
        case LayoutFault::KnockOutOutOfRange: return layoutKnockOutText;
        case LayoutFault::NotOfficial: return layoutNotOfficialText;
        case LayoutFault::Unreadable: break;
    }
    return layoutUnreadableText;
}

// Breaks a text at blanks into rows of at most width characters.
std::string brokenAtBlanks(const std::string& text, int width) {
    std::string broken, row;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(start, end - start);
        if (!row.empty() && static_cast<int>(row.size() + 1 + word.size()) > width) {
            broken += row + "\r\n";
            row.clear();
        }
        row += (row.empty() ? "" : " ") + word;
        start = end + 1;
    }
    return broken + row;
}

// In the last part's column, below its total: the layout file is not used, why, and what holds.
void layoutRefused(void* sink, const LayoutProblem& problem) {
    std::string message = std::string(text(sink, layoutRefusedText)) + " '" + examLayoutFileName + "' " +
                       text(sink, layoutRefusedWord);
    if (problem.line > 0) message += std::string(", ") + text(sink, layoutLineWord) + " " + std::to_string(problem.line);
    message += std::string(": ") + text(sink, layoutReason(problem.fault)) + ". " + text(sink, layoutBuiltInText);
    addScreenLine(screenRecord(), message);
    setColours(LightMagenta, -1);
    // No line end after the last row: a column filled to its bottom row does not scroll.
    printFormatted("%s", brokenAtBlanks(message, partColumnWidth(partCount - 1) - 1).c_str());
    setColours(LightGrey, -1);
}

}  // namespace

// The decisions that leave nothing on the screen (group begun, titles, statements, explanations
// taken, a full store) keep the report's defaults.
LoadReport loadScreenReport(LoadScreen& screen) {
    LoadReport report;
    report.sink = &screen;
    report.questionLanguage = screen.screenLanguage;
    report.loadBegun = loadBegun;
    report.partBegun = partBegun;
    report.fileMissing = fileMissing;
    report.fileUnreadable = fileUnreadable;
    report.fileOpened = fileOpened;
    report.itemsBegin = itemsBegin;
    report.groupLabelDue = groupLabelDue;
    report.groupDone = groupDone;
    report.explanationRejected = explanationRejected;
    report.lineCut = lineCut;
    report.cutLineDone = cutLineDone;
    report.groupsFull = groupsFull;
    report.limitReached = limitReached;
    report.escapeWanted = escapeWanted;
    report.partDone = partDone;
    report.layoutRefused = layoutRefused;
    report.loadDone = loadDone;
    return report;
}

int nextDisplayLine(Language language, AssemblyState& assembly, DataFileState& file, StatementBank& bank) {
    LoadScreen screen{settledLanguage(language), settledLanguage(language)};
    return nextDisplayLine(assembly, file, bank, loadScreenReport(screen));
}
