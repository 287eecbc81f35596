#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer into build-asan/ (gcc,
# any finding ends the process) and runs the whole test suite there; arguments go to ctest.
# What the sanitizers may let pass is in tools/sanitizers/ with the reason for each entry.
set -euo pipefail
MORVANE_SETUP_PACKAGES_ONLY=1 source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
root="$MORVANE_ROOT"
build="${MORVANE_ASAN_BUILD:-$root/build-asan}"
if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DMORVANE_SANITIZE=ON -DMORVANE_BUILD_BENCH=OFF
fi
cmake --build "$build" --parallel "$(nproc)"

source "$root/tools/sanitizers/environment.sh"
cd "$build"
ctest --output-on-failure --parallel "$(nproc)" "$@"
