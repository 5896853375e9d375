// SPDX-License-Identifier: MIT
// Texts of the guide viewer: the guide file names and the missing-file message with its advice.
#pragma once

#include "text/cp437.h"
#include "text/message.h"

inline constexpr MessagePair guideFileName{"RAOPAS", "RAGUIDE"};
inline constexpr MessagePair guideMissing{"Opastustiedosto RAOPAS puuttuu"_cp,
                                          "Handledningsfilen RAGUIDE saknas"_cp};
inline constexpr MessagePair guideAdvice{"Hanki uusi Vartolasta!"_cp,
                                         "Skaffa en ny från Vartola!"_cp};
