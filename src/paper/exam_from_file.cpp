// SPDX-License-Identifier: MIT
// The exam read from a reference file, and the answer file of an official one.
#include "paper/exam_from_file.h"

#include "paper/record_files.h"
#include "platform/keys.h"
#include "quiz/browser.h"
#include "quiz/quiz.h"
#include "quiz/quiz_list.h"
#include "text/program_state.h"

int runExamFromFile() {
    const int k = runQuiz(QuizFromFile);
    if (k != KeyEsc && program.officialExam) {
        clearFullScreen();
        writeAnswerFile();
    }
    return k;
}
