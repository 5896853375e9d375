// SPDX-License-Identifier: MIT
// The running program: what main read from the command line and the records its activities
// share for the whole run, made once by start-up and passed down by reference. An activity
// takes the record, a screen the part it needs.
#pragma once

#include "bank/bank.h"
#include "guide/guide.h"
#include "history/history_keeping.h"
#include "paper/paper_series.h"
#include "quiz/exam_journal.h"
#include "quiz/quiz_list.h"
#include "shell/command_line.h"
#include "text/language_settings.h"

struct Program {
    CommandLine commandLine;  // as main read it
    LanguageSettings languages;  // of the screen and of the documents
    LanguageBanks banks;      // the bank of each language, loaded at its first need, and its settings
    GuideStore guide;         // the guide read last, kept for the next visit
    PaperSeriesState paperSeries;  // the examiner's paper series: outputs, identification
    QuizState quiz;           // the quiz or exam composed last, under way or done
    ExamJournal journal;      // the open journal of an official exam
    HistoryKeeping history;        // where the answer history is kept, and what it holds
};
