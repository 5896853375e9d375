// SPDX-License-Identifier: MIT
#include "history/exam_figures.h"

// Both functions filter the log's exams by language; latestExams walks from the back and so relies
// on the log holding the oldest exam first.
RecentExams latestExams(const HistoryLog& log, Language language) {
    RecentExams recent;
    for (auto it = log.exams.rbegin(); it != log.exams.rend() && recent.count < recentExamCount;
         ++it)
        if (it->language == language) recent.exams[recent.count++] = *it;
    return recent;
}

PredictionScore predictionScore(const HistoryLog& log, Language language) {
    PredictionScore score;
    double sum = 0;
    for (const ExamSummaryRecord& e : log.exams) {
        if (e.language != language || e.predictedAccepted < 0) continue;
        // A prediction of 0.8 adds 0.04 for an accepted exam and 0.64 for a failed one.
        const double miss = e.predictedAccepted - (e.accepted ? 1.0 : 0.0);
        sum += miss * miss;
        ++score.exams;
    }
    if (score.exams > 0) score.meanBrier = sum / score.exams;
    return score;
}
