#!/usr/bin/env bash
# Fails when a product library defines a member of a class that tests/support defines: fakes and
# test helpers belong to the test support libraries. Usage: product_holds_no_test_doubles.sh
# SOURCE_DIR LIBRARY...
set -euo pipefail
source_dir="$1"
shift
classes="$(sed -n 's/^\(class\|struct\) \([A-Za-z_][A-Za-z0-9_]*\)[^;]*$/\2/p' \
    "$source_dir"/tests/support/*.h | sort -u | paste -sd'|')"
found=0
for library in "$@"; do
    if nm -C --defined-only "$library" 2>/dev/null | grep -E "[ :](${classes})::" >/dev/null; then
        echo "FAIL: $(basename "$library") defines test support: $(nm -C --defined-only "$library" |
            grep -oE "[ :](${classes})::" | sort -u | tr -d ' :' | paste -sd' ')"
        found=1
    fi
done
[ "$found" -eq 0 ] && echo "PASS: no test support in $# product files"
exit "$found"
