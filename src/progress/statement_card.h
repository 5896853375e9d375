// SPDX-License-Identifier: MIT
// A statement's card on the progress screen: its text, its right answer and its own history,
// each asking's date and first answer.
#pragma once

#include "history/history_file.h"
#include "text/language.h"

void drawStatementCard(Language language, const StatementBank& bank, const HistoryLog& log, int statement);
// Draws the card and waits for Enter or Esc.
void showStatementCard(Language language, const StatementBank& bank, const HistoryLog& log, int statement);
