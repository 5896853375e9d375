#!/usr/bin/env bash
# Builds kmoduli (installing what is missing when run as root) and starts it on the bundled bank.
# Arguments go to the program: SU (Finnish), SV (Swedish), BW (black and white).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

kmoduli_install_packages "${kmoduli_base_packages[@]}"
build="$kmoduli_root/build"
kmoduli_configure "$build" -DCMAKE_BUILD_TYPE=Release -DKMODULI_TESTS=OFF
cmake --build "$build" --target kmoduli kmoduli_data_files -- -j"$(nproc)" >/dev/null
exec "$build/kmoduli" "$@"
