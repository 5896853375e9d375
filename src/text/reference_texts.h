// SPDX-License-Identifier: MIT
// Texts of reading an exam back from a statement reference file.
#pragma once

#include "text/cp437.h"
#include "text/message.h"

inline constexpr MessagePair referenceFileWords{"koeväittämien"_cp, "exampåståelsernas"_cp};
inline constexpr MessagePair referenceFileWordsTail{" viitetiedosto"_cp, " referansfil"_cp};
inline constexpr MessagePair officialExamQuestion{"Virallinen tutkinto? K/E "_cp,
                                                  "Officiell exam? J/N "_cp};
inline constexpr MessagePair referenceFileWord{"Tiedosto"_cp, "Datafilen"_cp};
inline constexpr MessagePair referenceFileMissing{"ei löydy"_cp, "finns inte"_cp};
inline constexpr MessagePair statementFileWord{"Väittämätiedosto "_cp, "Påståelsefilen "_cp};
inline constexpr MessagePair referenceExamWord{"Tutkinto"_cp, "Exam"_cp};
inline constexpr MessagePair statementFileFaulty{"virheellinen"_cp, "felaktig"_cp};
inline constexpr MessagePair otherDatabank{
    "Väittämät ovat eri tietopankista, en voi käyttää niitä"_cp,
    "Påståelserna är från annan databank, kan ej utnyttjas"_cp};
inline constexpr MessagePair statementWordReference{"Väittämää"_cp, "Påståelsen"_cp};
inline constexpr MessagePair referenceNotInBank{"ei löydy tietopankista!"_cp,
                                                "finns inte i datafilen"_cp};
inline constexpr MessagePair referencesAccepted{"Luin ja hyväksyin"_cp, "Läst och godkännt"_cp};
inline constexpr MessagePair examStatementsWord{"tenttiväitettä"_cp, "exampåståelser"_cp};
