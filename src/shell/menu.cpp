// SPDX-License-Identifier: MIT
// The main menu: the listed activities sorted by their text, one key, and the activity it names.
#include "shell/menu.h"

#include <string>

#include "paper/exam_from_file.h"
#include "paper/paper_series.h"
#include "platform/console.h"
#include "platform/screen_record.h"
#include "quiz/quiz_list.h"
#include "shell/menu_activities.h"
#include "text/menu_texts.h"
#include "ui/key_choice.h"
#include "ui/screen.h"

namespace {

const MenuActivity& showMenuAndChoose(Language language, Program& program) {
    setWindow(1, 1, screenColumns, screenRows);
    setColours(LightGrey, Black);
    setTextAttr(LightGrey);  // whatever the last activity left, the menu is light grey on black
    clearWindow();
    gotoXY(1, 3);
    putText(msg(menuTitle, language));
    putText("\r\n\r\n");
    ScreenRecord& record = beginScreen(ScreenMenu);
    record.heading = msg(menuTitle, language);
    for (const MenuActivity* activity : shownMenuActivities(language)) {
        const std::string text = shownMenuText(*activity, program, language);
        addScreenChoice(record, static_cast<unsigned char>(text[0]), text.c_str());
        putText("   ");
        putText(text.c_str());
        putText("\r\n");
    }
    putText("\r\n");
    const std::string keys = menuKeySet(language);
    const int chosen = chooseKey(msg(menuPrompt, language), keys.c_str());
    return menuActivities()[static_cast<std::size_t>(chosen)];
}

}  // namespace

void runMainMenu(Program& program) {
    // An official exam cut short is taken up before anything else.
    offerInterruptedExams(program.quiz, program.journal, program.languages, program.banks, program.history);
    for (;;) {
        program.paperSeries.referencesSettled = false;
        const MenuActivity& activity = showMenuAndChoose(program.languages.currentLanguage, program);
        program.quiz.officialExam = false;
        if (activity.run(program) == MenuNext::Leave) return;
    }
}
