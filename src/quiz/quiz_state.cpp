// The one quiz record: list, chosen parts, exam particulars, mode and resume row.
#include "quiz/quiz_list.h"

QuizState quiz;
