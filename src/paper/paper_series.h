// SPDX-License-Identifier: MIT
// The examiner's paper exam series: where the statements come from, the exam identification, and
// one series of documents (exam paper, reference file, template, the other-language copy).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "bank/bank.h"
#include "platform/output.h"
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

void runPaperExamSeries(LanguageBanks& banks, PaperSeriesState& series, bool hidden);
// The entered text; the one-character text Esc (27) when the examiner pressed Escape.
const char* askExamIdentification(PaperSeriesState& series);
// Keeps the list entries marked 'X', in order; returns the new count.
int keepMarkedStatements(StatementBank& bank);
// 0 produced; -1 when a bank load was abandoned or the printer of the hidden mode cannot be opened.
int producePaperSeries(LanguageBanks& banks, PaperSeriesState& series, bool hidden);
// 0 written or skipped; -1 when the hidden mode's printer cannot be opened (reported).
int writePaperDocument(StatementBank& bank, PaperSeriesState& series, bool hidden, int kind, const char* prefix);
// The place opened, Cancelled for Escape, Unavailable when the chosen output cannot be opened.
Destination chooseOutput(PaperSeriesState& series, bool hidden, int kind);
// The place the name leads to, opened; Unavailable on Escape or when it cannot be opened.
Destination openNamedOutput(PaperSeriesState& series, const char* label, const char* labelTail);
void offerReferenceFile(StatementBank& bank, PaperSeriesState& series, bool hidden);
