// SPDX-License-Identifier: MIT
// The table of the menu's activities and what each does.
#include "shell/menu_activities.h"

#include <algorithm>
#include <cstring>

#include "bank/bank.h"
#include "guide/guide.h"
#include "paper/exam_from_file.h"
#include "paper/paper_series.h"
#include "platform/screen_record.h"
#include "progress/menu_due.h"
#include "progress/progress_screen.h"
#include "progress/recorded_exam.h"
#include "quiz/quiz.h"
#include "quiz/quiz_list.h"
#include "text/menu_texts.h"
#include "ui/key_choice.h"
#include "ui/screen.h"

namespace {

MenuNext everyStatement(Program& program) {
    program.quiz.examMode = false;
    runQuiz(program.quiz, program.journal, program.languages, program.banks, program.history, QuizEveryStatement);
    return MenuNext::Stay;
}

MenuNext paperSeries(Program& program) {
    runPaperExamSeries(program.quiz, program.journal, program.banks, program.paperSeries, program.languages, false);
    return MenuNext::Stay;
}

MenuNext hiddenPaperSeries(Program& program) {
    runPaperExamSeries(program.quiz, program.journal, program.banks, program.paperSeries, program.languages, true);
    return MenuNext::Stay;
}

MenuNext guide(Program& program) {
    showGuide(program.banks.settings, program.guide, program.languages.currentLanguage);
    return MenuNext::Stay;
}

MenuNext randomBrowse(Program& program) {
    program.quiz.examMode = false;
    runQuiz(program.quiz, program.journal, program.languages, program.banks, program.history, QuizRandomBrowse);
    return MenuNext::Stay;
}

// Drawn at random or read from a reference file; Esc goes back to the menu.
enum ExamSource { ExamDrawn = 0, ExamFromFile = 1 };

MenuNext exam(Program& program) {
    program.quiz.examMode = true;
    const Language language = program.languages.currentLanguage;
    switch (chooseKey(msg(examSourceQuestion, language), msg(examSourceKeys, language))) {
        case ExamDrawn: runRecordedExam(program.quiz, program.journal, program.languages, program.banks, program.history); break;
        case ExamFromFile: runExamFromFile(program.quiz, program.journal, program.languages, program.banks, program.history); break;
        default: break;
    }
    return MenuNext::Stay;
}

// A reload abandoned ends the menu.
MenuNext switchLanguage(Program& program) {
    const Language language = otherLanguage(program.languages.currentLanguage);
    settleLanguage(program.languages, language);
    tellScreenLanguage(language);
    return loadLanguageBank(program.banks, language).abandoned() ? MenuNext::Leave : MenuNext::Stay;
}

MenuNext quit(Program&) { return MenuNext::Leave; }

MenuNext progress(Program& program) {
    runProgressScreen(program.quiz, program.journal, program.languages.currentLanguage, program.banks.of(program.languages.currentLanguage), program.history);
    return MenuNext::Stay;
}

std::string progressNote(Program& program, Language language) {
    return progressEntrySuffix(program.banks.of(language), program.history, language);
}

// Rows in key-set order (the hidden key last, after every listed key).
constexpr std::array<MenuActivity, menuActivityCount> table{{
    {{"J", "V"}, menuEveryStatementEntry, everyStatement},
    {{"K", "E"}, menuPaperSeriesEntry, paperSeries},
    {{"O", "I"}, menuGuideEntry, guide},
    {{"S", "B"}, menuRandomBrowseEntry, randomBrowse},
    {{"T", "T"}, menuExamEntry, exam},
    {{"V", "S"}, menuSwitchLanguageEntry, switchLanguage},
    {{"X", "X"}, menuQuitEntry, quit},
    {{"E", "F"}, menuProgressEntry, progress, progressNote},
    {menuHiddenPaperSeriesKey, menuUnlisted, hiddenPaperSeries},
}};

// Every key is one character, a listed entry starts with its key, and no key of a language is
// given twice: one forgotten or doubled key would start the wrong activity.
constexpr bool wellFormed() {
    for (std::size_t language = 0; language < languageCount; ++language)
        for (std::size_t row = 0; row < table.size(); ++row) {
            const char* key = table[row].key.texts[language];
            if (key[0] == '\0' || key[1] != '\0') return false;
            const char* entry = table[row].entry.texts[language];
            if (listed(table[row]) && entry[0] != key[0]) return false;
            if (!listed(table[row]) && entry[0] != '\0') return false;
            for (std::size_t other = 0; other < row; ++other)
                if (table[other].key.texts[language][0] == key[0]) return false;
        }
    return true;
}
static_assert(wellFormed(), "each activity needs one key per language, unique, and first in its entry");

}  // namespace

const std::array<MenuActivity, menuActivityCount>& menuActivities() { return table; }

std::vector<const MenuActivity*> shownMenuActivities(Language language) {
    std::vector<const MenuActivity*> shown;
    for (const MenuActivity& activity : table)
        if (listed(activity)) shown.push_back(&activity);
    // strcmp compares unsigned bytes: the code page 437 order.
    std::sort(shown.begin(), shown.end(), [language](const MenuActivity* a, const MenuActivity* b) {
        return std::strcmp(a->entry.in(language), b->entry.in(language)) < 0;
    });
    return shown;
}

std::vector<const char*> shownMenuEntries(Language language) {
    std::vector<const char*> entries;
    for (const MenuActivity* activity : shownMenuActivities(language)) entries.push_back(activity->entry.in(language));
    return entries;
}

std::string shownMenuText(const MenuActivity& activity, Program& program, Language language) {
    std::string text = activity.entry.in(language);
    if (activity.note != nullptr) text += activity.note(program, language);
    return text;
}

std::string menuKeySet(Language language) {
    std::string keys;
    for (const MenuActivity& activity : table) keys += activity.key.in(language);
    return keys;
}
