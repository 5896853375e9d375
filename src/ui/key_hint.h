// SPDX-License-Identifier: MIT
// The key-hint bar at the bottom of the screen, with its five-entry history.
#pragma once

#include <array>

#include "text/hint_texts.h"
#include "text/language.h"

enum KeyHint {
    HintNone = 0, HintContinue, HintCancel, HintNextCancel, HintNextPageDownCancel,
    HintNextPageDownPageUpCancel, HintNextPageUpCancel, HintNextCheckCancel,
    HintNextPageDownCheckCancel, HintNextPageDownPageUpCheckCancel, HintNextPageUpCheckCancel,
    HintMenu, HintMenuPageDown, HintMenuPageDownPageUp, HintMenuPageUpTab, HintDiskette,
    HintRemoveReference, HintPageUpCheckCancel, HintNextDoneCancel, HintNextPageDownDoneCancel,
    HintNextPageDownPageUpDoneCancel, HintNextPageUpDoneCancel, HintPageUpDoneCancel,
    HintContinueCancel, HintMenuPageUp, HintProgress, HintWeakest, HintCard
};

// The high byte of a hint code: the current item is the first one.
inline constexpr int hintFirstItem = 0x100;

struct KeyHintStack {
    std::array<int, 5> codes{};
    int count = 0;
    TabHint tabLineShown = TabHintNone;  // the tab line standing on row 24
};
extern KeyHintStack g_keyHintStack;

// A code >= 0 shows that hint and remembers it; -1 takes the latest hint back (shown again in
// the language given).
void showKeyHint(Language language, int code);

// A text of its own in the bar, outside the history (the language question, asked before there
// is a language to choose a hint by); nullptr blanks the bar row in the screen's colours.
void showBarText(const char* text);
