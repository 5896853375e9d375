// SPDX-License-Identifier: MIT
// The fixture of the results tests: a sealed bank of both languages (three parts of two groups
// of three statements: +, -, + in each group) in the working directory, and answer files
// written by the program's own answer-file writer after an exam of every statement of a
// language.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

#include "bank/bank.h"
#include "paper/record_files.h"
#include "platform/console.h"
#include "platform/scripted_edge.h"
#include "platform/system.h"
#include "quiz/exam_journal.h"
#include "quiz/quiz_list.h"
#include "support/paper_support.h"
#include "tool_fixture.h"

class ResultsTest : public ToolTest {
protected:
    QuizState quiz;       // the quiz the test drives
    ExamJournal journal;  // and its journal

protected:
    std::optional<std::string> dataVariable;  // KMODULI_DATA of the environment, put back after

    void SetUp() override {
        ToolTest::SetUp();
        if (const char* value = std::getenv("KMODULI_DATA")) dataVariable = value;
        ::unsetenv("KMODULI_DATA");
        g_clockState.fixed = true;
        g_clockState.date = CalendarDate{12, 6, 2025};
        papertest::writeBilingualBank(settings, dir);
    }
    void TearDown() override {
        releaseBank(bank);
        if (dataVariable) ::setenv("KMODULI_DATA", dataVariable->c_str(), 1);
    }

    // An exam of the language's 18 statements in bank order; how is one letter per statement:
    // 'c' answered correctly, 'w' wrongly, '?' not answered. Returns the answer file's name.
    std::string takeExam(Language language, const std::string& examinee, const std::string& how,
                         const std::string& place = "Tampere", const std::string& supervisor = "Ville Valvoja",
                         const std::string& identification = "007 12.6.2025 /1") {
        useLanguage(language);
        resetConsole();
        scriptKeys("\r");
        runUntilEnd([this, language] { loadLanguageBank(banks, language); });
        StatementBank& bank = banks.of(language);
        quiz = QuizState{};
        for (int i = 0; i < bank.statementCount && i < static_cast<int>(how.size()); ++i) {
            Statement& s = bank.statements[i];
            quiz.list.entries[quiz.list.count++] = static_cast<std::int16_t>(i);
            s.answer = how[i] == 'c' ? s.sign : how[i] == 'w' ? (s.sign == '+' ? '-' : '+') : '?';
        }
        copyField(quiz.particulars.identification, identification);
        copyField(quiz.particulars.place, place);
        copyField(quiz.particulars.supervisor, supervisor);
        copyField(quiz.particulars.examinee, examinee);
        resetConsole();
        scriptKeys("\r");
        runUntilEnd([&] { writeAnswerFile(quiz, journal, language, bank); });
        std::string row = screenRowTrimmed(1);
        std::string name = row.substr(row.rfind(' ') + 1);
        EXPECT_EQ(name.substr(0, 8), "E250612.") << row;
        return name;
    }

private:
    static void copyField(char (&field)[41], const std::string& utf8) {
        std::string cp437 = toCp437(utf8);
        std::snprintf(field, sizeof field, "%s", cp437.c_str());
    }
};
