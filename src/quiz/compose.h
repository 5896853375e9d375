// SPDX-License-Identifier: MIT
// Filling the quiz list: the part choice, every statement, random browsing, the drawn exam,
// the exam read from a reference file, the exam particulars and the division into pages.
#pragma once

#include "quiz/exam_journal.h"
#include "quiz/quiz_list.h"

int composeQuiz(QuizState& quiz, ExamJournal& journal, bool allParts, QuizMode mode);  // 0, or screenCancelled
int chooseParts(QuizState& quiz, bool allParts);
bool drawExam(QuizState& quiz, bool allParts);
int composeExam(QuizState& quiz, ExamJournal& journal, bool allParts, QuizMode mode);
int askExamParticulars(QuizState& quiz);  // screenCancelled, else 0
void paginateQuiz(QuizState& quiz);
