// SPDX-License-Identifier: MIT
// A statement's identity in the history: a 64-bit hash of its text and sign as loaded, so that
// a renumbered statement keeps its history and a changed one starts afresh.
#pragma once

#include <cstdint>
#include <string_view>

#include "bank/bank.h"

// FNV-1a (64 bits) over the text's bytes, a NUL and the sign.
std::uint64_t fingerprintOf(std::string_view text, char sign);
std::uint64_t statementFingerprint(const Statement& statement);
