// SPDX-License-Identifier: MIT
// Replaying the history onto the bank's statements.
#include "history/statement_progress.h"

#include <algorithm>

#include "history/fingerprint.h"

namespace {

// Fingerprint to first statement index: open addressing in a fixed table twice the bank's
// largest size, so that a lookup is a probe or two.
constexpr int slotCount = 8192;
// At most half the slots can be taken, so a probe without a match reaches a free slot and the
// loops of insert and find end. The bound also keeps statement indices below 4096, well within a
// slot's int16_t.
static_assert(slotCount >= 2 * maxStatements);

// A free slot is told by its statement alone, so a key left from an earlier fill does no harm.
// Zero is a valid statement index, so statements must be filled with -1 before the first insert.
struct FingerprintIndex {
    std::array<std::uint64_t, slotCount> keys{};
    std::array<std::int16_t, slotCount> statements{};  // -1: free
};

// The shift keeps the top 13 bits of the 64-bit product, a slot from 0 to 8191. It is tied to
// slotCount: a table of another size needs another shift.
int slotOf(std::uint64_t fingerprint) {
    return static_cast<int>((fingerprint * 0x9E3779B97F4A7C15ULL) >> 51);
}

void insert(FingerprintIndex& index, std::uint64_t fingerprint, int statement) {
    for (int slot = slotOf(fingerprint);; slot = (slot + 1) % slotCount) {
        if (index.statements[slot] < 0) {
            index.keys[slot] = fingerprint;
            index.statements[slot] = static_cast<std::int16_t>(statement);
            return;
        }
        if (index.keys[slot] == fingerprint)
            return;  // the same text twice: the first stands for both
    }
}

// Probes in the same order as insert. Entries are not removed one by one, so the first free slot
// met proves the fingerprint absent.
int find(const FingerprintIndex& index, std::uint64_t fingerprint) {
    for (int slot = slotOf(fingerprint);; slot = (slot + 1) % slotCount) {
        if (index.statements[slot] < 0) return -1;
        if (index.keys[slot] == fingerprint) return index.statements[slot];
    }
}

}  // namespace

// Right answers on days 10, 10, 12 and 15 bring rightDays to 1, 1, 2 and 3; a wrong one sets it
// back to 0. Answers must come in time order, since a day is compared with the last right day
// alone.
double replayFirstAnswer(StatementProgress& p, const KnowledgeParameters& parameters,
                         double curveFactor, std::int64_t timeMs, bool right) {
    const double predicted = takeFirstAnswer(p.knowledge, parameters, curveFactor, timeMs, right);
    ++p.answers;
    p.latestWrong = !right;
    p.latestMs = timeMs;
    if (!right) {
        p.rightDays = 0;
        return predicted;
    }
    ++p.rightAnswers;
    const std::int64_t day = utcDayOf(timeMs);
    if (day != p.lastRightDay) ++p.rightDays;
    p.lastRightDay = day;
    return predicted;
}

// Recall is worked out for a learning statement too, but it decides the state only once rightDays
// reaches learnedRunLength. A recall of exactly 0.9 still counts as learned.
void settleProgressState(StatementProgress& p, std::int64_t nowMs) {
    p.recall = retrievability(elapsedWholeDays(p.latestMs, nowMs), p.knowledge.memory.stability);
    if (p.rightDays < learnedRunLength)
        p.state = StatementLearning;
    else
        p.state = p.recall >= dueRecallLimit ? StatementLearned : StatementDue;
}

void computeProgress(const StatementBank& bank, Language language, const HistoryLog& log,
                     std::int64_t nowMs, ProgressTable& table) {
    computeProgressWith(bank, language, log, nowMs, fitKnowledge(evidenceOf(log.answers, language)),
                        table);
}

void computeProgressWith(const StatementBank& bank, Language language, const HistoryLog& log,
                         std::int64_t nowMs, const KnowledgeParameters& parameters,
                         ProgressTable& table) {
    computeProgressFrom(bank, evidenceOf(log.answers, language), nowMs, parameters, table);
}

void computeProgressFrom(const StatementBank& bank, const std::vector<Evidence>& evidence,
                         std::int64_t nowMs, const KnowledgeParameters& parameters,
                         ProgressTable& table) {
    // The index and the fingerprints are static and so shared between calls: two calls must not
    // overlap.
    static FingerprintIndex index;  // 80 kB: kept off the stack
    index.statements.fill(-1);
    static std::array<std::uint64_t, maxStatements> fingerprints;
    table.count = bank.statementCount;
    table.seen = 0;
    table.parameters = parameters;
    for (int i = 0; i < bank.statementCount; ++i) {
        table.statements[i] = StatementProgress{};
        fingerprints[i] = statementFingerprint(bank.statements[i]);
        // Inserting in index order gives the slot of a repeated text to its lowest index, which
        // the copying below relies on.
        insert(index, fingerprints[i], i);
    }
    const double curveFactor = curveFactorOf(parameters.forgetDecay);
    for (const Evidence& e : evidence) {
        int i = find(index, e.fingerprint);
        // An answer whose statement is not in this bank is passed over.
        if (i >= 0) replayFirstAnswer(table.statements[i], parameters, curveFactor, e.timeMs, e.right);
    }
    for (int i = 0; i < bank.statementCount; ++i) {
        StatementProgress& p = table.statements[i];
        int first = find(index, fingerprints[i]);
        // If statements 5 and 40 have the same text, the replay reached 5 alone. By now 5 is
        // settled, as the lower index, and 40 takes a copy; both count as seen.
        if (first != i) p = table.statements[first];
        // Unanswered statements keep their defaults; settling them would turn them from unseen to
        // learning.
        if (p.answers == 0) continue;
        ++table.seen;
        settleProgressState(p, nowMs);
    }
}

double rightChanceAt(const ProgressTable& table, int statement, std::int64_t timeMs) {
    // An index outside the table is treated as an unseen statement: with unseenKnown 0.2 the
    // chance is 0.5 + 0.5 * 0.2 = 0.6.
    if (statement < 0 || statement >= table.count) return rightChanceOf(table.parameters.unseenKnown);
    return rightChanceOf(knownAt(table.statements[statement].knowledge, table.parameters, timeMs));
}

std::array<PartFigures, partCount> countStatementStates(const StatementBank& bank,
                                                        const ProgressTable& table) {
    std::array<PartFigures, partCount> figures{};
    for (int part = 0; part < partCount; ++part) {
        figures[part].present = bank.parts[part].fileLength != -1;
        figures[part].groupCount = std::min<int>(bank.parts[part].groupCount, maxGroups);
    }
    for (int i = 0; i < table.count && i < bank.statementCount; ++i) {
        const Statement& s = bank.statements[i];
        // Skipped statements are left out of the total as well, so a part's total stays the sum of
        // its groups.
        if (s.part >= partCount || s.groupIndex >= maxGroups) continue;
        PartFigures& part = figures[s.part];
        const StatementState state = table.statements[i].state;
        ++part.groups[s.groupIndex].statements;
        ++part.groups[s.groupIndex].byState[state];
        ++part.total.statements;
        ++part.total.byState[state];
    }
    return figures;
}
