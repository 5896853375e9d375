// SPDX-License-Identifier: MIT
// The exam paper and the answer template: one paginated document laid out twice, first to count
// its pages, then to write them with the page total in every header.
#include "paper/document_writer.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "paper/output_format.h"
#include "platform/console.h"
#include "platform/exit_status.h"
#include "quiz/quiz_list.h"
#include "text/paper_texts.h"

namespace {

// Lays out the statements of a quiz list as pages of text, either as a paper with the statement
// texts or as a template that keeps just their line structure. The same layout pass runs twice,
// silently to count the pages and then writing, so whatever moves a page break must not depend on
// whether it writes. Body text goes through a writer that holds back line ends and tabs in the
// Output until an ordinary byte follows; page headers bypass it. Ending the document releases what
// is still held and closes the output.
constexpr std::size_t pieceLimit = 2048;

// Line ends go before tabs because a line end discards the tabs held before it: tabs still pending
// always belong to the line begun last. Both counts are 0 afterwards.
void flushPending(Output& out) {
    for (; out.pendingLineEnds > 0; --out.pendingLineEnds)
        writeOutput(out, "\r\n", 2);
    for (; out.pendingTabs > 0; --out.pendingTabs) writeOutput(out, "\t", 1);
}

}  // namespace

// Tabs at the end of a line are dropped and each line feed comes out as CR LF: "a", tab, LF, "b"
// is written as "a", CR LF, "b". A CR alone writes nothing but still discards pending tabs. The
// counts live in the Output, so a line end closing one call is written by a later one.
void writeDocumentBytes(Output& out, const char* bytes, std::size_t count) {
    std::size_t runStart = 0;  // ordinary bytes from here on are written in one piece
    for (std::size_t i = 0; i < count; ++i) {
        char c = bytes[i];
        if (c != '\t' && c != '\r' && c != '\n') {
            // Only a run's first byte can have line ends or tabs waiting before it.
            if (i == runStart) flushPending(out);
            continue;
        }
        if (i > runStart) writeOutput(out, bytes + runStart, i - runStart);
        runStart = i + 1;
        if (c == '\t') {
            ++out.pendingTabs;
        } else {
            out.pendingTabs = 0;
            if (c == '\n') ++out.pendingLineEnds;
        }
    }
    if (count > runStart) writeOutput(out, bytes + runStart, count - runStart);
}

// vsnprintf returns the length the whole text would have had, which may exceed the buffer, so the
// count is capped at what was stored. Longer text is cut off, and a formatting error writes
// nothing.
void writeDocumentText(Output& out, const char* format, ...) {
    char piece[pieceLimit + 1];
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(piece, sizeof piece, format, args);
    va_end(args);
    if (n < 0) return;
    writeDocumentBytes(out, piece, std::min<std::size_t>(static_cast<std::size_t>(n), pieceLimit));
}

bool endDocument(Output& out) {
    flushPending(out);
    writeOutput(out, "\r\f", 2);
    out.pendingLineEnds = out.pendingTabs = 0;
    return closeOutput(out);
}

// The returned count depends on the text alone, not on kind or writing, so both passes and both
// kinds of document advance alike. "a\nb" and "a\nb\n" both count 2 lines, and an empty text
// counts 1.
int writeStatementEntry(StatementBank& bank, Output* f, bool writing, int kind, char box, const Statement& s, int position) {
    if (f == nullptr) {
        putText(missingOutputReport);
        endProgramFatal(exitFatalOutput, missingOutputReport);
    }
    const char* text = s.text ? s.text : "";
    bool paper = kind == DocumentExamPaper;
    std::string piece;
    char head[64];
    std::snprintf(head, sizeof head, "%s%2d. ( %c) (%s)%s", documentPrefix, position, box,
                  referenceNumberOf(bank, s).text, paper ? " " : "");
    piece += head;

    int lineFeeds = 0;
    char previous = '\0';
    std::size_t length = std::strlen(text);
    for (std::size_t i = 0; i < length; ++i) {
        char c = text[i];
        // The indent waits for the character after a line feed, so a line feed that ends the text
        // leaves no stray blanks. With a two-digit position, 15 blanks end just below the
        // parenthesis that opens the reference number.
        if (previous == '\n') {
            // The text's later lines stand under the first one; the template keeps only the
            // second line's indent, so that its boxes fall where the paper's are.
            if (lineFeeds == 1)
                piece.append(paper ? 15 : 14, ' ');
            else if (paper)
                piece.append(15, ' ');
        }
        if (c == '\n') ++lineFeeds;
        if (paper) {
            // A run of blanks shrinks to one, since previous holds the last character read, not
            // the last one kept.
            if (!(c == ' ' && previous == ' ')) piece += c;
        } else if (c == '\r' || c == '\n') {
            piece += c;
        }
        previous = c;
    }
    bool endsWithLineFeed = length > 0 && text[length - 1] == '\n';
    if (!endsWithLineFeed) piece += "\r\n";
    if (writing) writeDocumentBytes(*f, piece.data(), piece.size());
    return lineFeeds + (endsWithLineFeed ? 0 : 1);
}

