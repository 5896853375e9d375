#!/usr/bin/env bash
# Builds kmoduli and runs every test: the suite, the same suite under AddressSanitizer and
# UndefinedBehaviorSanitizer, the end-to-end tests in tmux, and a bounded fuzzing run of the
# data-file reader. Installs what is missing when run as root.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

kmoduli_install_packages "${kmoduli_base_packages[@]}" clang libclang-rt-dev
jobs=$(nproc)
fuzz_seconds=${KMODULI_FUZZ_SECONDS:-60}

echo "== build and test"
kmoduli_configure "$kmoduli_root/build-test" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$kmoduli_root/build-test" -- -j"$jobs"
ctest --test-dir "$kmoduli_root/build-test" --output-on-failure -j"$jobs"

echo "== lint the bundled bank and guides (errors fail)"
if ! lint_report=$("$kmoduli_root/build-test/kmoduli-data" lint "$kmoduli_root"/data/*.txt); then
    printf '%s\n' "$lint_report"
    echo "kmoduli: lint finds errors in data/" >&2
    exit 1
fi
printf '%s\n' "$lint_report" | grep -E ': [0-9]+ errors?, '

echo "== build and test with AddressSanitizer and UndefinedBehaviorSanitizer"
kmoduli_configure "$kmoduli_root/build-sanitize" -DCMAKE_BUILD_TYPE=Debug -DKMODULI_SANITIZE=ON
cmake --build "$kmoduli_root/build-sanitize" -- -j"$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir "$kmoduli_root/build-sanitize" --output-on-failure -j"$jobs"

if ls "$kmoduli_root"/fuzz/*.cpp >/dev/null 2>&1; then
    echo "== fuzzing for ${fuzz_seconds} s per target"
    kmoduli_configure "$kmoduli_root/build-fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_COMPILER=clang++ -DKMODULI_FUZZ=ON
    cmake --build "$kmoduli_root/build-fuzz" -- -j"$jobs"
    for source in "$kmoduli_root"/fuzz/*.cpp; do
        target=$(basename "$source" .cpp)
        corpus=$(mktemp -d)
        cp "$kmoduli_root"/data/*.txt "$corpus"/ 2>/dev/null || true
        "$kmoduli_root/build-fuzz/$target" -max_total_time="$fuzz_seconds" -timeout=10 \
            -rss_limit_mb=2048 -print_final_stats=1 "$corpus" 2>&1 | tail -n 15
        rm -rf "$corpus"
    done
fi

if [ -x "$kmoduli_root/build-test/bench_load" ]; then
    echo "== load benchmark"
    "$kmoduli_root/build-test/bench_load" || true
fi
echo "== Debian package: lintian, installed into a scratch root and run, manual pages"
"$kmoduli_root/scripts/test-package.sh"

echo "== all tests passed"
