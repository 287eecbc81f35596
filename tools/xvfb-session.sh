#!/usr/bin/env bash
# Helpers for running the program on a virtual X display (Xvfb) without a window manager.
# Sourced by tools/screenshot.sh and the end-to-end tests. Without a window manager nothing
# activates windows: focus a window (morvane_focus) before sending it keys.

# For tests: ends the script with status 77 (skipped) when Xvfb or xdotool is missing.
morvane_skip_without_xvfb() {
    local tool
    for tool in Xvfb xdotool; do
        if ! command -v "$tool" >/dev/null; then
            echo "SKIP: $tool is not installed (tools/setup.sh installs it)"
            exit 77
        fi
    done
}

# Starts Xvfb on a free display, exports DISPLAY and stops the server when the shell exits.
morvane_start_xvfb() {
    local fifo
    fifo="$(mktemp -u)"
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
    MORVANE_XVFB_PID=$!
    local number
    read -r -t 20 number <"$fifo" || true
    rm -f "$fifo"
    if [ -z "$number" ]; then
        echo "Xvfb did not start" >&2
        return 1
    fi
    export DISPLAY=":$number"
    trap 'kill "$MORVANE_XVFB_PID" 2>/dev/null || true' EXIT
}

# Prints the id of the first visible window that `xdotool search` finds with the given
# arguments ("--name '^gesteine\.txt$'", "--class morvane"), waiting up to
# MORVANE_WAIT_SECONDS (default 20).
morvane_wait_window() {
    local id
    for _ in $(seq $((${MORVANE_WAIT_SECONDS:-20} * 10))); do
        id="$(xdotool search --onlyvisible "$@" 2>/dev/null | head -n 1 || true)"
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        sleep 0.1
    done
    echo "no window found with: $*" >&2
    return 1
}

# Gives the window the keyboard focus and waits until it has it.
morvane_focus() {
    xdotool windowfocus --sync "$1"
    sleep 0.2
}

# Waits up to $2 seconds (default 20) for process $1 to end; returns its exit code, or 124.
morvane_wait_exit() {
    local pid="$1" seconds="${2:-20}"
    for _ in $(seq $((seconds * 10))); do
        if ! kill -0 "$pid" 2>/dev/null; then
            wait "$pid"
            return $?
        fi
        sleep 0.1
    done
    return 124
}

# Clicks a sample of the 2D graph window $1: the first coloured pixel of a disc on its canvas (the
# canvas starts 160 pixels right of and 60 below the menu bar), a few pixels towards the disc's
# centre. Uses a picture of the window taken first, in $2.
morvane_click_2d_sample() {
    local graph="$1" picture="$2" menu_bar disc_x disc_y
    import -window "$graph" "$picture"
    eval "$(xdotool getwindowgeometry --shell "$graph")"
    menu_bar=$((HEIGHT - 510))
    read -r disc_x disc_y < <(convert "$picture" -crop "600x420+160+$((menu_bar + 60))" \
        +repage txt:- | awk -F'[ ,:()]+' 'NR > 1 && !($3 == $4 && $4 == $5) { print $1, $2; exit }')
    xdotool mousemove --window "$graph" $((disc_x + 160)) $((disc_y + menu_bar + 64)) click 1
}

# Clicks colour button $2 (0 to 15: two rows of eight, 62 pixels wide, 20 high) of the 2D graph
# window $1.
morvane_click_2d_colour() {
    local graph="$1" colour="$2" menu_bar
    eval "$(xdotool getwindowgeometry --shell "$graph")"
    menu_bar=$((HEIGHT - 510))
    xdotool mousemove --window "$graph" $((colour % 8 * 62 + 31)) $((menu_bar + 10 + colour / 8 * 20)) click 1
}

# A new user for an end-to-end check: a fresh folder (in MORVANE_USER) made the home, configuration
# and runtime folder of the program, which then runs on the real (virtual) display.
morvane_new_user() {
    local user
    user="$(mktemp -d)"
    export HOME="$user/home" XDG_CONFIG_HOME="$user/home/.config" XDG_RUNTIME_DIR="$user/runtime"
    mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
    unset QT_QPA_PLATFORM
    MORVANE_USER="$user"
}
