# SPDX-License-Identifier: MIT
# An exam in a real terminal: T, a random draw of all three parts, a few answers, F10 and the
# results, the review question declined; then the language switch to the Swedish menu.
# Run: bash tests/e2e/exam.sh <path-to-kmoduli> <build-dir>
set -u
# shellcheck source=lib.sh
. "$(dirname "$0")/lib.sh"
e2e_init "$@"
e2e_load_bank

e2e_start su
e2e_to_menu 15
e2e_keys T
e2e_wait_for "Arvonko väittämät vai Luenko tiedostosta? A/L"
e2e_keys A
e2e_wait_for "Valitut osat:"
e2e_text "1 2 3"
e2e_keys Enter

# Page 1 of the drawn exam: answer every card on it, the first wrongly, the others rightly.
# Answers are taken unchecked, so a wrong one gives no answer card.
e2e_wait_row 1 "sivu 1 ***"
e2e_wait_row 25 "F10  Tarkasta"
card_rows=$(e2e_screen | grep -n '^│ ? │ ' | cut -d: -f1)
[ -n "$card_rows" ] || e2e_fail "the first page shows no statement"
answered=0
for row in $card_rows; do
    words=$(e2e_card_words "$row")
    found=$(e2e_statement_by_words "$words") ||
        e2e_fail "no single statement of the bank begins with \"$words\""
    sign=${found#* }
    if [ "$answered" = 0 ]; then
        case $sign in +) sign=- ;; *) sign=+ ;; esac
    fi
    e2e_text "$sign"
    e2e_wait_row "$row" "│ $sign │ $words"
    answered=$((answered + 1))
done
e2e_seen "Väite pitää paikkansa!" && e2e_fail "an exam answer was checked"
e2e_seen "Väite on väärä!" && e2e_fail "an exam answer was checked"
right=$((answered - 1))

# F10: the results of the 60 drawn statements; a handful right is the lowest grade, and one
# wrong emergency-traffic answer is no knock-out.
e2e_keys F10
e2e_wait_row 1 "Tuloksesi on kohta kohdalta"
e2e_wait_for "Vastasit $right oikein 60:sta"
e2e_wait_for "Kokonaisarvio on heikko"
e2e_seen "Liikaa puutteita hätäliikenteessä" &&
    e2e_fail "the knock-out line was shown for one wrong answer"
e2e_wait_row 25 "Enter  Jatka"

# Enter: the review question, declined, leads back to the menu.
e2e_keys Enter
e2e_wait_for "Näytänkö väittämät, joihin et antanut oikeaa vastausta? K/E"
e2e_keys E
e2e_wait_row 3 "PÄÄVALIKKO"

# V: Swedish; the bank is reloaded with its own load screen, and the menu lists its entries in
# their own alphabetical order.
e2e_keys V
e2e_wait_row 25 "Enter  Fortsätt" 15
e2e_wait_row 5 "RAPAN"
e2e_keys Enter
e2e_wait_row 3 "HUVUDMENY"
expected="   B  Bläddra på slump
   E  Examen på papper
   F  Framsteg och repetition
   I  Information
   S  Suomenkieliset tekstit
   T  Tentamen
   V  Varje påstående en gång
   X  Sluta"
menu=$(e2e_screen | sed -n 5,12p)
[ "$menu" = "$expected" ] || e2e_fail "the Swedish menu reads:
$menu"
e2e_wait_row 14 "Val:"
e2e_keys X
e2e_expect_exit 3

echo "e2e exam: ok"
