# SPDX-License-Identifier: MIT
# Practice in a real terminal: every statement once (J) of part 1, a wrong answer refused with
# its answer card, the right answer taken, Esc back to the menu and the end through the menu.
# Run: bash tests/e2e/practice.sh <path-to-kmoduli> <build-dir>
set -u
# shellcheck source=lib.sh
. "$(dirname "$0")/lib.sh"
e2e_init "$@"
e2e_load_bank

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

cursor_at() { [ "$(e2e_cursor)" = "$1" ]; }
cursor_left() { [ "$(e2e_cursor)" != "$1" ]; }
wait_cursor() {
    e2e_until 10 cursor_at "$1" || e2e_fail "the cursor is at $(e2e_cursor), not at $1"
}

e2e_start su
e2e_to_menu 15
e2e_wait_row 6 "   J  Jokainen väittämä kertaalleen"
e2e_keys J
e2e_wait_for "Valitut osat:"
e2e_text 1
e2e_keys Enter

# The first page of part 1 with the cursor in the first card's answer box.
e2e_wait_row 1 "sivu 1 ***"
e2e_wait_row 4 "│ ? │"
wait_cursor "3,4"
words=$(e2e_card_words 4)
found=$(e2e_statement_by_words "$words") ||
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
e2e_until 10 cursor_left "3,4" || true  # checked below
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
