// SPDX-License-Identifier: MIT
// A drawn exam whose graded outcome goes into the history, with the readiness the program
// predicted for it just before it began.
#pragma once

// As runQuiz(QuizDrawnExam); returns the same.
struct HistoryKeeping;
int runRecordedExam(HistoryKeeping& history);
