// SPDX-License-Identifier: MIT
// The statement card (answer box and text from column 7), laid one below another on a page, and
// the framed window that shows a statement's reference number.
#pragma once

#include "text/language.h"

struct Statement;
struct StatementBank;

void drawAnswerBox(int row, char symbol, int colour);
// Returns the first row below the text; no line is written below row 24.
int drawStatementText(int row, const char* text, int colour);
// Returns the first free row below the card, or 0 (nothing drawn) when row is greater than 22.
int drawStatement(int row, Statement& statement, bool showSign);
// Opens the reference-number window, waits for a key and puts screen, cursor and hint back.
void showReferenceNumber(Language language, StatementBank& bank, const Statement& statement);
