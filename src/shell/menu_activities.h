// SPDX-License-Identifier: MIT
// The activities of the main menu, one row each: the key and the entry of each language and what
// the activity does. The menu screen, its key set and the tests' expected rows all come from it.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "shell/program.h"
#include "text/language.h"
#include "text/message.h"

// After an activity: the menu again, or the end of the menu (and of the program).
enum class MenuNext { Stay, Leave };

struct MenuActivity {
    MessagePair key;    // one key per language; an unlisted activity has a control key
    MessagePair entry;  // as shown, the key first; empty for an unlisted activity
    MenuNext (*run)(Program& program);
    // Text drawn after the entry when the menu is shown (the progress entry's due count); the
    // entries are sorted without it. Most activities have none.
    std::string (*note)(Program& program, Language language) = nullptr;
};

inline constexpr std::size_t menuActivityCount = 9;
const std::array<MenuActivity, menuActivityCount>& menuActivities();

// Listed activities have an entry; an unlisted one is reached by its key alone.
constexpr bool listed(const MenuActivity& activity) { return activity.entry.texts[0][0] != '\0'; }

// The listed activities in the order shown: by their entries' code page 437 bytes.
std::vector<const MenuActivity*> shownMenuActivities(Language language);
// The entries of a language in the order shown, without their notes.
std::vector<const char*> shownMenuEntries(Language language);
// An entry as the menu draws it: the entry and its note, if any.
std::string shownMenuText(const MenuActivity& activity, Program& program, Language language);
// The keys of a language in table order: chooseKey's index is the activity's row.
std::string menuKeySet(Language language);
