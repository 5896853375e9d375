# SPDX-License-Identifier: MIT
# The keys of a practice run in a real terminal, as terminals really send them: tmux's own keys
# under a matching TERM and under TERM=xterm-256color (whose description names other Home and End
# sequences), the VT220, rxvt, xterm and Linux console forms sent byte for byte, modified keys,
# Alt+key, unknown sequences, and a Down arrow whose bytes come apart. Each key is judged by what
# the screen shows; none may leave the quiz.
# Run: bash tests/e2e/keys.sh <path-to-kmoduli> <build-dir>
set -u
# shellcheck source=lib.sh
. "$(dirname "$0")/lib.sh"
e2e_init "$@"

e2e_count_bells

# Sends bytes given in hex ("1b 5b 37 7e"), exactly as a terminal would.
send_bytes() {
    # shellcheck disable=SC2086
    e2e_tmux send-keys -t "$E2E_SESSION" -H $1
}

page_header() { e2e_row 1 | sed -n 's/^ *\*\*\* \(.*\) \*\*\*$/\1/p'; }
page_number() { page_header | sed -n 's/.*sivu \([0-9][0-9]*\)$/\1/p'; }
page_is() { [ "$(page_number)" = "$1" ]; }
cursor_at() { [ "$(e2e_cursor)" = "$1" ]; }

# Waits until the page header shows page N (the quiz is still there).
expect_page() {
    local want=$1 what=$2
    e2e_until 10 page_is "$want" ||
        e2e_fail "$what: the screen shows page '$(page_number)' ($(page_header)), not $want"
}
expect_cursor() {
    local want=$1 what=$2
    e2e_until 10 cursor_at "$want" || e2e_fail "$what: the cursor is at $(e2e_cursor), not $want"
}

# A key that only beeps: the bell rings, the page and the cursor stay.
expect_only_bell() {
    local what=$1 page cursor bells
    page=$(page_number)
    cursor=$(e2e_cursor)
    bells=$(e2e_bell_count)
    shift
    "$@"
    e2e_until 10 e2e_bells_above "$bells" || e2e_fail "$what: no bell"
    sleep 0.3  # anything else the key would do has been drawn by now
    page_is "$page" || e2e_fail "$what: the page changed to '$(page_header)'"
    cursor_at "$cursor" || e2e_fail "$what: the cursor moved to $(e2e_cursor)"
    e2e_ended && e2e_fail "$what: the program ended"
    return 0
}

# From the menu to the first page of "every statement once" for part 1, typing an ä into the
# part choice on the way (echoed, then taken back with Backspace).
start_practice() {
    e2e_start su
    e2e_to_menu 30
    e2e_keys J
    e2e_wait_for "Valitut osat:"
    e2e_text "ä"
    e2e_wait_for "Valitut osat: ä"
    e2e_keys BSpace
    e2e_until 10 eval '[ "$(e2e_screen | grep -F "Valitut osat:")" = "Valitut osat:" ]' ||
        e2e_fail "Backspace did not take the ä back"
    e2e_text 1
    e2e_keys Enter
    expect_page 1 "the first page"
    expect_cursor "3,4" "the first page"
    # The walk below needs a first statement of two lines or more.
    e2e_row 5 | grep -q '^└───┘ [^ ]' || e2e_fail "the first statement has one line only"
    # The second statement's answer box.
    second=$(e2e_screen | grep -n '^│ ? │' | sed -n 2p | cut -d: -f1)
    [ -n "$second" ] || e2e_fail "the first page shows one statement only"
}

# The navigation keys by tmux's key names (what tmux sends for them).
walk_with_key_names() {
    e2e_keys PageDown
    expect_page 2 "PgDn"
    e2e_keys PageUp
    expect_page 1 "PgUp"
    e2e_keys End
    e2e_until 10 eval '[ "$(page_number)" -ge 3 ]' || e2e_fail "End: page '$(page_header)'"
    last=$(page_number)
    e2e_keys PageUp
    expect_page $((last - 1)) "PgUp from the last page"
    e2e_keys Home
    expect_page 1 "Home"
    expect_cursor "3,4" "Home"
    e2e_keys Enter
    expect_cursor "3,$second" "Enter"
    e2e_keys BTab
    expect_cursor "3,4" "Shift-Tab"
    e2e_keys Down
    expect_cursor "3,5" "Down"
    e2e_keys Up
    expect_cursor "3,4" "Up at the statement's first line"
    expect_page 1 "Up at the statement's first line"
}

# Case 1 and 2: tmux's keys under a matching TERM and under xterm-256color.
for term in tmux-256color xterm-256color; do
    E2E_TERM=$term
    start_practice
    # The keypad stays numeric: in application mode a PuTTY keypad's top row sends ESC O P to
    # ESC O S, which are F1-F4 elsewhere, so its * would cancel the quiz as F3 and its - answer
    # nothing.
    [ "$(e2e_tmux display-message -p -t "$E2E_SESSION" '#{keypad_flag}')" = 0 ] ||
        e2e_fail "under $term the program put the keypad into application mode"
    walk_with_key_names
    e2e_keys Escape
    e2e_wait_row 3 "PÄÄVALIKKO"
    e2e_keys X
    e2e_expect_exit 3
