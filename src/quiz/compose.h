// SPDX-License-Identifier: MIT
// Filling the quiz list: the part choice, every statement, random browsing, the drawn exam,
// the exam read from a reference file, the exam particulars and the division into pages.
#pragma once

#include "quiz/exam_journal.h"
#include "quiz/quiz_list.h"
#include "text/language.h"
#include "text/language_settings.h"

// A quiz read from a reference file of the other language switches the program to that language.
int composeQuiz(QuizState& quiz, ExamJournal& journal, LanguageSettings& languages, LanguageBanks& banks, bool allParts, QuizMode mode);  // 0, or screenCancelled
int chooseParts(QuizState& quiz, Language language, StatementBank& bank, bool allParts);
bool drawExam(QuizState& quiz, Language language, StatementBank& bank, bool allParts);
int composeExam(QuizState& quiz, ExamJournal& journal, LanguageSettings& languages, LanguageBanks& banks, bool allParts, QuizMode mode);
int askExamParticulars(QuizState& quiz, Language language);  // screenCancelled, else 0
void paginateQuiz(QuizState& quiz, Language language, StatementBank& bank);
