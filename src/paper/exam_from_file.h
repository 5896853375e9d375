// SPDX-License-Identifier: MIT
// The exam read from a statement reference file, as the main menu starts it.
#pragma once

// Runs the quiz in QuizFromFile mode; an official exam that ended with F10 then writes its answer
// file on a cleared screen (it shows no results). Returns what runQuiz returned.
int runExamFromFile();
