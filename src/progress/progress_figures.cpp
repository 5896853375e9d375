// SPDX-License-Identifier: MIT
#include "progress/progress_figures.h"

ExamPredictionScore examPredictionScore(const HistoryLog& log, Language language,
                                        const ExamRule& rule) {
    ExamPredictionScore score;
    double sum = 0;
    for (const ExamSummaryRecord& e : log.exams) {
        if (e.language != language || e.predictedAccepted < 0) continue;
        const double miss = e.predictedAccepted - (examPassed(e, rule) ? 1.0 : 0.0);
        sum += miss * miss;
        ++score.exams;
    }
    if (score.exams > 0) score.meanBrier = sum / score.exams;
    return score;
}

void computeProgressFigures(const StatementBank& bank, Language language, const HistoryLog& log,
                            std::int64_t nowMs, const ExamDate& examDate, const ChosenParts& chosen,
                            const ExamRule& rule, ProgressTable& table, ProgressFigures& figures) {
    KeptLanguage kept;
    kept.evidence = keptEvidenceOf(evidenceOf(log.answers, language));
    computeProgressFigures(bank, language, kept, log, nowMs, examDate, chosen, rule, table, figures);
}

void computeProgressFigures(const StatementBank& bank, Language language, KeptLanguage& kept,
                            const HistoryLog& log, std::int64_t nowMs, const ExamDate& examDate,
                            const ChosenParts& chosen, const ExamRule& rule, ProgressTable& table,
                            ProgressFigures& figures) {
    bringUpToDate(kept);
    progressOfBank(bank, kept, nowMs, table);
    figures = ProgressFigures{};
    figures.language = language;
    figures.chosen = chosen;
    figures.rule = rule;
    figures.nowMs = nowMs;
    figures.today = readinessOf(bank, table, chosen.parts.data(), chosen.count, nowMs, rule);
    figures.onExamDate = figures.today;
    if (examDate.set && !(examDate < dateOf(nowMs))) {
        figures.examDate = examDate;
        const std::int64_t examMs = std::max(examDateMs(examDate), nowMs);
        figures.onExamDate = readinessOf(bank, table, chosen.parts.data(), chosen.count, examMs, rule);
    }
    figures.check = keptPredictionCheck(kept);
    figures.exams = examPredictionScore(log, language, rule);
    figures.seen = table.seen;
    figures.statements = table.count;
    figures.unreadableLines = log.unreadableLines;
    PlanFigures& plan = figures.plan;
    plan.forecast = computeForecast(bank, table, chosen, nowMs, figures.examDate, rule);
    plan.aptitude = computeAptitude(bank, kept.evidence, table, chosen, nowMs);
    plan.weakest = computeWeakest(bank, table, chosen);
    plan.recent = computeRecentExams(log, language, rule);
}
