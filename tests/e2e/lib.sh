# SPDX-License-Identifier: MIT
# End-to-end helpers: the built program in a real 80x25 terminal under a private tmux server.
# Sourced by the tests (bash tests/e2e/<name>.sh <path-to-kmoduli> <build-dir>); not run itself.
#
#   e2e_init "$@"                   check the arguments and tmux, make a scratch directory; a
#                                   third argument names the one case to run (see e2e_wants)
#   e2e_wants CASE                  true when the run is of every case or of this one
#   e2e_done NAME                   report the script's end ("e2e NAME: ok"); fails when the
#                                   case asked for is not one of the script's
#   e2e_start [args...]             start the program in a fresh detached 80x25 session
#   e2e_keys KEY...                 tmux send-keys (key names such as Enter, Escape, F10, or text)
#   e2e_text TEXT                   send TEXT literally (UTF-8, so "ä" arrives as the terminal sends it)
#   e2e_wait_for TEXT [SECONDS]     wait until TEXT is on the screen; fail after the timeout
#   e2e_wait_row ROW TEXT [SECONDS] the same for one row (1-25)
#   e2e_screen / e2e_row ROW        the screen (or one row) as text now
#   e2e_colour_row ROW              one row with its colour escapes (capture-pane -e)
#   e2e_cursor                      the terminal cursor as "COLUMN,ROW", 1-based
#   e2e_wait_exit [SECONDS]         wait for the program to end; prints its exit status
#   e2e_expect_exit STATUS [SECONDS] wait for the end, check the status and that the terminal
#                                   was given back (the alternate screen left)
#   e2e_seen TEXT                   true when TEXT was on any screen captured so far
#   e2e_fail MESSAGE                report, show the screen, end the test with status 1

E2E_SESSION=kmoduli
# Runs the program in the pane and leaves its exit status in a file (written whole, then renamed).
# shellcheck disable=SC2016
E2E_RUNNER='"$0" "$@"; echo "$?" >"$E2E_STATUS_FILE.tmp"; mv "$E2E_STATUS_FILE.tmp" "$E2E_STATUS_FILE"'
E2E_TERM=${E2E_TERM:-screen-256color}

e2e_init() {
    E2E_PROGRAM=${1:?usage: $0 <path-to-kmoduli> <build-dir>}
    # shellcheck disable=SC2034  # for tests that need the sealed data files of the build
    E2E_BUILD_DIR=${2:?usage: $0 <path-to-kmoduli> <build-dir>}
    unset TMUX  # a test started from inside tmux still gets its own server
    command -v tmux >/dev/null || { echo "e2e: tmux is not installed" >&2; exit 1; }
    [ -x "$E2E_PROGRAM" ] || { echo "e2e: no program at $E2E_PROGRAM" >&2; exit 1; }
    E2E_PROGRAM=$(cd "$(dirname "$E2E_PROGRAM")" && pwd)/$(basename "$E2E_PROGRAM")
    E2E_DIR=$(mktemp -d "${TMPDIR:-/tmp}/kmoduli-e2e.XXXXXX")
    E2E_SOCKET=$E2E_DIR/tmux.socket
    E2E_CASE=0
    # One named case alone (ctest runs the long scripts case by case, side by side), or all.
    E2E_ONLY=${3:-}
    E2E_WANTED=0
    trap e2e_cleanup EXIT
    trap 'exit 130' INT TERM HUP
    # The server's own settings: no status bar (the pane is the whole 80x25 window), the pane
    # stays after the program ends so its last screen can still be read.
    cat >"$E2E_DIR/tmux.conf" <<EOF
set -g status off
set -g default-terminal "$E2E_TERM"
set -g remain-on-exit on
set -g history-limit 0
set -g escape-time 0
EOF
}

e2e_tmux() { LANG=C.UTF-8 tmux -u -S "$E2E_SOCKET" -f "$E2E_DIR/tmux.conf" "$@"; }

