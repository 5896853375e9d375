// SPDX-License-Identifier: MIT
// One language's first answers in time order, kept in a few bytes each: the knowledge model's
// evidence for a history of any length. Each answer is two variable-length numbers, the time
// since the answer before it and its statement's index (in order of first appearance) with the
// answer's rightness; the statements' fingerprints are kept once each. Marks every few thousand
// answers let a reader start near a time instead of at the first answer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>


// Where a reader may start: the byte of an answer, its number and the time of the one before.
struct EvidenceMark {
    std::size_t offset = 0;
    std::size_t answer = 0;
    std::int64_t timeBeforeMs = 0;
};
inline constexpr std::size_t evidenceMarkStride = 4096;

struct KeptEvidence {
    std::vector<std::uint8_t> bytes;
    std::vector<std::uint64_t> fingerprints;  // by statement index
    // Fingerprint to index by open addressing (a power of two of slots, at most half full):
    // every answer read looks its statement up here.
    std::vector<std::uint64_t> slotFingerprints;
    std::vector<std::int32_t> slotStatements;  // -1: free
    std::vector<EvidenceMark> marks;  // answer k * evidenceMarkStride at marks[k]
    std::size_t count = 0;
    std::int64_t latestMs = 0;  // time of the latest answer
    // The first answers to statements not answered before, and of them right: the unseen
    // chance's evidence.
    std::size_t newAnswers = 0, newRight = 0;
};

// One answer as a reader gives it back.
struct EvidenceItem {
    std::int64_t timeMs = 0;
    std::uint32_t statement = 0;  // index into fingerprints
    bool right = false;
};

// Keeps one more first answer (in time order; an earlier time is kept as it is, and read back).
void keepEvidence(KeptEvidence& kept, std::int64_t timeMs, std::uint64_t fingerprint, bool right);

// The index of a statement's fingerprint; -1 when it has no answer kept.
int keptStatementOf(const KeptEvidence& kept, std::uint64_t fingerprint);

// Reads the kept answers in order, from the first or from a mark.
class EvidenceReader {
public:
    explicit EvidenceReader(const KeptEvidence& kept) : EvidenceReader(kept, EvidenceMark{}) {}
    EvidenceReader(const KeptEvidence& kept, const EvidenceMark& from);
    // The next answer; false after the last. Here, to be inlined: the fit and the replay step
    // through a million answers.
    bool next(EvidenceItem& item) {
        if (answer_ >= kept_.count) return false;
        const std::uint64_t step = takeNumber();
        timeMs_ += step & 1 ? -static_cast<std::int64_t>(step >> 1) - 1 : static_cast<std::int64_t>(step >> 1);
        const std::uint64_t statement = takeNumber();
        item.timeMs = timeMs_;
        item.statement = static_cast<std::uint32_t>(statement >> 1);
        item.right = (statement & 1) != 0;
        ++answer_;
        return true;
    }
    std::size_t position() const { return answer_; }

private:
    // Seven bits a byte, the high bit saying that more follow.
    std::uint64_t takeNumber() {
        const std::uint8_t* bytes = kept_.bytes.data();
        std::uint64_t value = 0;
        for (int shift = 0;; shift += 7) {
            const std::uint8_t byte = bytes[offset_++];
            value |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
            if (byte < 0x80) return value;
        }
    }
    const KeptEvidence& kept_;
    std::size_t offset_ = 0, answer_ = 0;
    std::int64_t timeMs_ = 0;
};

// The latest mark at or before the first answer after fromMs: a reader started there meets
// every answer after fromMs.
EvidenceMark markBefore(const KeptEvidence& kept, std::int64_t fromMs);
