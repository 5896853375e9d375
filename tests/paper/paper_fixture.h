// SPDX-License-Identifier: MIT
// The fixture of the paper tests: common state reset, Finnish texts, an empty quiz record, a
// fresh working directory, and a small two-part bank for printed documents.
#pragma once

#include <string>
#include <vector>

#include "bank/bank.h"
#include "history/history_keeping.h"
#include "paper/document_writer.h"
#include "platform/output.h"
#include "platform/scripted_edge.h"
#include "quiz/exam_journal.h"
#include "quiz/quiz_list.h"
#include "support/bank_support.h"
#include "support/fixture_bank.h"
#include "support/paper_support.h"
#include "support/test_support.h"

class PaperTest : public BankRecordTest {
protected:
    QuizState quiz;       // the quiz the test drives
    ExamJournal journal;  // and its journal

protected:
    HistoryKeeping history;  // the run's history record (keeps nothing unless a test settles it)
    TempDir dir;

    void SetUp() override {
        BankRecordTest::SetUp();
        useLanguage(LanguageFinnish);
        fixtureClearBank(bank);
    }
    void TearDown() override { fixtureClearBank(bank); }

    // Puts bank statements into the quiz list in the given order.
    void listStatements(const std::vector<int>& indexes) {
        quiz.list.count = 0;
        for (int index : indexes)
            quiz.list.entries[quiz.list.count++] = static_cast<std::int16_t>(index);
    }

    // The document of the current list, written to a file and read back.
    std::string documentBytes(int kind, bool hidden = false, const char* prefix = documentPrefix) {
        Output out = papertest::fileOutput(dir.file("document"));
        EXPECT_TRUE(writeExamDocument(quiz, languages.outputLanguage, bank, hidden, out, kind, prefix));
        return readFileBytes(dir.file("document"));
    }
};

// Statement indexes of the two-part bank.
struct TwoPartBank {
    int threeLines, oneLine, twoLines, plain;
};

// Part 0 (group 01: a three-line text with a double blank, a one-line text) and part 1 (group
// 11: a two-line text, a plain one); part 2 present without statements in the list.
inline TwoPartBank fixtureTwoPartBank(StatementBank& bank) {
    TwoPartBank b{};
    fixtureAddPart(bank, 0, "TESTI OSA 0", "1.0");
    fixtureAddGroup(bank, 0, 1, toCp437("Ryhmä 01").c_str());
    b.threeLines = fixtureAddStatement(bank, 
        0, 4, '+', toCp437("Hätäliikenteessä  käytetään\r\nkutsua MAYDAY kolme\r\nkertaa.").c_str());
    b.oneLine = fixtureAddStatement(bank, 0, 7, '-', toCp437("Asemalla on oltava sammutin.").c_str());
    fixtureAddPart(bank, 1, "TESTI OSA 1", "1.1");
    fixtureAddGroup(bank, 1, 11, nullptr);
    b.twoLines =
        fixtureAddStatement(bank, 1, 1, '+', toCp437("Lupa on haettava\r\nennen lähettämistä.").c_str());
    b.plain = fixtureAddStatement(bank, 1, 12, '-', toCp437("Toinen väite.").c_str());
    fixtureAddPart(bank, 2, "TESTI OSA 2", "1.2");
    fixtureAddGroup(bank, 2, 21, nullptr);
    fixtureAddStatement(bank, 2, 1, '+', toCp437("Kolmannen osan väite.").c_str());
    return b;
}
