#!/usr/bin/env bash
# Fuzzes the readers with libFuzzer, each target starting from the files of the test fixtures
# that it reads (the hostile ones among them). Targets: measurement_file, delimited_text, xlsx,
# ods, component_expression; none named: all of them.
#   tools/fuzz.sh [SECONDS [TARGET...]]  explores for SECONDS (default 60) each target; the
#                                        corpora grow in build-fuzz/corpus/, findings land in
#                                        build-fuzz/findings/.
#   tools/fuzz.sh --runs N [TARGET...]   N inputs for each target from seed 1 on fresh copies of
#                                        the seeds: the same run every time (CI).
set -euo pipefail
MORVANE_SETUP_PACKAGES_ONLY=1 source "$(dirname "${BASH_SOURCE[0]}")/setup.sh" # clang, its runtimes
root="$MORVANE_ROOT"
build="$root/build-fuzz"
fixtures="$root/tests/fixtures"
all=(measurement_file delimited_text xlsx ods component_expression)

# The seed files of a target.
seeds() {
    case "$1" in
    measurement_file) echo "$fixtures"/nasty/* "$fixtures"/files/* "$root"/examples/* ;;
    delimited_text) echo "$fixtures"/tables/*.csv "$fixtures"/tables/*.txt "$fixtures"/hostile/*.csv \
        "$fixtures"/files/* ;;
    xlsx) echo "$fixtures"/tables/*.xlsx "$fixtures"/hostile/*.xlsx "$fixtures"/fuzz/xlsx/* ;;
    ods) echo "$fixtures"/tables/*.ods "$fixtures"/hostile/*.ods "$fixtures"/fuzz/ods/* ;;
    component_expression) echo "$fixtures"/fuzz/component_expression/* ;;
    esac
}

if [ "${1:-}" = "--runs" ]; then
    runs="${2:?--runs needs a number of inputs}"
    shift 2
else
    seconds="${1:-60}"
    shift $(($# > 0 ? 1 : 0))
fi
targets=("${all[@]}")
if [ $# -gt 0 ]; then
    targets=("$@")
fi
for target in "${targets[@]}"; do
    if [ -z "$(seeds "$target")" ]; then
        echo "tools/fuzz.sh: no target $target (targets: ${all[*]})" >&2
        exit 2
    fi
done

if [ ! -f "$build/build.ninja" ]; then
    CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DMORVANE_BUILD_FUZZ=ON -DMORVANE_BUILD_TESTS=OFF -DMORVANE_BUILD_BENCH=OFF
fi
cmake --build "$build" --target "${targets[@]/#/fuzz_}"
mkdir -p "$build/findings"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# The workbook readers may spread a file out into some hundred megabytes of cells; libFuzzer's
# own limit of 2 GB stays, beside ASan's bookkeeping.
options=(-max_len=65536 -rss_limit_mb=4096 -artifact_prefix="$build/findings/")

if [ -n "${runs:-}" ]; then
    work="$(mktemp -d)"
    trap 'rm -rf "$work"' EXIT
    for target in "${targets[@]}"; do
        # New inputs go to the empty first folder; the seeds are copies, so the fixtures stay.
        mkdir -p "$work/$target/new" "$work/$target/seeds"
        cp $(seeds "$target") "$work/$target/seeds/"
        echo "== fuzz_$target: $runs inputs"
        "$build/fuzz/fuzz_$target" -runs="$runs" -seed=1 "${options[@]}" \
            "$work/$target/new" "$work/$target/seeds"
    done
    exit
fi
for target in "${targets[@]}"; do
    mkdir -p "$build/corpus/$target"
    cp -n $(seeds "$target") "$build/corpus/$target/" 2>/dev/null || true
    "$build/fuzz/fuzz_$target" -max_total_time="$seconds" "${options[@]}" "$build/corpus/$target"
done
