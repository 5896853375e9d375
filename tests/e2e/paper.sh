# The examiner's paper series in a real terminal, and exams taken from its reference file:
#   1. K: a drawn exam written to KOE.TXT, its references to VIITE.TXT, the template to KAAVAIN.TXT;
#   2. T, L: VIITE.TXT read back for an exam that is not official (the file has no checksum);
#   3. the file sealed with kmoduli-data and taken as an official exam: an answer file, no results;
#   4. Ctrl-K: the hidden series prints the paper and the template to the printer (UTF-8).
# Run: bash tests/e2e/paper.sh <path-to-kmoduli> <build-dir>
set -u
# shellcheck source=lib.sh
. "$(dirname "$0")/lib.sh"
e2e_init "$@"
export LC_ALL=C  # the files are code page 437 bytes; every tool below compares bytes
TOOL=$E2E_BUILD_DIR/kmoduli-data

# The bank as the program reads it, one "FILE REFERENCE SIGN" line per statement, and each
# part's identification (line 1 before its double quote; only 30 characters count).
BANK=$E2E_DIR/bank.txt
: >"$BANK"
declare -A IDENT
for file in RASOS RAMAA RALII; do
    source=$("$TOOL" show "$E2E_BUILD_DIR/$file" 2>/dev/null) ||
        { echo "e2e: kmoduli-data cannot show $E2E_BUILD_DIR/$file" >&2; exit 1; }
    line1=$(printf '%s\n' "$source" | head -n 1 | cut -c 1-30)
    IDENT[$file]=${line1%%\"*}
    printf '%s\n' "$source" | awk -v file="$file" '
        /^[0-9][0-9][0-9][0-9][0-9] [-+] / { print file, substr($0, 1, 5), substr($0, 7, 1) }' >>"$BANK"
done
sign_of() { awk -v file="$1" -v ref="$2" '$1 == file && $2 == ref { print $3 }' "$BANK"; }

# The reference file of the first case as "FILE REFERENCE" lines, in file order.
references() { awk '{ sub(/\r$/, "") } /^RA[A-Z]+ / { file = $1 } /^[0-9][0-9][0-9][0-9][0-9]$/ { print file, $0 }' "$1"; }

cp437() { printf "%s" "$1" | iconv -f UTF-8 -t CP437; }

wait_count() {
    local text=$1 count=$2 tries=100
    while [ "$tries" -gt 0 ]; do
        [ "$(e2e_screen | grep -cF -- "$text")" -ge "$count" ] && return 0
        sleep 0.1
        tries=$((tries - 1))
    done
    e2e_fail "\"$text\" is not on the screen $count times"
}

# The reference on the card whose box row is given: the statement found by its words (compared
# without blanks and hyphens, since the program re-flows the text) as "FILE REFERENCE".
card_reference() {
    local words found
    words=$(e2e_row "$1" | sed 's/^│ . │ //' | awk '{ for (i = 1; i < NF; i++) printf "%s", $i }')
    for file in RASOS RAMAA RALII; do
        "$TOOL" show "$E2E_BUILD_DIR/$file" 2>/dev/null | awk -v file="$file" -v words="$words" '
            BEGIN { gsub(/-/, "", words) }
            function flush() { gsub(/[ -]/, "", text); if (ref != "" && index(text, words) == 1) print file, ref; ref = "" }
            /^[0-9][0-9][0-9][0-9][0-9] [-+] / { flush(); ref = substr($0, 1, 5); text = substr($0, 9); next }
            /^[0-9][0-9][0-9][0-9][0-9] / { flush(); next }
            { if (ref != "") text = text $0 }
            END { flush() }'
    done
}

ends_with_cr_ff() { [ "$(tail -c 2 "$1" | od -An -tx1 | tr -d ' \n')" = 0d0c ]; }

start_at_menu() {
    e2e_start su
    e2e_wait_row 25 "Enter  Jatka" 15
    e2e_keys Enter
    e2e_wait_row 3 "PÄÄVALIKKO"
}

# Place, supervisor and examinee of an exam read from a file, each confirmed with K.
give_particulars() {
    local label value
    for label in "Tutkintopaikkakunta" "Valvoja" "Tutkittavan nimi"; do
        case $label in
            Tutkintopaikkakunta) value=Espoo ;; Valvoja) value="Ville Valvoja" ;; *) value="Teemu Testaaja" ;;
        esac
        e2e_wait_for "$label:"
        e2e_text "$value"
        e2e_keys Enter
        e2e_wait_for "$label: $value"
        e2e_wait_for "ok? K/E"
        e2e_keys K
    done
    e2e_wait_row 1 "sivu 1 ***"
}

