// SPDX-License-Identifier: MIT
// Running a quiz: composition, the page browser with answer entry, grading and the review.
#pragma once

#include "quiz/exam_journal.h"
#include "quiz/quiz_list.h"
#include "text/language.h"
#include "text/language_settings.h"

struct HistoryKeeping;

// screenCancelled, otherwise the key that ended it (68 for F10). An official exam (QuizFromFile)
// shows no results; its answer file is left to the caller. The answers go into the history as
// the mode keeps them.
int runQuiz(QuizState& quiz, ExamJournal& journal, LanguageSettings& languages, LanguageBanks& banks, HistoryKeeping& history, QuizMode mode);

// runQuiz up to its first page: the composition, the mode's preamble and the answers cleared.
// 0, or screenCancelled.
int prepareQuiz(QuizState& quiz, ExamJournal& journal, LanguageSettings& languages, LanguageBanks& banks, QuizMode mode);

// Told once, the moment F10 has graded a quiz that shows its results, before the results screen
// waits for a key: what it keeps is then safe from a kill during the results or the review.
struct GradedNotice {
    void (*tell)(const void* context) = nullptr;
    const void* context = nullptr;
};

// The page loop of the quiz composed and answered so far (an exam resumed from its journal), from
// the given page, and what follows F10 as in runQuiz.
int resumeQuiz(QuizState& quiz, ExamJournal& journal, Language language, StatementBank& bank, HistoryKeeping& history, int page, GradedNotice graded = {});
