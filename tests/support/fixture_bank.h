// SPDX-License-Identifier: MIT
// An in-memory statement bank for tests of the screens that use one (quiz, paper, menu), built
// without data files. Texts are code page 437; display lines are joined by "\r\n".
#pragma once

#include <string>

struct StatementBank;

// Empties the bank: every part absent, no statements.
void fixtureClearBank(StatementBank& bank);
// Makes a part present with an identification and a version; gives it a text store.
void fixtureAddPart(StatementBank& bank, int part, const char* identification, const char* version = "");
// Opens the next group of a part; title may be null. Returns its group index.
int fixtureAddGroup(StatementBank& bank, int part, int number, const char* title = nullptr);
// Appends a statement to the part's last group. lineCount < 0: the text's and explanation's lines.
// Returns its index in bank.statements.
int fixtureAddStatement(StatementBank& bank, int part, int number, char sign, const char* text,
                        const char* explanation = nullptr, int lineCount = -1);

// A bank of three parts whose groups hold `perGroup` statements each (part 0: 2 groups, parts 1
// and 2: 9 groups), group numbers 1.., 11.., 21..; statement texts "Väite GGNNN" (one display
// line), every odd statement true. Identifications "TESTI OSA 0" .. "TESTI OSA 2", version "1.0".
void fixtureStandardBank(StatementBank& bank, int perGroup);
// Same, but part 0 groups hold 7 and 3, parts 1 and 2 exactly the exam quotas.
void fixtureQuotaBank(StatementBank& bank);
