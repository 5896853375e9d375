// SPDX-License-Identifier: MIT
// A drawn exam whose graded outcome goes into the history, with the readiness the program
// predicted for it just before it began.
#pragma once

#include "quiz/exam_journal.h"
#include "quiz/quiz_list.h"

#include "text/language_settings.h"

struct LanguageBanks;

// As runQuiz(languages, QuizDrawnExam); returns the same.
struct HistoryKeeping;
int runRecordedExam(QuizState& quiz, ExamJournal& journal, LanguageSettings& languages, LanguageBanks& banks, HistoryKeeping& history);
