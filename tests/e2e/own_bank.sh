# SPDX-License-Identifier: MIT
# A bank of one's own with an installed program: bin/kmoduli with the bundled demonstration bank
# in share/kmoduli, and a club's bank (lower-case file names, as copied from another system) in a
# directory of its own, named by --data DIR or KMODULI_DATA. The load screen's identifications
# tell which bank was loaded.
# Run: bash tests/e2e/own_bank.sh <path-to-kmoduli> <build-dir>
set -u
# shellcheck source=lib.sh
. "$(dirname "$0")/lib.sh"
e2e_init "$@"

tree=$E2E_DIR/usr
club="$E2E_DIR/Kerhon pankki"
mkdir -p "$tree/bin" "$tree/share/kmoduli" "$club"
cp "$E2E_PROGRAM" "$tree/bin/kmoduli"
for file in RASOS RAMAA RALII; do
    cp "$E2E_BUILD_DIR/$file" "$tree/share/kmoduli/$file" ||
        { echo "e2e: no sealed $file in $E2E_BUILD_DIR" >&2; exit 1; }
done
for part in 0 1 2; do
    case $part in 0) name=rasos group=01 ;; 1) name=ramaa group=11 ;; 2) name=ralii group=21 ;; esac
    printf 'KERHO OSA %s"kerho 1\n%s000 * Kerhon ryhmä\n%s001 + Kerhon väittämä.\n' \
        "$part" "$group" "$group" >"$E2E_DIR/$name.txt"
    "$E2E_BUILD_DIR/kmoduli-data" seal "$E2E_DIR/$name.txt" "$club/$name" ||
        { echo "e2e: kmoduli-data cannot seal $name" >&2; exit 1; }
done
E2E_PROGRAM=$tree/bin/kmoduli

# Leaves the finished load screen with Esc (status 229) after checking what it shows.
expect_bank() {
    e2e_wait_for "$1"
    e2e_screen_has "$2" && e2e_fail "the load screen shows \"$2\""
    e2e_keys Escape
    e2e_expect_exit 229
}

# Case 1: without a setting the installed program loads its bundled bank, wherever it runs.
e2e_start su
expect_bank "RASOS DEMO K-MODULI OSA 1" "KERHO"

# Case 2: --data names the club's bank; SU and BW after it keep their meaning.
e2e_start --data "$club" su bw
expect_bank "RASOS KERHO OSA 0" "DEMO"
e2e_seen "RALII KERHO OSA 2" || e2e_fail "part 2 of the club's bank was not loaded"
e2e_seen "Valitse kieli" && e2e_fail "the language question was shown although su was given"

# Case 3: KMODULI_DATA does the same.
KMODULI_DATA=$club e2e_start su
expect_bank "RAMAA KERHO OSA 1" "DEMO"

# Case 4: the option after the language word names the club's bank all the same.
e2e_start su --data "$club"
expect_bank "RASOS KERHO OSA 0" "DEMO"

# Refused before the terminal is even looked at: the status and the one line on standard error.
expect_refusal() {
    local want_status=$1 want_message=$2 message status
    shift 2
    message=$("$E2E_PROGRAM" "$@" 2>&1 </dev/null)
    status=$?
    [ "$status" = "$want_status" ] || e2e_fail "kmoduli $* ended with status $status, not $want_status"
    [ "$message" = "$want_message" ] || e2e_fail "kmoduli $* gave the message [$message]"
}
expect_refusal 6 "kmoduli: --data: $E2E_DIR/puuttuu does not exist" --data "$E2E_DIR/puuttuu" su
expect_refusal 6 "kmoduli: --data: $E2E_DIR/puuttuu does not exist" su --data "$E2E_DIR/puuttuu"
expect_refusal 2 "kmoduli: --data needs a directory (--data DIR)" su --data
expect_refusal 2 "kmoduli: unknown option '--kieli' (kmoduli --help lists the options)" --kieli su
if [ "$(id -u)" != 0 ]; then  # root reads a closed directory all the same
    mkdir "$E2E_DIR/suljettu" && chmod 0 "$E2E_DIR/suljettu"
    expect_refusal 6 "kmoduli: --data: $E2E_DIR/suljettu cannot be read (permission denied)" \
        --data "$E2E_DIR/suljettu"
    chmod 755 "$E2E_DIR/suljettu"
fi
"$E2E_PROGRAM" su --help </dev/null | head -1 | grep -q '^usage: kmoduli' ||
    e2e_fail "--help after a word does not print the usage"

echo "e2e own_bank: ok"
