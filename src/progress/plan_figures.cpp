// SPDX-License-Identifier: MIT
#include "progress/plan_figures.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "history/fingerprint.h"
#include "progress/exam_passed.h"

namespace {

constexpr std::int64_t dayMs = 86'400'000;

// Learned once: right at the first answer on three different days since the latest wrong one.
bool learnedOnce(const StatementProgress& p) {
    return p.state == StatementLearned || p.state == StatementDue;
}

bool dueAt(const StatementProgress& p, std::int64_t timeMs) {
    if (!learnedOnce(p)) return false;
    return retrievability(elapsedWholeDays(p.latestMs, timeMs), p.knowledge.memory.stability) <
           dueRecallLimit;
}

// The first day (as a time of that day, counted from nowMs in whole days) on which a statement's
// recall is under the due limit, or -1 when that is not before the last time.
std::int64_t nextDueTime(const StatementKnowledge& k, std::int64_t nowMs, std::int64_t lastMs) {
    for (std::int64_t t = nowMs; t < lastMs; t += dayMs)
        if (retrievability(elapsedWholeDays(k.latestMs, t), k.memory.stability) < dueRecallLimit)
            return t;
    return -1;
}

// Bank index by fingerprint, the first statement of a text standing for its copies.
std::unordered_map<std::uint64_t, int> statementsByFingerprint(const StatementBank& bank) {
    std::unordered_map<std::uint64_t, int> index;
    index.reserve(static_cast<std::size_t>(bank.statementCount) * 2);
    for (int i = 0; i < bank.statementCount; ++i) index.emplace(statementFingerprint(bank.statements[i]), i);
    return index;
}

}  // namespace

bool isChosenStatement(const StatementBank& bank, const ChosenParts& chosen, int statement) {
    if (statement < 0 || statement >= bank.statementCount) return false;
    const int part = bank.statements[statement].part;
    for (int k = 0; k < chosen.count; ++k)
        if (chosen.parts[k] == part) return true;
    return false;
}

int percentShare(int part, int whole) {
    if (whole <= 0) return -1;
    return (200 * part + whole) / (2 * whole);  // rounded half up
}

Forecast computeForecast(const StatementBank& bank, const ProgressTable& table,
                         const ChosenParts& chosen, std::int64_t nowMs, const ExamDate& examDate,
                         const ExamRule& rule) {
    Forecast f;
    const int count = std::min<int>(bank.statementCount, table.count);
    for (int i = 0; i < count; ++i) {
        if (!isChosenStatement(bank, chosen, i)) continue;
        const StatementProgress& p = table.statements[i];
        for (int d = 0; d < forecastDayCount; ++d)
            f.due[d] += d == 0 ? (p.state == StatementDue) : dueAt(p, nowMs + forecastDays[d] * dayMs);
        if (!learnedOnce(p)) {
            ++f.notLearned;
            f.stepsLeft += learnedRunLength - std::min(p.rightDays, learnedRunLength);
        }
    }
    if (!examDate.set || examDate < dateOf(nowMs)) return f;
    f.examDateSet = true;
    const std::int64_t examMs = std::max(examDateMs(examDate), nowMs);
    f.daysLeft = static_cast<int>(utcDayOf(examMs) - utcDayOf(nowMs));
    // Keeping up: every statement answered before is asked again on each day its recall falls
    // under the due limit, and answered right; the others stay as they are.
    std::vector<double> rightChance(static_cast<std::size_t>(bank.statementCount), 0.5);
    for (int i = 0; i < bank.statementCount; ++i) {
        if (i >= table.count) continue;
        StatementKnowledge k = table.statements[i].knowledge;
        if (k.askings > 0 && isChosenStatement(bank, chosen, i)) {
            std::int64_t from = nowMs;
            for (int repeat = 0; repeat < keepUpMostRepeats; ++repeat) {
                const std::int64_t t = nextDueTime(k, from, examMs);
                if (t < 0) break;
                takeFirstAnswer(k, table.parameters, t, true);
                from = t + dayMs;
            }
        }
        rightChance[static_cast<std::size_t>(i)] = rightChanceOf(knownAt(k, table.parameters, examMs));
    }
    f.keptUp = computeReadiness(bank, rightChance.data(), chosen.parts.data(), chosen.count, rule);
    // Learning a statement takes right answers on three different days: the most any one needs
    // must fit in the days left.
    int mostSteps = 0;
    for (int i = 0; i < count; ++i)
        if (isChosenStatement(bank, chosen, i) && !learnedOnce(table.statements[i]))
            mostSteps = std::max(mostSteps, learnedRunLength - std::min(table.statements[i].rightDays, learnedRunLength));
    f.inTime = f.daysLeft >= mostSteps;
    if (f.stepsLeft > 0 && f.daysLeft > 0) f.perDay = (f.stepsLeft + f.daysLeft - 1) / f.daysLeft;
    return f;
}