# ---- Case 1: the paper series to files ----
start_at_menu
e2e_keys K
e2e_wait_for "Arvonko väittämät, Luenko tiedostosta vai Valitsetko? A/L/V"
e2e_wait_for "Pätevyystutkija: Valitse aina A"
e2e_keys A
e2e_wait_for "Tutkinnon viite:"
e2e_text "007 1.1.2000 /5"
e2e_keys Enter
e2e_wait_for "Valitut osat:"
e2e_text "1 2 3"
e2e_keys Enter
e2e_wait_for "Kirjoittimelle vai Tiedostoksi? K/T"
e2e_keys T
e2e_wait_for "Nimeä koetekstin tiedosto:"
e2e_text KOE.TXT
e2e_keys Enter
e2e_wait_for "Kirjoitan koeväittämät tiedostoon KOE.TXT"
e2e_wait_for "Talletanko väittämien viitteet?  K/E"
e2e_keys K
e2e_wait_for "Nimeä väittämien viitetiedosto:"
e2e_text VIITE.TXT
e2e_keys Enter
e2e_wait_for "Haluatko oikeiden vastausten kaavaimen? K/E"
e2e_keys K
wait_count "Kirjoittimelle vai Tiedostoksi? K/T" 2
e2e_keys T
e2e_wait_for "Nimeä kaavaintekstin tiedosto:"
e2e_text KAAVAIN.TXT
e2e_keys Enter
e2e_wait_for "Kirjoitan kaavaimen tiedostoon KAAVAIN.TXT"
e2e_wait_for "Haluatko väittämät myös ruotsiksi? K/E"
e2e_keys E
e2e_wait_row 3 "PÄÄVALIKKO"
e2e_keys X
e2e_expect_exit 3
FILES=$E2E_WORK
for name in KOE.TXT VIITE.TXT KAAVAIN.TXT; do
    [ -f "$FILES/$name" ] || e2e_fail "$name was not written"
done

