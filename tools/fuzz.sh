#!/usr/bin/env bash
# Fuzzes the measurement file reader with libFuzzer, starting from the test corpus.
#   tools/fuzz.sh [SECONDS]   explores for SECONDS (default 60); the corpus grows in
#                             build-fuzz/corpus, findings land in build-fuzz/findings/.
#   tools/fuzz.sh --runs N    N inputs from seed 1 on a fresh copy of the corpus: the same run
#                             every time (CI).
set -euo pipefail
MORVANE_SETUP_PACKAGES_ONLY=1 source "$(dirname "${BASH_SOURCE[0]}")/setup.sh" # clang, its runtimes
root="$MORVANE_ROOT"
build="$root/build-fuzz"
if [ ! -f "$build/build.ninja" ]; then
    CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DMORVANE_BUILD_FUZZ=ON -DMORVANE_BUILD_TESTS=OFF -DMORVANE_BUILD_BENCH=OFF
fi
cmake --build "$build" --target fuzz_measurement_file
mkdir -p "$build/findings"
seeds=("$root"/tests/fixtures/nasty "$root"/tests/fixtures/files "$root"/examples)
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
if [ "${1:-}" = "--runs" ]; then
    runs="${2:?--runs needs a number of inputs}"
    fresh="$(mktemp -d)"
    trap 'rm -rf "$fresh"' EXIT
    # New inputs go to the first folder, so the seed folders stay as they are.
    "$build/fuzz/fuzz_measurement_file" -runs="$runs" -seed=1 -max_len=65536 \
        -artifact_prefix="$build/findings/" "$fresh" "${seeds[@]}"
    exit
fi
seconds="${1:-60}"
mkdir -p "$build/corpus"
cp -n "${seeds[0]}"/* "${seeds[1]}"/* "${seeds[2]}"/* "$build/corpus/" 2>/dev/null || true
"$build/fuzz/fuzz_measurement_file" -max_total_time="$seconds" -max_len=65536 \
    -artifact_prefix="$build/findings/" "$build/corpus"