e2e_cleanup() {
    local socket
    for socket in "${E2E_DIR:-/nonexistent}"/tmux*.socket; do
        [ -S "$socket" ] && tmux -S "$socket" kill-server 2>/dev/null
    done
    [ -n "${E2E_DIR:-}" ] && rm -rf "$E2E_DIR"
}

# Each case runs in its own tmux server, session and working directory, with a fresh capture log.
# A new socket per case: a client started right after kill-server could reach the dying server.
e2e_start() {
    e2e_tmux kill-server 2>/dev/null
    E2E_CASE=$((E2E_CASE + 1))
    E2E_SOCKET=$E2E_DIR/tmux-$E2E_CASE.socket
    E2E_WORK=$E2E_DIR/case$E2E_CASE
    mkdir -p "$E2E_WORK"
    E2E_STATUS_FILE=$E2E_WORK/exit-status
    E2E_LOG=$E2E_WORK/screens.log
    : >"$E2E_LOG"
    e2e_tmux new-session -d -s "$E2E_SESSION" -x 80 -y 25 -c "$E2E_WORK" \
        env LANG=C.UTF-8 LC_ALL=C.UTF-8 TERM="$E2E_TERM" E2E_STATUS_FILE="$E2E_STATUS_FILE" \
            KMODULI_STATE="$E2E_WORK/state" \
        sh -c "$E2E_RUNNER" "$E2E_PROGRAM" "$@" || e2e_fail "tmux could not start the program"
    local size
    size=$(e2e_tmux display-message -p -t "$E2E_SESSION" '#{pane_width}x#{pane_height}')
    [ "$size" = "80x25" ] || e2e_fail "the pane is $size, not 80x25"
}

e2e_keys() { e2e_tmux send-keys -t "$E2E_SESSION" "$@"; }
e2e_text() { e2e_tmux send-keys -t "$E2E_SESSION" -l -- "$1"; }

e2e_screen() {
    local screen
    screen=$(e2e_tmux capture-pane -p -t "$E2E_SESSION" 2>/dev/null) || return 1
    printf '%s\n' "$screen" >>"$E2E_LOG"
    printf '%s\n' "$screen"
}

e2e_row() { e2e_screen | sed -n "${1}p"; }

e2e_colour_row() { e2e_tmux capture-pane -p -e -t "$E2E_SESSION" | sed -n "${1}p"; }

e2e_cursor() {
    e2e_tmux display-message -p -t "$E2E_SESSION" '#{cursor_x} #{cursor_y}' |
        { read -r x y; echo "$((x + 1)),$((y + 1))"; }
}

e2e_seen() { grep -qF -- "$1" "$E2E_LOG"; }

e2e_wants() {
    [ -z "$E2E_ONLY" ] || [ "$E2E_ONLY" = "$1" ] || return 1
    E2E_WANTED=1
}

e2e_done() {
    if [ -n "$E2E_ONLY" ] && [ "$E2E_WANTED" = 0 ]; then
        echo "e2e $1: no case named $E2E_ONLY" >&2
        exit 1
    fi
    echo "e2e $1: ok${E2E_ONLY:+ ($E2E_ONLY)}"
}

e2e_fail() {
    echo "FAIL (case $E2E_CASE): $*" >&2
    echo "---- screen ----" >&2
    e2e_tmux capture-pane -p -t "$E2E_SESSION" >&2 2>/dev/null || echo "(no pane)" >&2
    echo "----------------" >&2
    exit 1
}

# Runs COMMAND every 0.1 s until it succeeds (0) or SECONDS have passed (1): every wait of the
# tests goes through here, so none can hang.
e2e_until() {
    local tries=$(($1 * 10))
    shift
    while [ "$tries" -gt 0 ]; do
        "$@" && return 0
        sleep 0.1
        tries=$((tries - 1))
    done
    return 1
}

# Counts the bells the program rings: each is one line in a file (tmux runs the hook on its own
# time). Call before the first e2e_start.
e2e_count_bells() {
    E2E_BELLS=$E2E_DIR/bells
    : >"$E2E_BELLS"
    echo "set-hook -g alert-bell 'run-shell \"echo bell >>$E2E_BELLS\"'" >>"$E2E_DIR/tmux.conf"
}
e2e_bell_count() { grep -c . "$E2E_BELLS"; }
e2e_bells_above() { [ "$(e2e_bell_count)" -gt "$1" ]; }