int writePageHeader(const QuizState& quiz, Language language, Output& out, int page, int pageTotal, bool writing) {
    int counted = page == 1 ? 13 : 3;
    if (!writing) return counted;
    // Line ends still pending from the page before are not released here. They come out after this
    // header, ahead of the next body text, so sending the header through the text writer would
    // move them.
    if (page > 1) writeOutput(out, "\r\f", 2);

    char line[256];
    int n = std::snprintf(line, sizeof line, "%s%s %s", documentPrefix, msg(examTitle, language),
                          quiz.particulars.identification);
    std::string first(line, static_cast<std::size_t>(std::max(n, 0)));
    // Pads the title so that the sheet number starts in column 70; a longer title pushes it to the
    // right.
    if (first.size() < 69) first.append(69 - first.size(), ' ');
    std::snprintf(line, sizeof line, "%s %d(%d)", msg(sheetPageWord, language), page, pageTotal);
    first += line;
    writeFormatted(out, "%s\r\n%s%s\r\n", first.c_str(), documentPrefix, msg(moduleName, language));

    if (page == 1) {
        const char* underline = "______________________________";
        writeFormatted(out, "\r\n%s%s  %s", documentPrefix, underline, underline);
        const ExamParticulars& p = quiz.particulars;
        // The CR without a line feed goes back to the start of the underlined row, so the names
        // print over the underlines. The text writer would drop such a CR. Without an examinee the
        // place is left out too.
        if (p.examinee[0] != '\0')
            writeFormatted(out, "\r%s%-30s  %s", documentPrefix, p.examinee, p.place);
        writeFormatted(out, "\r\n%s%-30s  %s\r\n\n", documentPrefix, msg(namesLabel, language),
                       msg(sheetPlaceLabel, language));
    }
    return counted;
}

namespace {

char boxCharacter(const Statement& s, int kind) {
    if (kind == DocumentTemplate) return s.sign;
    return s.answer == '+' || s.answer == '-' ? s.answer : ' ';
}

// One pass over the list; returns the number of pages laid out.
int layOut(const QuizState& quiz, Language language, StatementBank& bank, Output& out, bool writing, int kind, const char* prefix, int pageTotal) {
    int page = 0;
    // Starting with a full page makes the first entry open page 1, and previousPart of -1 gives it
    // a part heading. An empty list lays out 0 pages.
    int lineCount = pageLineBudget;
    int previousPart = -1;
    for (int k = 0; k < quiz.list.count; ++k) {
        const Statement& s = bank.statements[quiz.list.entries[k]];
        int n = lineCount + s.lineCount + 1;
        bool newPart = s.part != previousPart;
        if (n > pageLineBudget || newPart) {
            if (n + 2 > pageLineBudget) {
                ++page;
                lineCount = writePageHeader(quiz, language, out, page, pageTotal, writing);
            }
            if (newPart) {
                if (writing)
                    writeDocumentText(out, "\r\n%s*** %s ***\r\n\r\n", prefix,
                                      partTitle(s.part, language));
                lineCount += 3;
            }
            previousPart = s.part;
        }
        lineCount += writeStatementEntry(bank, &out, writing, kind, boxCharacter(s, kind), s, k + 1);
    }
    return page;
}

}  // namespace

bool writeExamDocument(const QuizState& quiz, Language language, StatementBank& bank, bool hidden, Output& out, int kind, const char* prefix) {
    // Counts left over from earlier use of the Output would otherwise appear as blank lines or
    // tabs before the first body text.
    out.pendingLineEnds = out.pendingTabs = 0;
    int pageTotal = layOut(quiz, language, bank, out, false, kind, prefix, 0);
    layOut(quiz, language, bank, out, true, kind, prefix, pageTotal);

    // These closing lines come after the layout and are not counted against the page budget.
    writeDocumentText(out, "\r\n%s******\r\n", prefix);
    writeDocumentText(out, "%s", prefix);
    for (int p = 0; p < partCount; ++p) {
        const BankPart& part = bank.parts[p];
        writeDocumentText(out, "%s %s %s%s", partFileName(p, language),
                          part.identification, part.version, p < partCount - 1 ? "; " : ".");
    }
    if (hidden) writeDocumentText(out, "%s", hiddenSeriesMark);
    writeDocumentText(out, "\r\n");
    return endDocument(out);
}