# VIITE.TXT: the identification, the three parts in order with their drawn quotas, CR LF lines,
# CR FF at the end and no checksum.
viite=$FILES/VIITE.TXT
ends_with_cr_ff "$viite" || e2e_fail "VIITE.TXT does not end with CR FF"
[ "$(tr -cd '\n' <"$viite" | wc -c)" = 64 ] || e2e_fail "VIITE.TXT does not have 1 + 3 + 60 lines"
[ "$(grep -c $'\r$' "$viite")" = 64 ] || e2e_fail "VIITE.TXT has lines that do not end with CR LF"
[ "$(head -n 1 "$viite")" = $'007 1.1.2000 /5\r' ] || e2e_fail "line 1 of VIITE.TXT: $(head -n 1 "$viite")"
parts=$(grep -v '^[0-9]\{5\}'$'\r''$' "$viite" | sed -n '2,$p' | tr -d '\r\f')
[ "$parts" = "RASOS ${IDENT[RASOS]}
RAMAA ${IDENT[RAMAA]}
RALII ${IDENT[RALII]}" ] || e2e_fail "the part lines of VIITE.TXT: $parts"
counts=$(references "$viite" | cut -d' ' -f1 | uniq -c | awk '{ printf "%s %s ", $2, $1 }')
[ "$counts" = "RASOS 10 RAMAA 30 RALII 20 " ] || e2e_fail "VIITE.TXT holds per part: $counts"
[ "$(references "$viite" | sort | uniq -d)" = "" ] || e2e_fail "VIITE.TXT lists a statement twice"
"$TOOL" check "$viite" 2>&1 | grep -q "not official" || e2e_fail "VIITE.TXT passes as official"

# KOE.TXT: page headers in code page 437 with the identification and "sivu k(N)", the 60
# statements in the order of the reference file, CR LF line ends (the one lone LF is the empty
# line below the labels of page 1), CR FF at the end of every page.
koe=$FILES/KOE.TXT
pages=$(tr -cd '\f' <"$koe" | wc -c)
[ "$pages" -ge 1 ] || e2e_fail "KOE.TXT has no page end"
ends_with_cr_ff "$koe" || e2e_fail "KOE.TXT does not end with CR FF"
title=$(cp437 "      Radioamatööritutkinto 007 1.1.2000 /5")
# A page after the first begins right after the CR FF that ends the last line of the page before.
headers=$(grep -o "\(^\|"$'\f'"\)$title *sivu [0-9]*($pages)"$'\r$' "$koe" | sed 's/.*sivu \([0-9]*\)(.*/\1/')
[ "$(printf '%s\n' "$headers" | tr '\n' ' ')" = "$(seq -s ' ' 1 "$pages") " ] ||
    e2e_fail "KOE.TXT lacks the page headers \"Radioamatööritutkinto 007 1.1.2000 /5 ... sivu k($pages)\""
grep -q $'\x94' "$koe" || e2e_fail "KOE.TXT is not in code page 437"
grep -q $'\xc3\xb6' "$koe" && e2e_fail "KOE.TXT holds UTF-8"
bare=$(awk '!/\r$/ { print NR ":" prev "|" $0 } { prev = $0 }' "$koe" | sed '$d')
case $bare in
    *"Suku- ja etunimet"*"|") [ "$(printf '%s\n' "$bare" | wc -l)" = 1 ] ;;
    *) false ;;
esac || e2e_fail "KOE.TXT has lines without CR LF: $bare"
paper_refs=$(sed -n 's/^ *\([0-9]*\)\. (  ) (\([0-9]\{5\}\)) .*/\1 \2/p' "$koe")
[ "$(printf '%s\n' "$paper_refs" | cut -d' ' -f1 | tr '\n' ' ')" = "$(seq -s ' ' 1 60) " ] ||
    e2e_fail "KOE.TXT does not number 60 statements from 1"
[ "$(printf '%s\n' "$paper_refs" | cut -d' ' -f2)" = "$(references "$viite" | cut -d' ' -f2)" ] ||
    e2e_fail "KOE.TXT and VIITE.TXT list different statements"

# KAAVAIN.TXT: the same statements with their correct signs in the boxes, and no text (an entry
# that ends a page is followed on its line by CR FF and the next page's header).
kaavain=$FILES/KAAVAIN.TXT
ends_with_cr_ff "$kaavain" || e2e_fail "KAAVAIN.TXT does not end with CR FF"
template=$(sed -n 's/^ *[0-9]*\. ( \([-+]\)) (\([0-9]\{5\}\))'$'\r''.*/\2 \1/p' "$kaavain")
[ "$(printf '%s\n' "$template" | wc -l)" = 60 ] || e2e_fail "KAAVAIN.TXT does not hold 60 signed entries"
expected=$(references "$viite" | while read -r file ref; do echo "$ref $(sign_of "$file" "$ref")"; done)
[ "$template" = "$expected" ] || e2e_fail "KAAVAIN.TXT does not show the statements' signs"

