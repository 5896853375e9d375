// SPDX-License-Identifier: MIT
// Texts of start-up: the language question, the title screen and the lost-text notice.
#pragma once

#include "text/cp437.h"
#include "text/message.h"

inline constexpr const char* languageQuestion = "Valitse kieli ... Välj språk"_cp;
inline constexpr const char* languageChoices = "   1. Suomi\r\n   2. Svenska\r\n\n"_cp;
inline constexpr const char* languagePrompt = "Valinta ... Val: "_cp;
// The bar below the language question: both languages, as the question itself.
inline constexpr const char* languageHint = "1 Suomi │ 2 Svenska │ Esc  Lopeta ... Avsluta"_cp;
inline constexpr const char* programVersion = "2.01";

inline constexpr MessagePair titleText{"HARJOITTELU RADIOAMATÖÖRITUTKINNON K-MODULIA VARTEN"_cp,
                                       "TRÄNING TILL RADIOAMATÖREXAMENS K-MODUL"_cp};
inline constexpr MessagePair versionWord{"Versio "_cp, "Version "_cp};
inline constexpr MessagePair authorsLine{"Ohjelma: kmoduli-ohjelmiston kehittäjät"_cp,
                                         "Program: utvecklarna av kmoduli"_cp};
inline constexpr MessagePair cooperationLine{
    "Laadittu yhteistyössä radioamatöörien pätevyystutkijoiden kanssa"_cp,
    "Utarbetat i samarbete med radioamatörernas kompetenstentatorer"_cp};
inline constexpr MessagePair textLostNotice{
    "Tietoja hukattu liian pitkien tekstirivien vuoksi"_cp,
    "Data förlorat på grund av för långa textrader"_cp};

// Standard error when the first load found neither of the first two parts (plain text).
inline constexpr const char* noStatementFilesReport = "kmoduli: no statement files in ";
