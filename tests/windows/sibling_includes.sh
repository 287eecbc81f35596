#!/usr/bin/env bash
# Checks the include lines of src/windows/*: each library includes only `common`, `controls` and
# the siblings it opens (a graph window opens picture output and the movie palette); `common`
# includes no sibling at all, `controls` only `common`. Prints every offending line.
#   sibling_includes.sh SRC_WINDOWS            checks the tree
#   sibling_includes.sh --self-test SRC_WINDOWS  checks that a forbidden include in a copy fails
set -euo pipefail
if [ "${1:-}" = "--self-test" ]; then
    copy="$(mktemp -d)"
    trap 'rm -rf "$copy"' EXIT
    cp -r "${2:?the src/windows folder}/." "$copy"
    "$0" "$copy" >/dev/null || { echo "the tree as it is fails"; exit 1; }
    echo '#include "windows/graph/GraphWindow.h"' >>"$copy/data/DataWindow.h"
    if output="$("$0" "$copy")"; then
        echo "a data window including a graph window went unnoticed"
        exit 1
    fi
    grep -q "windows/data may not include windows/graph: data/DataWindow.h" <<<"$output" ||
        { echo "unexpected report: $output"; exit 1; }
    exit 0
fi
windows="${1:?the src/windows folder}"

allowed() {
    case "$1" in
    common) echo "common" ;;
    controls) echo "common controls" ;;
    graph) echo "common controls graph output movie" ;;
    *) echo "common controls $1" ;;
    esac
}

status=0
for folder in "$windows"/*/; do
    library="$(basename "$folder")"
    permitted=" $(allowed "$library") "
    while IFS= read -r line; do
        file="${line%%:*}"
        sibling="$(sed -E 's|.*#include "windows/([^/"]+)/.*|\1|' <<<"$line")"
        if [[ "$permitted" != *" $sibling "* ]]; then
            echo "windows/$library may not include windows/$sibling: ${file#"$windows"/}: ${line#*:}"
            status=1
        fi
    done < <(grep -rHE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"windows/' "$folder" || true)
done
stray="$(find "$windows" -maxdepth 1 -type f \( -name '*.cpp' -o -name '*.h' \))"
if [ -n "$stray" ]; then
    echo "files outside a window library: $stray"
    status=1
fi
exit $status
