// Running a quiz: composition, the page browser with answer entry, grading and the review.
#pragma once

// 27 when cancelled, otherwise the key that ended it (68 for F10).
int runQuiz(int mode);
