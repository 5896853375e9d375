// SPDX-License-Identifier: MIT
#include "progress/progress_json.h"

#include <algorithm>
#include <cstdio>

#include "history/fingerprint.h"

namespace {

constexpr const char* stateWords[statementStateCount] = {"unseen", "learning", "learned", "due"};

std::string number(double value, int decimals = 6) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string readinessObject(const Readiness& r) {
    std::string out = "{\"pass\": " + number(r.passed) + ", \"no_knock_out\": " +
                      number(r.accepted) + ", \"expected_correct\": " +
                      number(r.expectedCorrect, 3) + ", \"most_likely_grade\": " +
                      std::to_string(r.mostLikelyStep) + ", \"grade_steps\": [";
    for (int s = 0; s < gradeStepCount; ++s) out += (s ? ", " : "") + number(r.steps[s]);
    return out + "]}";
}

// A group's aptitude: statements seen, and the first answers of the last 30 days.
std::string aptitudeFields(const GroupAptitude& g) {
    return ", \"seen\": " + std::to_string(g.seen) + ", \"answers_30d\": " + std::to_string(g.answers) +
           ", \"right_30d\": " + std::to_string(g.right);
}

std::string boolean(bool value) { return value ? "true" : "false"; }

std::string share(int part, int whole) {
    return whole > 0 ? number(static_cast<double>(part) / whole) : std::string("null");
}

std::string groupNumberText(const StatementBank& bank, int part, int group) {
    char text[16];
    std::snprintf(text, sizeof text, "\"%02d\"", std::max<int>(0, bank.parts[part].groups[group].number));
    return text;
}

// The planning figures: the forecast and the exam plan, the weakest groups and statements, the
// latest exams.
std::string planFields(const StatementBank& bank, const ProgressFigures& f) {
    const PlanFigures& plan = f.plan;
    const Forecast& fc = plan.forecast;
    std::string out = "  \"due_today\": " + std::to_string(fc.due[0]) + ",\n";
    out += "  \"forecast\": {\"days\": [";
    for (int d = 0; d < forecastDayCount; ++d) out += (d ? ", " : "") + std::to_string(forecastDays[d]);
    out += "], \"due\": [";
    for (int d = 0; d < forecastDayCount; ++d) out += (d ? ", " : "") + std::to_string(fc.due[d]);
    out += "], \"not_learned\": " + std::to_string(fc.notLearned) + ", \"steps_left\": " +
           std::to_string(fc.stepsLeft) + ", \"exam_plan\": ";
    if (fc.examDateSet)
        out += "{\"days_left\": " + std::to_string(fc.daysLeft) + ", \"per_day\": " +
               std::to_string(fc.perDay) + ", \"in_time\": " + boolean(fc.inTime) +
               ", \"kept_up\": " + readinessObject(fc.keptUp) + "}";
    else
        out += "null";
    out += "},\n";
    out += "  \"weakest_groups\": [";
    const Aptitude& a = plan.aptitude;
    for (int k = 0; k < a.weakestCount; ++k) {
        const WeakGroup& w = a.weakest[k];
        const GroupAptitude& g = a.groups[w.part][w.group];
        out += std::string(k ? ", " : "") + "{\"part\": " + std::to_string(w.part + 1) + ", \"group\": " +
               groupNumberText(bank, w.part, w.group) + ", \"right_share_30d\": " + share(g.right, g.answers) + "}";
    }
    out += "],\n  \"weakest_statements\": [";
    for (int k = 0; k < plan.weakest.count; ++k) {
        const WeakStatement& w = plan.weakest.entries[k];
        const Statement& s = bank.statements[w.statement];
        char line[256];
        std::snprintf(line, sizeof line,
                      "%s    {\"reference\": \"%02d%03d\", \"part\": %d, \"wrong\": %d, \"right\": %d, "
                      "\"last_asked\": \"%s\"}",
                      k ? ",\n" : "\n", std::max<int>(0, bank.parts[s.part].groups[s.groupIndex].number), s.number,
                      s.part + 1, w.wrong, w.right, formatUtcTime(w.latestMs).c_str());
        out += line;
    }
    out += plan.weakest.count ? "\n  ],\n" : "],\n";
    out += "  \"recent_exams\": [";
    for (int k = 0; k < plan.recent.count; ++k) {
        const ExamSummaryRecord& e = plan.recent.exams[k];
        std::string parts, correct, count;
        for (int p = 0; p < e.chosenCount && p < partCount; ++p) {
            parts += (p ? ", " : "") + std::to_string(e.parts[p] + 1);
            correct += (p ? ", " : "") + std::to_string(e.correct[p]);
            count += (p ? ", " : "") + std::to_string(e.count[p]);
        }
        out += std::string(k ? ",\n" : "\n") + "    {\"time\": \"" + formatUtcTime(e.timeMs) +
               "\", \"parts\": [" + parts + "], \"correct\": [" + correct + "], \"count\": [" + count +
               "], \"grade\": " + std::to_string(e.gradeStep) + ", \"passed\": " +
               boolean(plan.recent.passed[k]) + ", \"predicted\": " +
               (e.predictedAccepted >= 0 ? number(e.predictedAccepted) : std::string("null")) + "}";
    }
    out += plan.recent.count ? "\n  ],\n" : "],\n";
    return out;
}

}  // namespace

