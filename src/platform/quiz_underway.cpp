// SPDX-License-Identifier: MIT
// The mark of a quiz under way, told to the edge when it comes and goes.
#include "platform/quiz_underway.h"

QuizUnderwayEdge quizUnderwayEdge;

namespace {

int depth = 0;  // quizzes under way, one inside another

void tell(bool underway) {
    if (quizUnderwayEdge.changed) quizUnderwayEdge.changed(underway);
}

}  // namespace

QuizUnderway::QuizUnderway() {
    if (depth++ == 0) tell(true);
}

QuizUnderway::~QuizUnderway() {
    if (--depth == 0) tell(false);
}

bool quizUnderway() { return depth > 0; }
