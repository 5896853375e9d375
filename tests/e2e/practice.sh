# Practice in a real terminal: every statement once (J) of part 1, a wrong answer refused with
# its answer card, the right answer taken, Esc back to the menu and the end through the menu.
# Run: bash tests/e2e/practice.sh <path-to-kmoduli> <build-dir>
set -u
# shellcheck source=lib.sh
. "$(dirname "$0")/lib.sh"
e2e_init "$@"

# The bank as the program reads it: the sealed data files of the build, shown as UTF-8.
BANK=$E2E_DIR/bank.txt
for file in RASOS RAMAA RALII; do
    "$E2E_BUILD_DIR/kmoduli-data" show "$E2E_BUILD_DIR/$file" 2>/dev/null ||
        { echo "e2e: kmoduli-data cannot show $E2E_BUILD_DIR/$file" >&2; exit 1; }
done >"$BANK"

# "REFERENCE SIGN" of the one statement whose text begins with the given words, compared without
# blanks and hyphens (the program re-flows the source lines); fails when no statement or several do.
statement_by_words() {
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

# The first words of a statement's explanation, or nothing when it has none.
explanation_start() {
    awk -v ref="$1" '
        substr($0, 1, 8) == ref " ! " {
            text = substr($0, 9); gsub(/  +/, " ", text)
            n = split(text, w, " "); if (n > 3) n = 3
            line = w[1]; for (i = 2; i <= n; i++) line = line " " w[i]
            print line; exit
        }' "$BANK"
}

# The words of the statement text on a card's box row ("│ ? │ text").
# The last word is left out, in case the line ends inside a word.
card_words() {
    e2e_row "$1" | sed 's/^│ . │ //' | awk '{ n = NF > 1 ? NF - 1 : NF
        line = $1; for (i = 2; i <= n; i++) line = line " " $i; print line }'
}

wait_cursor() {
    local want=$1 tries=100
    while [ "$tries" -gt 0 ]; do
        [ "$(e2e_cursor)" = "$want" ] && return 0
        sleep 0.1
        tries=$((tries - 1))
    done
    e2e_fail "the cursor is at $(e2e_cursor), not at $want"
}

e2e_start su
e2e_wait_row 25 "Enter  Jatka" 15
e2e_keys Enter
e2e_wait_row 3 "PÄÄVALIKKO"
e2e_wait_row 5 "   J  Jokainen väittämä kertaalleen"
e2e_keys J
e2e_wait_for "Valitut osat:"
e2e_text 1
e2e_keys Enter

# The first page of part 1 with the cursor in the first card's answer box.
e2e_wait_row 1 "sivu 1 ***"
e2e_wait_row 4 "│ ? │"
wait_cursor "3,4"
words=$(card_words 4)
found=$(statement_by_words "$words") ||
    e2e_fail "no single statement of the bank begins with \"$words\""
read -r reference sign <<<"$found"
case $sign in +) wrong=- ;; *) wrong=+ ;; esac
explanation=$(explanation_start "$reference")
if [ -z "$explanation" ]; then
    explanation="Väite on väärä!"
    [ "$sign" = + ] && explanation="Väite pitää paikkansa!"
fi

# A wrong answer: the answer card alone, with the correct sign and the explanation.
e2e_text "$wrong"
e2e_wait_row 2 "│ $sign │ $words"
e2e_wait_for "$explanation"
e2e_wait_row 25 "Enter  Jatka"
e2e_row 1 | grep -qF "sivu" && e2e_fail "the answer card still shows the page header"

# Enter: the page again, the statement still unanswered, the cursor back in its box.
e2e_keys Enter
e2e_wait_row 1 "sivu 1 ***"
e2e_wait_row 4 "│ ? │ $words"
wait_cursor "3,4"

# The right answer is stored and the cursor moves on to the next statement's box.
e2e_text "$sign"
e2e_wait_row 4 "│ $sign │ $words"
tries=100
while [ "$(e2e_cursor)" = "3,4" ] && [ "$tries" -gt 0 ]; do
    sleep 0.1
    tries=$((tries - 1))
done
cursor=$(e2e_cursor)
next_row=${cursor#*,}
if [ "${cursor%,*}" != 3 ] || [ "$next_row" -le 4 ]; then
    e2e_fail "the cursor did not move on ($cursor)"
fi
e2e_row "$next_row" | grep -qF "│ ? │" || e2e_fail "the cursor is not in the next statement's box"
e2e_row 1 | grep -qF "sivu 1 ***" || e2e_fail "the page changed after a right answer"

# Esc leaves the quiz; X ends the program with the first load's result (three parts).
e2e_keys Escape
e2e_wait_row 3 "PÄÄVALIKKO"
e2e_keys X
e2e_expect_exit 3

echo "e2e practice: ok"
