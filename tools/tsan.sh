#!/usr/bin/env bash
# Builds the tests of everything that runs on more than one thread with ThreadSanitizer into
# build-tsan/ and runs them: the frame loop and movie files, the palette whose rendering runs on
# a worker thread, `morvane movie`, and the passes that split a million rows between both cores
# (reading a file, the depth sort, a drawing). Usage: tools/tsan.sh [ctest arguments]
set -euo pipefail
MORVANE_SETUP_PACKAGES_ONLY=1 source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

TSAN_BUILD="${MORVANE_TSAN_BUILD:-$MORVANE_ROOT/build-tsan}"
if [ ! -f "$TSAN_BUILD/build.ninja" ]; then
    cmake -S "$MORVANE_ROOT" -B "$TSAN_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DMORVANE_BUILD_BENCH=OFF \
        -DCMAKE_CXX_FLAGS="-fsanitize=thread -fno-omit-frame-pointer" \
        -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread"
fi
cmake --build "$TSAN_BUILD" --parallel "$(nproc)" \
    --target movie_tests filmpalette_tests cli_movie_tests data_tests tetra_large_tests

# Qt and FFmpeg are not instrumented: their own threads (x264's, Qt's thread pool) and their
# synchronisation are invisible to the sanitizer, so their intercepted calls (malloc, memmove)
# are ignored. Every access our code makes stays checked: the movie worker's model, data set,
# pictures and movie file against the windows' model and shared rows.
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 ignore_noninstrumented_modules=1 ${TSAN_OPTIONS:-}"
cd "$TSAN_BUILD"
ctest --output-on-failure -R "^(MovieFile|MovieRendering|CameraPath|EstimatedLength|Legend|MovieCommand|DepthSorter|MeasurementReader|LargeDrawing)\.|^filmpalette_tests$" "$@"
