// SPDX-License-Identifier: MIT
// setColours: the colour setting with its black-and-white mapping, and the beep.
#include "platform/console.h"
#include "platform/global_records.h"
#include "text/program_state.h"
#include "ui/screen.h"

ColourState g_colourState;
[[maybe_unused]] static const bool coloursEntered =
    enterRecord(RecordColourState, PlainRecord<g_colourState>::handling);

namespace {

// In black-and-white mode odd colours show as light grey and even ones as black.
int shownColour(int colour) {
    if (!g_colourState.bwMode) return colour & 0x0F;
    return (colour & 1) ? LightGrey : Black;
}

int otherBwColour(int colour) { return colour == Black ? LightGrey : Black; }

}  // namespace

// The console's actual attribute is compared as well as the remembered values, so a change made
// elsewhere (setTextAttr, setTextColour, a whole-attribute set that made the background black)
// never makes a later change look like a repetition.
void setColours(int foreground, int background) {
    int foregroundNow = textAttr() & 0x0F;
    int backgroundNow = (textAttr() >> 4) & 0x0F;
    if (foreground >= 0) {
        int shown = shownColour(foreground);
        bool changes = shown != foregroundNow || shown != g_colourState.lastForeground;
        int backgroundAfter = background >= 0 ? shownColour(background) : changes ? Black : backgroundNow;
        // In black and white a text in its own background's colour would be invisible.
        if (g_colourState.bwMode && shown == backgroundAfter) {
            shown = otherBwColour(shown);
            changes = shown != foregroundNow || shown != g_colourState.lastForeground;
        }
        if (changes) {
            g_colourState.lastForeground = shown;
            g_colourState.lastBackground = Black;
            setTextAttr(shown);  // this colour on black
            foregroundNow = shown;
            backgroundNow = Black;
        }
    }
    if (background >= 0) {
        int shown = shownColour(background);
        if (shown != backgroundNow || shown != g_colourState.lastBackground) {
            g_colourState.lastBackground = shown;
            setTextBackground(shown);
            backgroundNow = shown;
        }
    }
    if (g_colourState.bwMode && foregroundNow == backgroundNow) {
        foregroundNow = otherBwColour(foregroundNow);
        g_colourState.lastForeground = foregroundNow;
        setTextColour(foregroundNow);
    }
}

void beep() { playTone(667, 50); }
