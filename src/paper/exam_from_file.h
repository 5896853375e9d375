// SPDX-License-Identifier: MIT
// The exam read from a statement reference file, as the main menu starts it.
#pragma once

#include "quiz/exam_journal.h"
#include "quiz/quiz_list.h"

#include "text/language_settings.h"

struct LanguageBanks;

struct HistoryKeeping;

// Runs the quiz in QuizFromFile mode; an official exam that ended with F10 then writes its answer
// file on a cleared screen (it shows no results). Returns what runQuiz returned. The answers of
// an exam that is not official go into the history.
int runExamFromFile(QuizState& quiz, ExamJournal& journal, LanguageSettings& languages, LanguageBanks& banks, HistoryKeeping& history);

// The journals of official exams left unfinished in the current directory, one after the other:
// each says whose exam it is and since when, and offers to resume it or to write its answer file
// as it stands (marked as interrupted); a journal that does not match is named and left alone.
void offerInterruptedExams(QuizState& quiz, ExamJournal& journal, LanguageSettings& languages, LanguageBanks& banks, HistoryKeeping& history);
