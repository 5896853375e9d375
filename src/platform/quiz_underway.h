// SPDX-License-Identifier: MIT
// Whether a quiz or an exam is under way, for an edge that can warn before the program is left
// while one runs (the web edition asks before a reload or a change of bank). The terminal and the
// scripted edge take no notice.
#pragma once

struct QuizUnderwayEdge {
    void (*changed)(bool underway) = nullptr;  // nullptr: nobody is told
};

extern QuizUnderwayEdge g_quizUnderwayEdge;

// Marks a quiz under way for as long as it lives; a quiz inside another counts once.
struct QuizUnderway {
    QuizUnderway();
    ~QuizUnderway();
    QuizUnderway(const QuizUnderway&) = delete;
    QuizUnderway& operator=(const QuizUnderway&) = delete;
};

// Whether a quiz is under way now.
bool quizUnderway();