Aptitude computeAptitude(const StatementBank& bank, const KeptEvidence& evidence,
                         const ProgressTable& table, const ChosenParts& chosen, std::int64_t nowMs) {
    Aptitude a;
    const int count = std::min<int>(bank.statementCount, table.count);
    for (int i = 0; i < count; ++i) {
        const Statement& s = bank.statements[i];
        if (s.part >= partCount || s.groupIndex >= maxGroups) continue;
        GroupAptitude& g = a.groups[s.part][s.groupIndex];
        ++g.statements;
        if (table.statements[i].answers > 0) ++g.seen;
    }
    const auto index = statementsByFingerprint(bank);
    // The bank's statement of each statement of the evidence, looked up once (-1: not in it).
    std::vector<int> inBank(evidence.fingerprints.size(), -1);
    for (std::size_t k = 0; k < inBank.size(); ++k) {
        const auto found = index.find(evidence.fingerprints[k]);
        if (found != index.end()) inBank[k] = found->second;
    }
    const std::int64_t fromMs = nowMs - aptitudeWindowDays * dayMs;
    EvidenceReader reader(evidence, markBefore(evidence, fromMs));
    for (EvidenceItem r; reader.next(r);) {
        if (r.timeMs <= fromMs || r.timeMs > nowMs) continue;
        if (inBank[r.statement] < 0) continue;
        const Statement& s = bank.statements[inBank[r.statement]];
        if (s.part >= partCount || s.groupIndex >= maxGroups) continue;
        GroupAptitude& g = a.groups[s.part][s.groupIndex];
        ++g.answers;
        g.right += r.right;
    }
    // The weakest: the lowest share right over the window among groups answered in it.
    std::vector<WeakGroup> ranked;
    for (int k = 0; k < chosen.count; ++k) {
        const int part = chosen.parts[k];
        for (int g = 0; g < std::min<int>(bank.parts[part].groupCount, maxGroups); ++g)
            if (a.groups[part][g].answers > 0) ranked.push_back({part, g});
    }
    std::stable_sort(ranked.begin(), ranked.end(), [&a](const WeakGroup& x, const WeakGroup& y) {
        const GroupAptitude& gx = a.groups[x.part][x.group];
        const GroupAptitude& gy = a.groups[y.part][y.group];
        const long long left = static_cast<long long>(gx.right) * gy.answers;
        const long long right = static_cast<long long>(gy.right) * gx.answers;
        if (left != right) return left < right;
        return gx.seen * gy.statements < gy.seen * gx.statements;  // less seen is weaker
    });
    a.weakestCount = std::min<int>(weakestGroupCount, static_cast<int>(ranked.size()));
    std::copy_n(ranked.begin(), a.weakestCount, a.weakest.begin());
    return a;
}

WeakestStatements computeWeakest(const StatementBank& bank, const ProgressTable& table,
                                 const ChosenParts& chosen) {
    std::vector<WeakStatement> missed;
    const int count = std::min<int>(bank.statementCount, table.count);
    for (int i = 0; i < count; ++i) {
        const StatementProgress& p = table.statements[i];
        const int wrong = p.answers - p.rightAnswers;
        if (wrong > 0 && isChosenStatement(bank, chosen, i))
            missed.push_back({i, wrong, p.rightAnswers, p.latestMs});
    }
    // Most often wrong first; then the one less often right, then the one missed more lately.
    std::stable_sort(missed.begin(), missed.end(), [](const WeakStatement& a, const WeakStatement& b) {
        if (a.wrong != b.wrong) return a.wrong > b.wrong;
        if (a.right != b.right) return a.right < b.right;
        return a.latestMs > b.latestMs;
    });
    WeakestStatements w;
    w.count = std::min<int>(weakestStatementCount, static_cast<int>(missed.size()));
    std::copy_n(missed.begin(), w.count, w.entries.begin());
    return w;
}

LastExams computeRecentExams(const HistoryLog& log, Language language, const ExamRule& rule) {
    LastExams r;
    for (auto it = log.exams.rbegin(); it != log.exams.rend() && r.count < lastExamCount; ++it) {
        if (it->language != language) continue;
        r.exams[r.count] = *it;
        r.passed[r.count] = examPassed(*it, rule);
        ++r.count;
    }
    return r;
}

CardHistory cardHistoryOf(const HistoryLog& log, Language language, std::uint64_t fingerprint) {
    CardHistory h;
    for (auto it = log.answers.rbegin(); it != log.answers.rend(); ++it) {
        if (it->language != language || it->asking != AskingFirst || it->fingerprint != fingerprint) continue;
        if (h.shown < cardAskingCount) h.askings[h.shown++] = {it->timeMs, it->answer, it->right, it->mode};
        ++h.total;
    }
    return h;
}
