// SPDX-License-Identifier: MIT
// Filling the quiz list: the part choice, every statement, random browsing, the drawn exam,
// the exam read from a reference file, the exam particulars and the division into pages.
#pragma once

#include "quiz/quiz_list.h"

int composeQuiz(bool allParts, QuizMode mode);  // 0, or screenCancelled
int chooseParts(bool allParts);
bool drawExam(bool allParts);
int composeExam(bool allParts, QuizMode mode);
int askExamParticulars();  // screenCancelled, else 0
void paginateQuiz();
