// SPDX-License-Identifier: MIT
// The examiner's paper exam series: where the statements come from, the exam identification, and
// one series of documents (exam paper, reference file, template, the other-language copy).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "bank/bank.h"
#include "platform/output.h"
#include "quiz/exam_journal.h"
#include "quiz/quiz_list.h"
#include "text/language.h"
#include "text/language_settings.h"
#include "ui/prompts.h"

// The reference numbers of the listed statements: the list holds positions in the bank, which
// another language's bank must hold with the same numbers before the copy may print them.
struct ListedReference {
    std::uint8_t part = 0;
    std::int16_t group = 0;
    std::int16_t number = 0;
};

// Where the current document goes, and its name as the examiner gave it ("prn" for the printer);
// the running program owns it, and it lives from one series to the next.
struct PaperSeriesState {
    Output paperOutput;
    char outputName[66] = {};
    std::string outputPath;  // the file (UTF-8) or device that outputName stands for
    bool referencesSettled = false;  // the examiner is not offered to save a reference file
    std::array<ListedReference, maxStatements> listedReferences{};  // while the copy is made
    LineBuffer identificationLine;  // the exam identification as last edited

    PaperSeriesState() = default;
    PaperSeriesState(const PaperSeriesState&) = delete;
    PaperSeriesState& operator=(const PaperSeriesState&) = delete;
    // A document left open by a run cut short (a test, a fuzz run) is closed with its record.
    ~PaperSeriesState() {
        if (paperOutput.kind != OutputClosed) closeOutput(paperOutput);
    }
};

// The screens speak the screen's language and the documents their own; an exam read from a
// reference file of the other language switches both.
void runPaperExamSeries(QuizState& quiz, ExamJournal& journal, LanguageBanks& banks, PaperSeriesState& series, LanguageSettings& languages, bool hidden);
// The entered text; the one-character text Esc (27) when the examiner pressed Escape.
const char* askExamIdentification(QuizState& quiz, PaperSeriesState& series, Language language);
// Keeps the list entries marked 'X', in order; returns the new count.
int keepMarkedStatements(QuizState& quiz, StatementBank& bank);
// 0 produced; -1 when a bank load was abandoned or the printer of the hidden mode cannot be opened.
int producePaperSeries(QuizState& quiz, LanguageBanks& banks, PaperSeriesState& series, const LanguageSettings& languages, bool hidden);
// 0 written or skipped; -1 when the hidden mode's printer cannot be opened (reported). The
// questions are in the screen's language, the document in documentLanguage.
int writePaperDocument(const QuizState& quiz, StatementBank& bank, PaperSeriesState& series, Language language, Language documentLanguage, bool hidden,
                       int kind, const char* prefix);
// The place opened, Cancelled for Escape, Unavailable when the chosen output cannot be opened.
Destination chooseOutput(PaperSeriesState& series, Language language, bool hidden, int kind);
// The place the name leads to, opened; Unavailable on Escape or when it cannot be opened.
Destination openNamedOutput(PaperSeriesState& series, Language language, const char* label,
                            const char* labelTail);
// The reference file is written in documentLanguage (its part lines name that language's files).
void offerReferenceFile(const QuizState& quiz, StatementBank& bank, PaperSeriesState& series, Language language, Language documentLanguage, bool hidden);
