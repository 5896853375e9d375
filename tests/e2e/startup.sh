# SPDX-License-Identifier: MIT
# Start-up in a real terminal: the language question, the title in both languages, colours,
# and the exit status whether or not the bundled data files are there.
# Run: bash tests/e2e/startup.sh <path-to-kmoduli> <build-dir>
set -u
# shellcheck source=lib.sh
. "$(dirname "$0")/lib.sh"
e2e_init "$@"

# After the title the program either finds no bank and ends with 0, or shows the load screen
# (its key hint, in the screen's language, on the bottom row), which Esc leaves with 229.
ended_or_showing() { e2e_ended || e2e_row_has 25 "$1"; }
finish_after_title() {
    e2e_until 15 ended_or_showing "$1" ||
        e2e_fail "neither the load screen nor the end of the program followed the title"
    if e2e_ended; then
        e2e_expect_exit 0
    else
        e2e_keys Escape
        e2e_expect_exit 229
    fi
}

# The colour and bold codes of a captured row: white (15) is 97 on a 16-colour terminal, bold
# (1) with 37 on an 8-colour one (E2E_TERM=screen).
colour_codes() {
    grep -oE $'\e\\[[0-9;]*m' | sed 's/^.\[//; s/m$//' | tr ';' '\n' | grep -E '^(1|3[0-7]|9[0-7])$' |
        sort -u | tr '\n' ' '
}
shows_white() { case " $1" in *" 97 "* | *" 1 "*) return 0 ;; esac; return 1; }

# Case 1: no arguments. The question, then key 1 gives the Finnish title in white.
e2e_start
e2e_wait_for "Valitse kieli ... Välj språk"
e2e_wait_row 3 "   1. Suomi"
e2e_wait_row 4 "   2. Svenska"
e2e_wait_row 6 "Valinta ... Val:"
[ "$(e2e_cursor)" = "19,6" ] || e2e_fail "the cursor is at $(e2e_cursor), not behind the prompt"
e2e_keys 1
e2e_wait_row 2 "HARJOITTELU RADIOAMATÖÖRITUTKINNON K-MODULIA VARTEN"
title=$(e2e_row 2)
[ "$title" = "              HARJOITTELU RADIOAMATÖÖRITUTKINNON K-MODULIA VARTEN" ] ||
    e2e_fail "the title is not centred: [$title]"
codes=$(e2e_colour_row 2 | colour_codes)
shows_white "$codes" || e2e_fail "the title is not white (colour codes: $codes)"
e2e_seen "Valitse kieli" || e2e_fail "the language question was never seen"
finish_after_title "Enter  Jatka"

# Case 2: sv bw. Swedish title at once, without the question, and no bright white anywhere.
e2e_start sv bw
e2e_wait_row 2 "TRÄNING TILL RADIOAMATÖREXAMENS K-MODUL"
e2e_seen "Valitse kieli" && e2e_fail "the language question was shown although sv was given"
codes=$(e2e_colour_row 2 | colour_codes)
shows_white "$codes" && e2e_fail "black-and-white mode shows white (colour codes: $codes)"
finish_after_title "Enter  Fortsätt"

# Case 3: a key pressed during the title's 3-second pause goes straight on to the load screen,
# and that key is used for nothing else: the load screen still waits for its own key.
e2e_start su
e2e_wait_row 2 "HARJOITTELU RADIOAMATÖÖRITUTKINNON K-MODULIA VARTEN"
start=$(date +%s%N)
e2e_keys x
e2e_until 15 ended_or_showing "Enter  Jatka" || e2e_fail "no load screen after the title"
elapsed=$((($(date +%s%N) - start) / 1000000))
[ "$elapsed" -lt 2000 ] || e2e_fail "the title stood $elapsed ms after a key"
sleep 0.5
e2e_ended && [ "$(e2e_wait_exit)" != 0 ] && e2e_fail "the key typed at the title ended the load screen"
finish_after_title "Enter  Jatka"

echo "e2e startup: ok"
