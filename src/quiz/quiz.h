// SPDX-License-Identifier: MIT
// Running a quiz: composition, the page browser with answer entry, grading and the review.
#pragma once

#include "quiz/quiz_list.h"

// screenCancelled, otherwise the key that ended it (68 for F10). An official exam (QuizFromFile)
// shows no results; its answer file is left to the caller.
int runQuiz(QuizMode mode);

// The page loop of the quiz composed and answered so far (an exam resumed from its journal), from
// the given page, and what follows F10 as in runQuiz.
int resumeQuiz(int page);