std::string progressJson(const StatementBank& bank, const ProgressTable& table,
                         const ProgressFigures& f) {
    const Readiness& r = f.onExamDate;
    std::string out = "{\n";
    out += std::string("  \"language\": \"") + (f.language == LanguageSwedish ? "sv" : "fi") + "\",\n";
    out += "  \"parts\": [";
    for (int k = 0; k < f.chosen.count; ++k)
        out += (k ? ", " : "") + std::to_string(f.chosen.parts[k] + 1);
    out += "],\n";
    out += "  \"exam_size\": " + std::to_string(r.examSize) + ",\n";
    out += "  \"pass\": " + number(r.passed) + ",\n";
    out += "  \"pass_mark\": " + (r.passMark == noPassMark ? std::string("null") : std::to_string(r.passMark)) + ",\n";
    out += "  \"knock_out_limit\": " +
           (r.knockOutApplies ? std::to_string(r.knockOutLimit) : std::string("null")) + ",\n";
    out += "  \"expected_correct\": " + number(r.expectedCorrect, 3) + ",\n";
    out += "  \"most_likely_grade\": " + std::to_string(r.mostLikelyStep) + ",\n";
    out += "  \"grade_steps\": [";
    for (int s = 0; s < gradeStepCount; ++s) out += (s ? ", " : "") + number(r.steps[s]);
    out += "],\n";
    out += "  \"exam_date\": " + (f.examDate.set ? "\"" + isoDate(f.examDate) + "\"" : std::string("null")) + ",\n";
    out += "  \"today\": " + readinessObject(f.today) + ",\n";
    const KnowledgeParameters& p = table.parameters;
    out += "  \"model\": {\"fitted\": " + std::string(p.fitted ? "true" : "false") +
           ", \"unseen_known\": " + number(p.unseenKnown) + ", \"learn_chance\": " +
           number(p.learnChance) + ", \"forget_scale\": " + number(p.forgetScale) +
           ", \"forget_decay\": " + number(p.forgetDecay) + ", \"shared_spread\": " +
           number(p.sharedSpread) + "},\n";
    out += "  \"check\": {\"answers\": " + std::to_string(f.check.answers) + ", \"right\": " +
           std::to_string(f.check.right) + ", \"mean_predicted\": " + number(f.check.meanPredicted) +
           ", \"brier\": " + number(f.check.modelBrier) + ", \"constant_brier\": " +
           number(f.check.constantBrier) + "},\n";
    out += "  \"exams\": {\"predicted\": " + std::to_string(f.exams.exams) + ", \"brier\": " +
           (f.exams.exams ? number(f.exams.meanBrier) : std::string("null")) + "},\n";
    out += "  \"answered\": " + std::to_string(f.seen) + ",\n";
    out += planFields(bank, f);
    out += "  \"groups\": [";
    bool first = true;
    for (int k = 0; k < f.chosen.count; ++k) {
        const int part = f.chosen.parts[k];
        const BankPart& bp = bank.parts[part];
        for (int g = 0; g < bp.groupCount && g < maxGroups; ++g) {
            char group[16];
            std::snprintf(group, sizeof group, "%02d", bp.groups[g].number < 0 ? 0 : bp.groups[g].number);
            out += std::string(first ? "\n" : ",\n") + "    {\"part\": " + std::to_string(part + 1) +
                   ", \"group\": \"" + group + "\", \"statements\": " +
                   std::to_string(bp.groups[g].statementCount) + ", \"quota\": " +
                   std::to_string(std::min<int>(f.rule.quotas[part][g], bp.groups[g].statementCount)) +
                   aptitudeFields(f.plan.aptitude.groups[part][g]) + "}";
            first = false;
        }
    }
    out += first ? "],\n" : "\n  ],\n";
    out += "  \"statements\": [";
    const std::int64_t atMs = f.examDate.set ? std::max(examDateMs(f.examDate), f.nowMs) : f.nowMs;
    first = true;
    for (int i = 0; i < bank.statementCount && i < table.count; ++i) {
        const Statement& s = bank.statements[i];
        bool chosen = false;
        for (int k = 0; k < f.chosen.count; ++k) chosen = chosen || f.chosen.parts[k] == s.part;
        if (!chosen) continue;
        char line[256];
        std::snprintf(line, sizeof line,
                      "%s    {\"reference\": \"%02d%03d\", \"part\": %d, \"sign\": \"%c\", "
                      "\"fingerprint\": \"%016llx\", \"state\": \"%s\", \"p_right\": %s}",
                      first ? "\n" : ",\n", groupOf(bank, s).number < 0 ? 0 : groupOf(bank, s).number, s.number,
                      s.part + 1, s.sign, static_cast<unsigned long long>(statementFingerprint(s)),
                      stateWords[table.statements[i].state], number(rightChanceAt(table, i, atMs)).c_str());
        out += line;
        first = false;
    }
    out += first ? "]\n" : "\n  ]\n";
    return out + "}\n";
}
