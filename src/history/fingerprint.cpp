// SPDX-License-Identifier: MIT
#include "history/fingerprint.h"

namespace {
// Folds text and sign into one hash, byte by byte. Changing the constants or the byte order would
// cut statements off from their recorded history.
constexpr std::uint64_t fnvOffsetBasis = 0xcbf29ce484222325ULL;
constexpr std::uint64_t fnvPrime = 0x100000001b3ULL;

std::uint64_t mix(std::uint64_t hash, unsigned char byte) { return (hash ^ byte) * fnvPrime; }
}  // namespace

std::uint64_t fingerprintOf(std::string_view text, char sign) {
    std::uint64_t hash = fnvOffsetBasis;
    for (char c : text) hash = mix(hash, static_cast<unsigned char>(c));
    // The NUL marks where the text ends and the sign begins.
    hash = mix(hash, 0);
    return mix(hash, static_cast<unsigned char>(sign));
}

std::uint64_t statementFingerprint(const Statement& s) {
    return fingerprintOf(s.text ? std::string_view(s.text) : std::string_view(), s.sign);
}
