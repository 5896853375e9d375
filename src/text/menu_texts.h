// SPDX-License-Identifier: MIT
// Texts of the main menu: the entries of both languages, their key sets, the title, the prompt
// and the exam source question.
#pragma once

#include <array>

#include "text/cp437.h"
#include "text/message.h"

inline constexpr int menuEntryCount = 8;

// Entries in choice order (the order of the key set), not in the order shown.
inline constexpr std::array<std::array<const char*, menuEntryCount>, 2> menuEntries{{
    {"J  Jokainen väittämä kertaalleen"_cp, "K  Koesarja paperille"_cp, "O  Opastus"_cp,
     "S  Satunnaista selailua"_cp, "T  Tentti"_cp, "V  Välj svenska språket"_cp,
     "X  Lopeta"_cp, "E  Edistyminen ja kertaus"_cp},
    {"V  Varje påstående en gång"_cp, "E  Examen på papper"_cp, "I  Information"_cp,
     "B  Bläddra på slump"_cp, "T  Tentamen"_cp, "S  Suomenkieliset tekstit"_cp,
     "X  Sluta"_cp, "F  Framsteg och repetition"_cp},
}};

// A key's position is its choice number; the control letter last is the unlisted choice 8
// (Ctrl plus the letter of the paper-exam entry).
inline constexpr MessagePair menuKeys{"JKOSTVXE\x0B", "VEIBTSXF\x05"};

inline constexpr MessagePair menuTitle{"PÄÄVALIKKO"_cp, "HUVUDMENY"_cp};
inline constexpr MessagePair menuPrompt{"Valinta:"_cp, "Val:"_cp};
inline constexpr MessagePair examSourceQuestion{
    "Arvonko väittämät vai Luenko tiedostosta? A/L "_cp,
    "Skall jag Lotta påståenden eller läsa av Filen? L/F "_cp};
// Drawn at random, read from a reference file, Esc.
inline constexpr MessagePair examSourceKeys{"AL\x1B", "LF\x1B"};
