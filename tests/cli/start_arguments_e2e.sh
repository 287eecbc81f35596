#!/usr/bin/env bash
# The graphical program's arguments: Qt takes its own options (-style, -platform), the process
# number that macOS's Finder passes is dropped, an option nobody knows ends the program with one
# line, and files named like a command open through "./" or after "--". Usage:
# start_arguments_e2e.sh MORVANE SOURCE_DIR. Exit 77: skipped (no Xvfb or xdotool).
set -euo pipefail
morvane="$1"
source_dir="$2"

user="$(mktemp -d)"
trap 'rm -rf "$user"' EXIT
export HOME="$user/home" XDG_CONFIG_HOME="$user/home/.config" XDG_RUNTIME_DIR="$user/runtime"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

status=0
QT_QPA_PLATFORM=offscreen "$morvane" -style Fusion -platform offscreen --bogus \
    >"$user/out.log" 2>"$user/err.log" || status=$?
expected="morvane: unknown option --bogus (see morvane --help)"
if [ "$status" -ne 2 ] || [ "$(cat "$user/err.log")" != "$expected" ]; then
    echo "FAIL: an unknown option beside Qt's gave status $status and:"
    cat "$user/err.log"
    exit 1
fi

source "$source_dir/tools/xvfb-session.sh"
morvane_skip_without_xvfb
export MORVANE_WAIT_SECONDS="${MORVANE_WAIT_SECONDS:-60}"
unset QT_QPA_PLATFORM
cp "$source_dir/examples/gesteine.txt" "$user/list"
cp "$source_dir/examples/gesteine.txt" "$user/convert"

fail() {
    echo "FAIL: $*"
    echo "--- the program's output:"
    cat "$user/program.log" 2>/dev/null || true
    kill "$program" 2>/dev/null || true
    exit 1
}

morvane_start_xvfb
(cd "$user" && exec "$morvane" -style Fusion -psn_0_4711 ./list -- convert) \
    >"$user/program.log" 2>&1 &
program=$!
about="$(morvane_wait_window --class morvane)" || fail "the about screen did not appear"
morvane_focus "$about"
xdotool key Return
list="$(morvane_wait_window --name '^list$')" || fail "no data window titled \"list\""
morvane_wait_window --name '^convert$' >/dev/null || fail "no data window titled \"convert\""
morvane_focus "$list"
xdotool key ctrl+q
status=0
morvane_wait_exit "$program" || status=$?
[ "$status" -eq 0 ] || fail "the program did not end normally after Ctrl+Q (status $status)"
echo "PASS: Qt's options and -psn_ taken, --bogus refused, ./list and -- convert opened"
