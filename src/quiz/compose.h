// SPDX-License-Identifier: MIT
// Filling the quiz list: the part choice, every statement, random browsing, the drawn exam,
// the exam read from a reference file, the exam particulars and the division into pages.
#pragma once

#include "quiz/quiz_list.h"

int composeQuiz(LanguageBanks& banks, bool allParts, QuizMode mode);  // 0, or screenCancelled
int chooseParts(StatementBank& bank, bool allParts);
bool drawExam(StatementBank& bank, bool allParts);
int composeExam(LanguageBanks& banks, bool allParts, QuizMode mode);
int askExamParticulars();  // screenCancelled, else 0
void paginateQuiz(StatementBank& bank);