# ---- Case 2: the reference file read back; it has no checksum, so the exam is not official ----
start_at_menu
cp "$viite" "$E2E_WORK/VIITE.TXT"
read -r first_file first_ref <<<"$(references "$viite" | head -n 1)"
read -r second_file second_ref <<<"$(references "$viite" | sed -n 2p)"
first_sign=$(sign_of "$first_file" "$first_ref")
e2e_keys T
e2e_wait_for "Arvonko väittämät vai Luenko tiedostosta? A/L"
e2e_keys L
e2e_wait_for "Nimeä koeväittämien viitetiedosto:"
e2e_text VIITE.TXT
e2e_keys Enter
e2e_wait_for "Virallinen tutkinto? K/E"
e2e_keys E
e2e_wait_for "Tiedosto 'VIITE.TXT' ei ole virallinen."
e2e_wait_for "Luin ja hyväksyin 60 tenttiväitettä!" 10
e2e_wait_for "Tutkinto 007 1.1.2000 /5"
e2e_keys Enter
give_particulars
[ "$(card_reference 4)" = "$first_file $first_ref" ] ||
    e2e_fail "the exam does not begin with $first_ref, the first reference of the file"
e2e_text "$first_sign"
e2e_wait_row 4 "│ $first_sign │"
e2e_keys F10
e2e_wait_row 1 "Tuloksesi on kohta kohdalta"
e2e_wait_for "Vastasit 1 oikein 60:sta"
e2e_keys Enter
e2e_wait_for "Näytänkö väittämät, joihin et antanut oikeaa vastausta? K/E"
e2e_keys E
e2e_wait_row 3 "PÄÄVALIKKO"
e2e_keys X
e2e_expect_exit 3
ls "$E2E_WORK"/E* >/dev/null 2>&1 && e2e_fail "an exam that is not official wrote an answer file"

# ---- Case 3: the sealed reference file as an official exam ----
"$TOOL" 2>&1 | grep -q "seal .*--cp437" || e2e_fail "kmoduli-data does not offer seal --cp437"
start_at_menu
cp "$viite" "$E2E_WORK/VIITE.TXT"
(cd "$E2E_WORK" && "$TOOL" seal --cp437 VIITE.TXT VIRALLINEN >/dev/null) || e2e_fail "kmoduli-data could not seal VIITE.TXT"
"$TOOL" check "$E2E_WORK/VIRALLINEN" 2>&1 | grep -q "VIRALLINEN: official" || e2e_fail "the sealed file is not official"
second_sign=$(sign_of "$second_file" "$second_ref")
case $second_sign in +) second_wrong=- ;; *) second_wrong=+ ;; esac
e2e_keys T
e2e_wait_for "Arvonko väittämät vai Luenko tiedostosta? A/L"
e2e_keys L
e2e_wait_for "Nimeä koeväittämien viitetiedosto:"
e2e_text VIRALLINEN
e2e_keys Enter
e2e_wait_for "Virallinen tutkinto? K/E"
e2e_keys K
e2e_wait_for "Luin ja hyväksyin 60 tenttiväitettä!"
e2e_seen "ei ole virallinen" && e2e_fail "the sealed file was reported as not official"
e2e_keys Enter
give_particulars
[ "$(card_reference 4)" = "$first_file $first_ref" ] || e2e_fail "the official exam does not begin with $first_ref"
e2e_text "$first_sign"
e2e_wait_row 4 "│ $first_sign │"
second_row=$(e2e_screen | grep -n '^│ ? │ ' | head -n 1 | cut -d: -f1)
[ -n "$second_row" ] && [ "$(card_reference "$second_row")" = "$second_file $second_ref" ] ||
    e2e_fail "the second card is not $second_ref, the second reference of the file"
e2e_text "$second_wrong"
e2e_wait_row "$second_row" "│ $second_wrong │"
day_before=$(date +%y%m%d)
date_before=$(date +%-d.%-m.%Y)
e2e_keys F10
e2e_wait_for "Tentin vastaukset ovat nyt tiedostossa E"
day_after=$(date +%y%m%d)
date_after=$(date +%-d.%-m.%Y)
e2e_seen "Tuloksesi on kohta kohdalta" && e2e_fail "an official exam showed its results"
answers=
for day in "$day_before" "$day_after"; do
    [ -f "$E2E_WORK/E$day.000" ] && answers=E$day.000
