// SPDX-License-Identifier: MIT
// Reading an exam back from a statement reference file.
#pragma once

#include <string>

#include "quiz/quiz_list.h"

#include "text/language_settings.h"

struct LanguageBanks;

// What a read gives its caller besides its result: the file it opened, for the exam's journal,
// and what the examiner answered.
struct ReferenceReading {
    bool declaredOfficial = false;  // the examiner answered yes to the official-exam question
    bool waited = false;            // a failure's message already waited for Enter
    std::string fileName;           // the reference file opened last, as the screens show it
    std::string filePath;           // and as opened; both empty when none was opened
};

// 0 read and accepted, screenCancelled, -1 failed (after a message). A file written for the other
// language switches the program to it (the bank of that language is loaded) before it is read.
int readReferenceFile(QuizState& quiz, LanguageSettings& languages, LanguageBanks& banks, ReferenceReading& reading);
