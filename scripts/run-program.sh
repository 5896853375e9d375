#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds kmoduli (installing what is missing when run as root) and starts it on the bundled bank.
# Arguments go to the program: SU (Finnish), SV (Swedish), BW (black and white).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

kmoduli_install_packages "${kmoduli_program_packages[@]}"
# A folder of its own, so a developer's build/ keeps its configuration.
build="$kmoduli_root/build-run"
mkdir -p "$build"
echo "kmoduli: building in $build (the first build takes a minute) ..." >&2
if ! { kmoduli_configure run &&
    kmoduli_build run -j "$(nproc)"; } >"$build/build.log" 2>&1; then
    cat "$build/build.log" >&2
    echo "kmoduli: the build failed (its output is above and in $build/build.log)" >&2
    exit 1
fi
exec "$build/kmoduli" "$@"
