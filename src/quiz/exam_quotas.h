// SPDX-License-Identifier: MIT
// The quotas of a drawn exam: how many statements are taken from each group of a part, by the
// group's position in its data file.
#pragma once

#include <array>

#include "bank/bank.h"

// 10 + 30 + 20 = 60 statements for the whole module; a group with fewer gives all it has.
inline constexpr std::array<std::array<int, maxGroups>, partCount> examGroupQuotas{{
    {7, 3, 0, 0, 0, 0, 0, 0, 0},
    {2, 3, 2, 3, 8, 2, 6, 2, 2},
    {4, 1, 2, 3, 2, 4, 2, 1, 1},
}};
