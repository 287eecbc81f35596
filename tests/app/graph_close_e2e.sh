#!/usr/bin/env bash
# A recolouring in a graph survives the data window: a user opens a file, opens its 2D graph,
# closes the data window, recolours a sample in the graph with colour 14 and quits with Ctrl+Q.
# The graph window asks "Sichern?", Return saves, and the file then holds exactly one sample of
# colour 14 with every row where it was. Usage: graph_close_e2e.sh MORVANE SOURCE_DIR.
# Exit 77: skipped.
set -euo pipefail
morvane="$1"
source_dir="$2"

source "$source_dir/tools/xvfb-session.sh"
morvane_skip_without_xvfb
export MORVANE_WAIT_SECONDS="${MORVANE_WAIT_SECONDS:-60}"

morvane_new_user
user="$MORVANE_USER"
file="$user/gesteine.txt"
cp "$source_dir/examples/gesteine.txt" "$file"

fail() {
    echo "FAIL: $*"
    kill "$program" 2>/dev/null || true
    echo "--- the program's output:"
    cat "$user/program.log" 2>/dev/null || true
    rm -rf "$user"
    exit 1
}

morvane_start_xvfb
"$morvane" "$file" >"$user/program.log" 2>&1 &
program=$!
about="$(morvane_wait_window --class morvane)" || fail "the about screen did not appear"
morvane_focus "$about"
xdotool key Return
window="$(morvane_wait_window --name '^gesteine\.txt$')" || fail "no data window"
morvane_focus "$window"
xdotool key ctrl+2
graph="$(morvane_wait_window --name '^Grafische Darstellung in 2D$')" || fail "no 2D graph"
morvane_focus "$window"
xdotool key ctrl+w
sleep 0.5
if xdotool search --onlyvisible --name '^Sichern\?$' >/dev/null; then
    fail "the unchanged data window asked the save question"
fi

morvane_focus "$graph"
sleep 0.5
morvane_click_2d_colour "$graph" 14
morvane_click_2d_sample "$graph" "$user/graph.png"
sleep 0.5
xdotool key ctrl+q
question="$(morvane_wait_window --name '^Sichern\?$')" ||
    fail "quitting with only the changed graph open asked no save question"
morvane_focus "$question"
xdotool key Return
status=0
morvane_wait_exit "$program" || status=$?
[ "$status" -eq 0 ] || fail "the program did not end normally after saving (status $status)"

recoloured="$(awk -F'\t' 'NR > 1 && $6 == 14' "$file" | wc -l)"
[ "$recoloured" -eq 1 ] || fail "the file holds $recoloured samples of colour 14, not 1"
diff <("$morvane" list "$source_dir/examples/gesteine.txt" | cut -f1-5) \
    <("$morvane" list "$file" | cut -f1-5) >/dev/null ||
    fail "the saved rows are not the file's rows in the file's order"
rm -rf "$user"
echo "PASS: the last graph window asked, Return saved one recolouring, rows in the file's order"