done

# Case 3: the sequences of other terminals, byte for byte, under TERM=xterm-256color.
E2E_TERM=xterm-256color
start_practice
send_bytes "1b 5b 36 7e"        # ESC [ 6 ~  PgDn
expect_page 2 "ESC[6~"
send_bytes "1b 5b 37 7e"        # ESC [ 7 ~  Home (rxvt)
expect_page 1 "ESC[7~"
send_bytes "1b 5b 38 7e"        # ESC [ 8 ~  End (rxvt)
e2e_until 10 eval '[ "$(page_number)" -ge 3 ]' || e2e_fail "ESC[8~: page '$(page_header)'"
last=$(page_number)
send_bytes "1b 5b 31 7e"        # ESC [ 1 ~  Home (VT220, PuTTY)
expect_page 1 "ESC[1~"
send_bytes "1b 5b 34 7e"        # ESC [ 4 ~  End (VT220, PuTTY)
expect_page "$last" "ESC[4~"
send_bytes "1b 4f 48"           # ESC O H    Home (xterm application mode)
expect_page 1 "ESCOH"
send_bytes "1b 4f 46"           # ESC O F    End
expect_page "$last" "ESCOF"
send_bytes "1b 5b 48"           # ESC [ H    Home (xterm)
expect_page 1 "ESC[H"
send_bytes "1b 5b 46"           # ESC [ F    End
expect_page "$last" "ESC[F"
send_bytes "1b 5b 35 3b 35 7e"  # ESC [ 5 ; 5 ~  Ctrl-PgUp: PgUp
expect_page $((last - 1)) "Ctrl-PgUp"
send_bytes "1b 5b 31 3b 32 48"  # ESC [ 1 ; 2 H  Shift-Home: Home
expect_page 1 "Shift-Home"
send_bytes "0d"                 # Enter
expect_cursor "3,$second" "Enter"
send_bytes "1b 5b 5a"           # ESC [ Z    Shift-Tab
expect_cursor "3,4" "ESC[Z"
send_bytes "1b 4f 42"           # ESC O B    Down (application cursor keys)
expect_cursor "3,5" "ESCOB"
send_bytes "1b 5b 61"           # ESC [ a    Shift-Up (rxvt): Up
expect_cursor "3,4" "ESC[a"
send_bytes "1b 5b 31 3b 32 42"  # ESC [ 1 ; 2 B  Shift-Down: Down
expect_cursor "3,5" "Shift-Down"
send_bytes "1b 5b 41"           # ESC [ A    Up
expect_cursor "3,4" "ESC[A"
# Keys the quiz does not use, and sequences nobody defined, only beep; Alt+key is not Esc.
expect_only_bell "Alt+x" send_bytes "1b 78"
expect_only_bell "ESC[99~" send_bytes "1b 5b 39 39 7e"
expect_only_bell "ESC[2;5~ (Ctrl-Insert)" send_bytes "1b 5b 32 3b 35 7e"
expect_only_bell "ESC[[A (Linux console F1)" send_bytes "1b 5b 5b 41"
expect_only_bell "ESC[11~ (F1)" send_bytes "1b 5b 31 31 7e"
# A Down arrow whose bytes come 60 ms apart (a slow link) is still Down. One tmux command list
# sends both halves, so the gap is tmux's own 60 ms wait and not a loaded machine's delay.
e2e_tmux send-keys -t "$E2E_SESSION" -H 1b \; run-shell "sleep 0.06" \; \
    send-keys -t "$E2E_SESSION" -H 5b 42
expect_cursor "3,5" "ESC, 60 ms, [B"
expect_page 1 "ESC, 60 ms, [B"
send_bytes "1b 5b 41"
expect_cursor "3,4" "Up"
# A real Esc still cancels the practice. At the menu Alt+X is not X (which would quit) and
# keypad + in application mode is +, not the Esc and O (the guide) of its bytes.
e2e_keys Escape
e2e_wait_row 3 "PÄÄVALIKKO"
for bytes in "1b 58" "1b 4f 6b"; do
    bells=$(e2e_bell_count)
    send_bytes "$bytes"
    e2e_until 10 e2e_bells_above "$bells" || e2e_fail "$bytes at the menu: no bell"
    sleep 0.3
    e2e_ended && e2e_fail "$bytes at the menu ended the program"
    e2e_row 3 | grep -qF "PÄÄVALIKKO" || e2e_fail "$bytes at the menu left the menu"
done
e2e_keys X
e2e_expect_exit 3

echo "e2e keys: ok"
