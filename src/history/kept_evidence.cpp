// SPDX-License-Identifier: MIT
// The compact evidence: seven bits a byte, the high bit saying that more follow.
#include "history/kept_evidence.h"

#include <algorithm>

namespace {

void putNumber(std::vector<std::uint8_t>& bytes, std::uint64_t value) {
    while (value >= 0x80) {
        bytes.push_back(static_cast<std::uint8_t>(value | 0x80));
        value >>= 7;
    }
    bytes.push_back(static_cast<std::uint8_t>(value));
}

// A time step below zero (answers not in time order) is folded into the odd numbers (the reader
// unfolds it).
std::uint64_t foldStep(std::int64_t step) {
    return step >= 0 ? static_cast<std::uint64_t>(step) << 1
                     : (static_cast<std::uint64_t>(-(step + 1)) << 1) | 1;
}

constexpr std::size_t leastSlots = 1024;

std::size_t firstSlot(std::uint64_t fingerprint, std::size_t slots) {
    return static_cast<std::size_t>((fingerprint * 0x9E3779B97F4A7C15ULL) >> 32) & (slots - 1);
}

// The slot that holds the fingerprint, or the free one where it would go.
std::size_t slotFor(const KeptEvidence& kept, std::uint64_t fingerprint) {
    const std::size_t slots = kept.slotStatements.size();
    std::size_t slot = firstSlot(fingerprint, slots);
    while (kept.slotStatements[slot] >= 0 && kept.slotFingerprints[slot] != fingerprint)
        slot = (slot + 1) & (slots - 1);
    return slot;
}

void growSlots(KeptEvidence& kept) {
    const std::size_t slots = std::max(leastSlots, kept.slotStatements.size() * 2);
    kept.slotFingerprints.assign(slots, 0);
    kept.slotStatements.assign(slots, -1);
    for (std::size_t k = 0; k < kept.fingerprints.size(); ++k) {
        const std::size_t slot = slotFor(kept, kept.fingerprints[k]);
        kept.slotFingerprints[slot] = kept.fingerprints[k];
        kept.slotStatements[slot] = static_cast<std::int32_t>(k);
    }
}

// The statement's index, added when it is new.
std::uint32_t statementIndex(KeptEvidence& kept, std::uint64_t fingerprint, bool right) {
    if (2 * (kept.fingerprints.size() + 1) > kept.slotStatements.size()) growSlots(kept);
    const std::size_t slot = slotFor(kept, fingerprint);
    if (kept.slotStatements[slot] >= 0) return static_cast<std::uint32_t>(kept.slotStatements[slot]);
    kept.slotFingerprints[slot] = fingerprint;
    kept.slotStatements[slot] = static_cast<std::int32_t>(kept.fingerprints.size());
    kept.fingerprints.push_back(fingerprint);
    ++kept.newAnswers;
    kept.newRight += right ? 1 : 0;
    return static_cast<std::uint32_t>(kept.fingerprints.size() - 1);
}

}  // namespace

int keptStatementOf(const KeptEvidence& kept, std::uint64_t fingerprint) {
    if (kept.slotStatements.empty()) return -1;
    return kept.slotStatements[slotFor(kept, fingerprint)];
}

void keepEvidence(KeptEvidence& kept, std::int64_t timeMs, std::uint64_t fingerprint, bool right) {
    const std::uint32_t statement = statementIndex(kept, fingerprint, right);
    const std::int64_t before = kept.count == 0 ? 0 : kept.latestMs;
    if (kept.count % evidenceMarkStride == 0) kept.marks.push_back({kept.bytes.size(), kept.count, before});
    putNumber(kept.bytes, foldStep(timeMs - before));
    putNumber(kept.bytes, static_cast<std::uint64_t>(statement) << 1 | (right ? 1 : 0));
    kept.latestMs = timeMs;
    ++kept.count;
}

EvidenceReader::EvidenceReader(const KeptEvidence& kept, const EvidenceMark& from)
    : kept_(kept), offset_(from.offset), answer_(from.answer), timeMs_(from.timeBeforeMs) {}

EvidenceMark markBefore(const KeptEvidence& kept, std::int64_t fromMs) {
    // The marks stand in time order as the answers do: the last one whose answer before it is
    // not after fromMs.
    EvidenceMark best;
    std::size_t low = 0, high = kept.marks.size();
    while (low < high) {
        const std::size_t middle = (low + high) / 2;
        if (kept.marks[middle].timeBeforeMs <= fromMs) {
            best = kept.marks[middle];
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return best;
}
