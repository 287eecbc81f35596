#!/usr/bin/env bash
# Writes a measurement file of ROWS random compositions (components 0 to 100 with two decimals
# and a decimal comma, colour indices 0 to 15), the same rows for the same count every time.
# Usage: tools/random_rows.sh ROWS FILE
set -euo pipefail
if [ $# -ne 2 ]; then
    echo "usage: $0 ROWS FILE" >&2
    exit 2
fi
awk -v rows="$1" 'BEGIN {
    srand(42)
    print "Nr\tSiO2\tAl2O3\tFeO\tMgO\tFarbe"
    for (i = 1; i <= rows; i++) {
        line = i
        for (c = 0; c < 4; c++) {
            value = sprintf("%.2f", rand() * 100)
            sub(/\./, ",", value)
            line = line "\t" value
        }
        print line "\t" int(rand() * 16)
    }
}' >"$2"