done
[ -n "$answers" ] || e2e_fail "no answer file E$day_after.000: $(ls "$E2E_WORK")"
e2e_wait_for "Tentin vastaukset ovat nyt tiedostossa $answers"
e2e_wait_row 25 "Enter  Jatka"
e2e_keys Enter
e2e_wait_row 3 "PÄÄVALIKKO"
e2e_keys X
e2e_expect_exit 3
case $(stat -c %A "$E2E_WORK/VIRALLINEN") in *w*) e2e_fail "the official file read to its end is still writable" ;; esac

# The answer file: the head with the particulars and the date, the result, the knock-out line
# for the wrong emergency-traffic answer, the marked answers, and CR FF at the end.
file=$E2E_WORK/$answers
ends_with_cr_ff "$file" || e2e_fail "$answers does not end with CR FF"
[ "$(head -n 1 "$file")" = "$(cp437 "      Radioamatööritutkinto 007 1.1.2000 /5")"$'\r' ] ||
    e2e_fail "$answers begins: $(head -n 1 "$file")"
grep -q "^      Tutkintopaikkakunta: Espoo  *\($date_before\|$date_after\)"$'\r$' "$file" ||
    e2e_fail "$answers lacks the place and the date"
for line in "      Tutkinnon valvoja: Ville Valvoja" "      Tutkittavan nimi: Teemu Testaaja" \
    "      Tulos 1/60" "$(cp437 "      Hätäliikenteessä 1 virhe")"; do
    grep -qxF "$line"$'\r' "$file" || e2e_fail "$answers lacks the line \"$line\""
done
grep -qF "$first_ref$first_sign%   " "$file" || e2e_fail "$answers does not mark $first_ref right"
grep -qF "$second_ref${second_wrong}W   " "$file" || e2e_fail "$answers does not mark $second_ref wrong"

# ---- Case 4: the hidden series prints the paper and the template to the printer ----
printed=$E2E_DIR/printed.txt
export KMODULI_PRN="|cat >>$printed"
start_at_menu
unset KMODULI_PRN
e2e_keys C-k
e2e_wait_row 13 "Valinta: ^K"
e2e_wait_for "Tutkinnon viite:"
e2e_text "PIILO 42"
e2e_keys Enter
e2e_wait_for "Kirjoitan koeväittämät paperille"
e2e_wait_for "Kirjoitan kaavaimen paperille"
e2e_wait_for "Haluatko väittämät myös ruotsiksi? K/E"
for question in "Valitut osat" "Kirjoittimelle vai Tiedostoksi?" "Talletanko" "Haluatko oikeiden"; do
    e2e_seen "$question" && e2e_fail "the hidden series asked \"$question\""
done
e2e_keys E
e2e_wait_row 3 "PÄÄVALIKKO"
e2e_keys X
e2e_expect_exit 3
[ -s "$printed" ] || e2e_fail "nothing was printed"
grep -q $'\x94' "$printed" && e2e_fail "the printer got code page 437, not UTF-8"
[ "$(grep -c "\(^\|"$'\f'"\)      Radioamatööritutkinto PIILO 42 *sivu 1(" "$printed")" = 2 ] ||
    e2e_fail "the printer did not get two documents"
[ "$(grep -c $'\\. Ctrl-K\r$' "$printed")" = 2 ] || e2e_fail "the printed documents do not end with Ctrl-K"
[ "$(grep -c '^ *[0-9]*\. (  ) ([0-9]\{5\}) ' "$printed")" = 60 ] || e2e_fail "the printed paper does not hold 60 statements"
[ "$(grep -c '^ *[0-9]*\. ( [-+]) ([0-9]\{5\})'$'\r' "$printed")" = 60 ] ||
    e2e_fail "the printed template does not hold 60 signed entries"
paper_end=$(grep -n $'\\. Ctrl-K\r$' "$printed" | head -n 1 | cut -d: -f1)
[ "$(head -n "$paper_end" "$printed" | grep -c '^ *[0-9]*\. ( [-+])')" = 0 ] ||
    e2e_fail "the template was printed before the paper"

echo "e2e paper: ok"
