// SPDX-License-Identifier: MIT
// A drawn exam whose graded outcome goes into the history, with the readiness the program
// predicted for it just before it began.
#pragma once

struct LanguageBanks;

// As runQuiz(QuizDrawnExam); returns the same.
int runRecordedExam(LanguageBanks& banks);
