// SPDX-License-Identifier: MIT
// Texts of the progress screen and the drill.
#pragma once

#include "text/cp437.h"
#include "text/message.h"

inline constexpr MessagePair progressHeading{"EDISTYMINEN JA KERTAUS"_cp,
                                             "FRAMSTEG OCH REPETITION"_cp};
// The columns of the group lines; the bar shades follow the same order.
inline constexpr MessagePair progressLegend{
    "Kpl, ░ uudet, ▒ opeteltavat, █ opitut, ▓ kerrattavat"_cp,
    "St, ░ nya, ▒ inlärning, █ inlärda, ▓ repetera"_cp};
inline constexpr MessagePair progressTotal{"Yhteensä"_cp, "Totalt"_cp};
inline constexpr MessagePair progressPartOf{"osa %d/%d"_cp, "del %d/%d"_cp};
// Probability of no knock-out, the most likely grade step.
inline constexpr MessagePair readinessLine{
    "Tentti hyväksytään todennäköisyydellä %d %%, todennäköisin arvosana %d"_cp,
    "Tentamen godkänns med sannolikheten %d %%, troligaste vitsord %d"_cp};
inline constexpr MessagePair readinessSteps{"Arvosanat:"_cp, "Vitsord:"_cp};
inline constexpr MessagePair readinessBasis{"Perusta: %d/%d väittämää vastattu"_cp,
                                            "Grund: %d/%d påståenden besvarade"_cp};
inline constexpr MessagePair recentExamsHeading{"Viimeiset tentit:"_cp, "Senaste tentamina:"_cp};
inline constexpr MessagePair noRecentExams{"Viimeiset tentit: ei vielä yhtään"_cp,
                                           "Senaste tentamina: inga ännu"_cp};
inline constexpr MessagePair predictionScoreLine{"ennusteiden Brier-luku %.2f (%d tenttiä)"_cp,
                                                 "prognosernas Brier-tal %.2f (%d tentamina)"_cp};
// Date, correct of count, grade step, and the knock-out when there was one.
inline constexpr MessagePair recentExamLine{"%02d.%02d.%04d %d/%d arvosana %d%s"_cp,
                                            "%02d.%02d.%04d %d/%d vitsord %d%s"_cp};
inline constexpr MessagePair knockOutMark{" hylätty"_cp, " underkänd"_cp};
inline constexpr MessagePair progressKept{"Edistyminen tallennetaan: %s"_cp,
                                          "Framstegen sparas: %s"_cp};
// The web edition keeps progress in the browser's storage instead of a folder: whether the
// browser promised to keep it, or that it refused the storage.
inline constexpr MessagePair progressKeptPromised{
    "Edistyminen tallennetaan tähän selaimeen, joka on luvannut säilyttää sen."_cp,
    "Framstegen sparas i den här webbläsaren, som har lovat att behålla dem."_cp};
inline constexpr MessagePair progressKeptNotPromised{
    "Edistyminen tallennetaan tähän selaimeen, joka ei ole luvannut säilyttää sitä."_cp,
    "Framstegen sparas i den här webbläsaren, som inte har lovat att behålla dem."_cp};
inline constexpr MessagePair progressKeptNotKnown{
    "Edistyminen tallennetaan tähän selaimeen; sen säilymistä ei vielä tiedetä."_cp,
    "Framstegen sparas i den här webbläsaren; om den behåller dem är ännu inte känt."_cp};
inline constexpr MessagePair resetQuestion{
    "Nollataanko valittujen osien edistyminen (vanha tiedosto säilytetään)? K/E "_cp,
    "Nollställs de valda delarnas framsteg (den gamla filen sparas)? J/N "_cp};
inline constexpr MessagePair resetDoneLine{"Vanha historia säilytetty: %s"_cp,
                                           "Den gamla historiken sparad: %s"_cp};
inline constexpr MessagePair drillNothing{"Kerrattavaa ei ole."_cp, "Inget att repetera."_cp};
inline constexpr MessagePair drillDone{"Kertaus päättyi: %d/%d oikein ensimmäisellä kerralla."_cp,
                                       "Repetitionen slut: %d/%d rätt vid första försöket."_cp};
// The reset key, in both languages.
inline constexpr char resetKey = 'N';
