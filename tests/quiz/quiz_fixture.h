// SPDX-License-Identifier: MIT
// The fixture of the quiz tests: common state reset, an empty bank and quiz record, Finnish
// screen texts, a spread random sequence and the screen recorded at every key read.
#pragma once

#include <string>
#include <vector>

#include "bank/bank.h"
#include "history/history_keeping.h"
#include "platform/console.h"
#include "platform/scripted_edge.h"
#include "quiz/exam_journal.h"
#include "quiz/quiz_list.h"
#include "support/bank_support.h"
#include "support/fixture_bank.h"
#include "support/quiz_support.h"
#include "support/test_support.h"
#include "text/cp437.h"

class QuizTest : public BankRecordTest {
protected:
    QuizState quiz;       // the quiz the test drives
    ExamJournal journal;  // and its journal

protected:
    HistoryKeeping history;  // the run's history record (keeps nothing unless a test settles it)
    void SetUp() override {
        BankRecordTest::SetUp();
        useLanguage(LanguageFinnish);
        fixtureClearBank(bank);
        useSpreadRandomSequence();
        recordKeyMoments();
    }
    void TearDown() override { fixtureClearBank(bank); }
};

// The statements of the quiz list, as bank indexes, in list order.
inline std::vector<int> listedStatements(const QuizState& quiz) {
    return std::vector<int>(quiz.list.entries.begin(), quiz.list.entries.begin() + quiz.list.count);
}


// Extended keys in a list of script codes: extended(81) is PgDn.
inline constexpr int extended(int code) { return 1000 + code; }
inline void scriptCodes(const std::vector<int>& codes) {
    for (int code : codes) {
        if (code >= 1000)
            scriptExtended(code - 1000);
        else
            scriptKey(code);
    }
}

// Answers page after page: per page one character per statement, '+' or '-' to answer it and
// ' ' to leave it unanswered (Enter). An answered last statement of a page is followed by PgDn;
// Enter there is a PgDn already. Nothing follows the last page.
inline void scriptPages(const std::vector<std::string>& pages) {
    for (std::size_t p = 0; p < pages.size(); ++p) {
        for (char c : pages[p]) scriptKey(c == ' ' ? '\r' : c);
        if (p + 1 < pages.size() && pages[p].back() != ' ') scriptExtended(81);
    }
}

// The pages of the quota bank's full exam: one-line cards, seven to a page, one group a page.
inline std::vector<std::string> quotaExamPages(char key) {
    const int sizes[] = {7, 3, 2, 3, 2, 3, 7, 1, 2, 6, 2, 2, 4, 1, 2, 3, 2, 4, 2, 1, 1};
    std::vector<std::string> pages;
    for (int n : sizes) pages.push_back(std::string(n, key));
    return pages;
}