e2e_screen_has() { e2e_screen | grep -qF -- "$1"; }
e2e_row_has() { e2e_row "$1" | grep -qF -- "$2"; }

e2e_wait_for() {
    local text=$1 seconds=${2:-30}
    e2e_until "$seconds" e2e_screen_has "$text" ||
        e2e_fail "\"$text\" did not appear within $seconds s"
}

e2e_wait_row() {
    local row=$1 text=$2 seconds=${3:-30}
    e2e_until "$seconds" e2e_row_has "$row" "$text" ||
        e2e_fail "\"$text\" did not appear on row $row within $seconds s"
}

# From the finished load screen to the main menu (Finnish); SECONDS for the load (default 30).
e2e_to_menu() {
    e2e_wait_row 25 "Enter  Jatka" "${1:-30}"
    e2e_keys Enter
    e2e_wait_row 3 "PÄÄVALIKKO"
}

e2e_ended() { [ -f "$E2E_STATUS_FILE" ]; }

e2e_wait_exit() {
    local seconds=${1:-30} tries
    tries=$((seconds * 10))
    while [ "$tries" -gt 0 ]; do
        if e2e_ended; then
            cat "$E2E_STATUS_FILE"
            return 0
        fi
        e2e_screen >/dev/null
        sleep 0.1
        tries=$((tries - 1))
    done
    e2e_fail "the program did not end within $seconds s"
}

e2e_expect_exit() {
    local want=$1 seconds=${2:-30} got
    got=$(e2e_wait_exit "$seconds") || exit 1
    [ "$got" = "$want" ] || e2e_fail "exit status $got, expected $want"
    [ "$(e2e_tmux display-message -p -t "$E2E_SESSION" '#{alternate_on}')" = 0 ] ||
        e2e_fail "the program ended without giving the terminal back"
}

# ----- the bank as the program reads it -----

# Writes the sealed statement files of the build (RASOS RAMAA RALII), shown as UTF-8, into
# $E2E_DIR/bank.txt and sets BANK to it.
e2e_load_bank() {
    BANK=$E2E_DIR/bank.txt
    local file
    for file in RASOS RAMAA RALII; do
        "$E2E_BUILD_DIR/kmoduli-data" show "$E2E_BUILD_DIR/$file" 2>/dev/null ||
            { echo "e2e: kmoduli-data cannot show $E2E_BUILD_DIR/$file" >&2; exit 1; }
    done >"$BANK"
}

# "REFERENCE SIGN" of the one statement whose text begins with the given words, compared without
# blanks and hyphens (the program re-flows the source lines); fails when no statement or several do.
e2e_statement_by_words() {
    local found
    found=$(awk -v words="$1" '
        BEGIN { gsub(/[ -]/, "", words) }
        function flush() {
            gsub(/[ -]/, "", text)
            if (ref != "" && index(text, words) == 1) print ref, sign
            ref = ""
        }
        /^[0-9][0-9][0-9][0-9][0-9] [-+] / {
            flush(); ref = substr($0, 1, 5); sign = substr($0, 7, 1); text = substr($0, 9); next
        }
        /^[0-9][0-9][0-9][0-9][0-9] / { flush(); next }
        { if (ref != "") text = text $0 }
        END { flush() }' "$BANK")
    [ "$(printf '%s\n' "$found" | grep -c .)" = 1 ] || return 1
    printf '%s\n' "$found"
}

# The words of the statement text on a card's box row ("│ ? │ text").
# The last word is left out, in case the line ends inside a word.
e2e_card_words() {
    e2e_row "$1" | sed 's/^│ . │ //' | awk '{ n = NF > 1 ? NF - 1 : NF
        line = $1; for (i = 2; i <= n; i++) line = line " " $i; print line }'
}
