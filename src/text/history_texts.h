// SPDX-License-Identifier: MIT
// Texts of the answer history: why progress is not kept, and what import and export did.
#pragma once

#include "text/cp437.h"
#include "text/message.h"

// Why progress is not kept (one line each, shown under "progress is not kept").
inline constexpr MessagePair progressNotKept{"Edistymistä ei tallenneta:"_cp,
                                             "Framstegen sparas inte:"_cp};
inline constexpr MessagePair historyTurnedOff{
    "tallennus on kytketty pois (--no-history tai tyhjä KMODULI_STATE)"_cp,
    "sparandet är avstängt (--no-history eller tom KMODULI_STATE)"_cp};
inline constexpr MessagePair historyNoHome{"kotihakemistoa (HOME) ei ole asetettu"_cp,
                                           "hemkatalogen (HOME) är inte angiven"_cp};
inline constexpr MessagePair historyFolderCannotCreate{"tallennushakemistoa ei voi luoda"_cp,
                                                       "sparkatalogen kan inte skapas"_cp};
inline constexpr MessagePair historyFolderNotWritable{"tallennushakemistoon ei voi kirjoittaa"_cp,
                                                      "det går inte att skriva i sparkatalogen"_cp};
inline constexpr MessagePair historyFolderNotFolder{"tallennushakemiston paikalla on tiedosto"_cp,
                                                    "i sparkatalogens ställe finns en fil"_cp};
inline constexpr MessagePair historyFileForeign{"historiatiedosto ei ole tämän ohjelman"_cp,
                                                "historikfilen hör inte till detta program"_cp};
inline constexpr MessagePair historyFileNewer{"historiatiedosto on ohjelman uudemmasta versiosta"_cp,
                                              "historikfilen är från en nyare version av programmet"_cp};
inline constexpr MessagePair historyFileUnreadable{"historiatiedostoa ei voi lukea"_cp,
                                                   "historikfilen kan inte läsas"_cp};
inline constexpr MessagePair historyBrowserRefused{
    "selain ei anna tallennustilaa tälle sivulle"_cp,
    "webbläsaren ger inget lagringsutrymme åt den här sidan"_cp};
inline constexpr MessagePair historyWriteFailed{"historiatiedostoon ei voi kirjoittaa"_cp,
                                                "det går inte att skriva i historikfilen"_cp};

// The count of lines the history skipped ("%d" is the count).
inline constexpr MessagePair historyLinesSkipped{"Historiasta ohitettiin %d vioittunutta riviä"_cp,
                                                 "%d skadade rader i historiken hoppades över"_cp};

// What an import brought from the web page did (the terminal's --import-history says it in
// English on standard error). "%d" are the records taken, those already present and the lines
// refused.
inline constexpr MessagePair importedReport{
    "Tuotiin %d merkintää; %d oli jo tallessa, %d riviä hylättiin."_cp,
    "%d poster importerades; %d fanns redan, %d rader avvisades."_cp};
inline constexpr MessagePair importCannotRead{"Tiedostoa ei voi lukea; mitään ei tuotu."_cp,
                                              "Filen kan inte läsas; inget importerades."_cp};
inline constexpr MessagePair importNotHistory{
    "Tiedosto ei ole kmodulin historiatiedosto; mitään ei tuotu."_cp,
    "Filen är ingen historikfil från kmoduli; inget importerades."_cp};
inline constexpr MessagePair importNewerFormat{
    "Tiedosto on ohjelman uudemmasta versiosta; mitään ei tuotu."_cp,
    "Filen är från en nyare version av programmet; inget importerades."_cp};
inline constexpr MessagePair importHistoryNotOurs{
    "Tallennettu historia ei ole tämän ohjelmaversion; mitään ei tuotu."_cp,
    "Den sparade historiken hör inte till den här versionen; inget importerades."_cp};
inline constexpr MessagePair importWriteFailed{
    "Historiaan ei voi kirjoittaa; mitään ei tuotu."_cp,
    "Det går inte att skriva i historiken; inget importerades."_cp};
inline constexpr MessagePair importNotKept{"Edistymistä ei tallenneta; mitään ei tuotu."_cp,
                                           "Framstegen sparas inte; inget importerades."_cp};
