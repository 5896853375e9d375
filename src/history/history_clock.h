// SPDX-License-Identifier: MIT
// The time a record gets: the real UTC time, or the tests' fixed clock.
#pragma once

#include <cstdint>

std::int64_t historyNowMs();
