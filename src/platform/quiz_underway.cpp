// SPDX-License-Identifier: MIT
// The mark of a quiz under way, told to the edge when it comes and goes.
#include "platform/quiz_underway.h"

QuizUnderwayEdge g_quizUnderwayEdge;

namespace {

int g_depth = 0;  // quizzes under way, one inside another

void tell(bool underway) {
    if (g_quizUnderwayEdge.changed) g_quizUnderwayEdge.changed(underway);
}

}  // namespace

QuizUnderway::QuizUnderway() {
    if (g_depth++ == 0) tell(true);
}

QuizUnderway::~QuizUnderway() {
    if (--g_depth == 0) tell(false);
}

bool quizUnderway() { return g_depth > 0; }
