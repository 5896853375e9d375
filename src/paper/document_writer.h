// SPDX-License-Identifier: MIT
// The printed exam document (exam paper or answer template): the text writer with deferred line
// ends and tabs, the statement entry, the page header and the whole paginated document.
#pragma once

#include "bank/bank.h"
#include "platform/output.h"
#include "quiz/quiz_list.h"
#include "text/language.h"

enum DocumentKind { DocumentExamPaper = 0, DocumentTemplate = 1 };

inline constexpr int pageLineBudget = 60;
// The six blanks that begin the lines of the exam documents and the answer file.
inline constexpr const char* documentPrefix = "      ";

// Formats like printf into a piece of at most 2048 bytes and writes it with deferred line ends
// and tabs. Every byte of the piece is text, 0xFF included.
void writeDocumentText(Output& out, const char* format, ...) __attribute__((format(printf, 2, 3)));
// The same for bytes as they are.
void writeDocumentBytes(Output& out, const char* bytes, std::size_t count);
// Ends the document: the pending line ends, CR FF, and the output is closed. True when every
// byte of the document was written.
bool endDocument(Output& out);

// One statement entry at list position `position` (from 1); writes only when `writing`.
// Returns the statement's number of text lines. Without an output the program ends (status 1).
int writeStatementEntry(StatementBank& bank, Output* f, bool writing, int kind, char box, const Statement& s, int position);
// The page header (written directly, not through the text writer); returns the lines it counts
// for: 13 on page 1, 3 on later pages.
int writePageHeader(const QuizState& quiz, Language language, Output& out, int page, int pageTotal, bool writing);
// The whole document of the quiz list in two passes, in the language given; closes the output.
// True when complete.
bool writeExamDocument(const QuizState& quiz, Language language, StatementBank& bank, bool hidden, Output& out, int kind, const char* prefix);
