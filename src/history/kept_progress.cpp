// SPDX-License-Identifier: MIT
// A language's figures kept up to date: a fit when due, then a replay of what is new.
#include "history/kept_progress.h"

#include <algorithm>

#include "history/fingerprint.h"

// Keeps one language's fit and replay in step with its growing evidence, and reads the figures off
// them. bringUpToDate asks refitDue whether the parameters must be made afresh: a new fit discards
// the replay, while a standing one lets it carry on from kept.replayed. progressOfBank and
// keptPredictionCheck only read that state, so bringUpToDate must run first for them to cover the
// latest answers.
bool refitDue(const KeptLanguage& kept) {
    const std::size_t answers = kept.evidence.count;
    if (!kept.fitMade) return true;
    if (answers == kept.fittedAnswers) return false;
    if (answers < refitAlwaysBelow) return true;
    // A fit from 2050 answers stands until 205 more have come, at 2255.
    return answers - kept.fittedAnswers >= kept.fittedAnswers / refitGrowthShare;
}

void bringUpToDate(KeptLanguage& kept) {
    if (refitDue(kept)) {
        kept.parameters = fitKeptKnowledge(kept.evidence);
        kept.fitMade = true;
        kept.fittedAnswers = kept.evidence.count;
        ++kept.fits;
        // Progress replayed with the old parameters cannot be continued with new ones, so
        // statements and count restart together.
        kept.statements.clear();
        kept.replayed = 0;
    }
    // Without any answers this also returns before a mark is looked up.
    if (kept.replayed == kept.evidence.count) return;
    kept.statements.resize(kept.evidence.fingerprints.size());
    // The reader starts at the mark before the first answer not replayed and steps to it.
    const EvidenceMark& mark = kept.evidence.marks[kept.replayed / evidenceMarkStride];
    EvidenceReader reader(kept.evidence, mark);
    EvidenceItem item;
    while (reader.position() < kept.replayed) reader.next(item);
    const double curveFactor = curveFactorOf(kept.parameters.forgetDecay);
    while (reader.next(item)) {
        const double predicted = replayFirstAnswer(kept.statements[item.statement], kept.parameters,
                                                   curveFactor, item.timeMs, item.right);
        // The count before its increment is this answer's number, which keptPredictionCheck relies
        // on to find the oldest slot.
        const std::size_t slot = kept.replayed % checkedAnswers;
        kept.predicted[slot] = predicted;
        kept.rights[slot] = item.right ? 1 : 0;
        ++kept.replayed;
    }
}

void progressOfBank(const StatementBank& bank, const KeptLanguage& kept, std::int64_t nowMs,
                    ProgressTable& table) {
    table.count = bank.statementCount;
    table.seen = 0;
    table.parameters = kept.parameters;
    for (int i = 0; i < bank.statementCount; ++i) {
        StatementProgress& p = table.statements[i];
        const int found = keptStatementOf(kept.evidence, statementFingerprint(bank.statements[i]));
        // A statement without replayed answers gets blank progress, which also overwrites what the
        // table held before.
        p = found < 0 || static_cast<std::size_t>(found) >= kept.statements.size()
                ? StatementProgress{}
                : kept.statements[static_cast<std::size_t>(found)];
        if (p.answers == 0) continue;
        ++table.seen;
        // Only the table's copy is settled, so the kept replay does not depend on nowMs.
        settleProgressState(p, nowMs);
    }
}

PredictionCheck keptPredictionCheck(const KeptLanguage& kept) {
    const std::size_t count = std::min<std::size_t>(kept.replayed, checkedAnswers);
    std::array<double, checkedAnswers> predicted{};
    std::array<char, checkedAnswers> rights{};
    // Oldest first, as the check sums them.
    for (std::size_t k = 0; k < count; ++k) {
        // Were checkedAnswers 100 and replayed 250, k = 0 would read slot 50, the next to be
        // overwritten.
        const std::size_t slot = (kept.replayed - count + k) % checkedAnswers;
        predicted[k] = kept.predicted[slot];
        rights[k] = kept.rights[slot];
    }
    return checkOf(predicted.data(), rights.data(), static_cast<int>(count));
}

std::vector<Evidence> evidenceList(const KeptEvidence& kept) {
    std::vector<Evidence> list;
    list.reserve(kept.count);
    EvidenceReader reader(kept);
    for (EvidenceItem item; reader.next(item);)
        list.push_back({item.timeMs, kept.fingerprints[item.statement], item.right});
    return list;
}

KeptEvidence keptEvidenceOf(const std::vector<Evidence>& evidence) {
    KeptEvidence kept;
    for (const Evidence& e : evidence) keepEvidence(kept, e.timeMs, e.fingerprint, e.right);
    return kept;
}
