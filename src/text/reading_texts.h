// SPDX-License-Identifier: MIT
// Texts that name what a key does where the screen itself shows only the key: the answers of a
// yes/no question and the answer keys of a statement page, for an edge that offers them as
// buttons (the web edition's reading view).
#pragma once

#include "text/cp437.h"
#include "text/message.h"

inline constexpr MessagePair yesWord{"Kyllä"_cp, "Ja"_cp};
inline constexpr MessagePair noWord{"Ei"_cp, "Nej"_cp};
inline constexpr MessagePair cancelWord{"Peruuta"_cp, "Avbryt"_cp};
inline constexpr MessagePair answerTrueWord{"+ oikea"_cp, "+ riktigt"_cp};
inline constexpr MessagePair answerFalseWord{"- virheellinen"_cp, "- felaktigt"_cp};
inline constexpr MessagePair answerClearWord{"? ei vastausta"_cp, "? inget svar"_cp};
inline constexpr MessagePair markWord{"X merkitse"_cp, "X märk"_cp};

// The language question's choices, in both languages at once as the question itself.
inline constexpr const char* finnishName = "Suomi";
inline constexpr const char* swedishName = "Svenska";
inline constexpr const char* languageQuitWords = "Lopeta ... Avsluta";
