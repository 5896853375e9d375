#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what a fresh Debian machine lacks to build and test kmoduli (when run as root), then
# configures a build directory from a preset of CMakePresets.json. Sourced by the other scripts.
set -euo pipefail

kmoduli_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

kmoduli_install_packages() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        echo "kmoduli: missing packages: ${missing[*]} (run as root to install them)" >&2
        return 1
    fi
    echo "kmoduli: installing ${missing[*]}" >&2
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Configures the preset's build folder (build-PRESET), or another one given with -B DIR.
kmoduli_configure() {  # preset [-B build-dir] [cmake options...]
    local preset=$1
    shift
    cmake -S "$kmoduli_root" --preset "$preset" "$@" >/dev/null
}

# Builds and tests by preset; cmake and ctest find the presets in the folder they run in.
kmoduli_build() { (cd "$kmoduli_root" && cmake --build --preset "$@"); }  # preset [options...]
kmoduli_ctest() { (cd "$kmoduli_root" && ctest --preset "$@"); }  # preset [options...]

# What building the program alone needs (scripts/run-program.sh).
kmoduli_program_packages=(g++ cmake ninja-build libncurses-dev)
# And the tests: GoogleTest, tmux for the end-to-end tests, a UTF-8 locale for them.
kmoduli_base_packages=("${kmoduli_program_packages[@]}" pkg-config libgtest-dev tmux locales)
# The Debian package and its checks (scripts/test-package.sh).
kmoduli_package_packages=(dpkg-dev fakeroot file lintian groff man-db mandoc)
