#!/usr/bin/env bash
# Starts Morvane on a virtual display (Xvfb) with the bundled example and saves pictures of the
# about screen, of the data window, as read and with the normalised values, of the 3D and 2D
# graph windows, of the picture export dialog, of a full-screen slide, of the movie palette with
# its dialogs, of the data window after a recolouring and of the save question to
# docs/screenshots/ (or the folder given as $1).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
source "$MORVANE_ROOT/tools/xvfb-session.sh"

out="${1:-$MORVANE_ROOT/docs/screenshots}"
mkdir -p "$out"
session="$(mktemp -d)"
export HOME="$session" XDG_CONFIG_HOME="$session/config" XDG_RUNTIME_DIR="$session/runtime"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

morvane_start_xvfb
"$MORVANE_BUILD/src/cli/morvane" "$MORVANE_ROOT/examples/gesteine.txt" &
program=$!

# The about screen has no title; at start it is the program's only window.
about="$(morvane_wait_window --class morvane)"
sleep 0.5
import -window "$about" "$out/about-screen.png"
morvane_focus "$about"
xdotool key Return

window="$(morvane_wait_window --name '^gesteine\.txt$')"
morvane_focus "$window"
import -window "$window" "$out/data-window.png"
xdotool key ctrl+alt+n
sleep 0.5
import -window "$window" "$out/data-window-normalised.png"
# The View menu, opened over the window: what is enabled for a data window.
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove --window "$window" 95 10 click 1
sleep 0.5
import -window root -crop "420x240+$X+$Y" "$out/view-menu.png"
xdotool key Escape

# The 3D graph, turned a little with the arrow keys (five degrees a step) and with the
# projection of the samples onto the face SiO2 - Al2O3 - FeO, chosen from its pop-up menu.
morvane_focus "$window"
xdotool key ctrl+3
graph3d="$(morvane_wait_window --name '^Grafische Darstellung in 3D$')"
morvane_focus "$graph3d"
xdotool key Left Left Left Left Left Left Up Up Up Up period period
eval "$(xdotool getwindowgeometry --shell "$graph3d")"
menu_bar=$((HEIGHT - 547))
xdotool mousemove --window "$graph3d" 632 $((menu_bar + 24)) click 1
sleep 0.5
xdotool key Down Return
sleep 0.5
import -window "$graph3d" "$out/graph-3d.png"

# "Save graphic..." of the 3D graph: the export dialog with its name, place and format.
xdotool key ctrl+s
export_dialog="$(morvane_wait_window --name '^Save graphic$')"
morvane_focus "$export_dialog"
sleep 0.5
import -window "$export_dialog" "$out/export-dialog.png"
xdotool key Escape

# The slide of the 3D graph over the whole screen, with its hint; Escape leaves it.
morvane_focus "$graph3d"
xdotool key ctrl+f
slide="$(morvane_wait_window --name '^Dia$')"
sleep 0.5
import -window root "$out/slide.png"
morvane_focus "$slide"
xdotool key Escape

# The movie palette (Ctrl+R) with three key positions, on each of its tabs; then a rendering
# with its compression dialog and its progress dialog, cancelled. Boxes are the palette's own
# (window pixels): Add at 20, 56, the tabs on the bar from 0, 14.
morvane_focus "$graph3d"
xdotool key ctrl+r
film="$(morvane_wait_window --name '^Filmen$')"
sleep 0.5
palette_click() {
    xdotool mousemove --window "$film" "$1" "$2" click 1
    sleep 0.3
}
palette_click 57 66
for turn in "Right Right Right Right" "Down Down Down Down Down Down"; do
    morvane_focus "$graph3d"
    # shellcheck disable=SC2086
    xdotool key $turn
    palette_click 57 66
done
import -window "$film" "$out/movie-palette-keys.png"
palette_click 95 26
palette_click 245 99
xdotool key ctrl+a type 600
palette_click 245 165
xdotool key Down Return
sleep 0.3
import -window "$film" "$out/movie-palette-options.png"
palette_click 160 26
palette_click 30 65
palette_click 160 130
xdotool type "Basalt"
palette_click 160 164
xdotool type "Granodiorit"
palette_click 160 198
xdotool type "Tuff"
import -window "$film" "$out/movie-palette-legend.png"
palette_click 30 26
palette_click 242 66
dialog="$(morvane_wait_window --name 'Film sichern')"
morvane_focus "$dialog"
xdotool key ctrl+a type "$session/screenshot movie.mov"
xdotool key Return
compression="$(morvane_wait_window --name '^Kompression$')"
sleep 0.5
import -window "$compression" "$out/movie-compression.png"
morvane_focus "$compression"
xdotool key Return
sleep 1.5
import -window root -crop "1280x800+0+0" "$out/movie-rendering.png"
# The progress dialog has the focus (Qt gives it to a modal dialog it shows): Escape cancels.
xdotool key Escape
sleep 1
# Out of the way of the next pictures (there is no window manager to close it).
xdotool windowunmap "$film"

morvane_focus "$window"
xdotool key ctrl+2
graph2d="$(morvane_wait_window --name '^Grafische Darstellung in 2D$')"
morvane_focus "$graph2d"
sleep 0.5
import -window "$graph2d" "$out/graph-2d.png"

# A sample recoloured in the 2D graph: colour button 9 (second row, second button), then the
# first coloured pixel of a sample disc in the canvas, a few pixels towards the disc's centre.
morvane_click_2d_colour "$graph2d" 9
morvane_click_2d_sample "$graph2d" "$session/graph-2d.png"
sleep 0.5

# Back in the data window the list is rebuilt, the rows in the file's order whatever the 3D
# graph drew; scrolled down and a row selected.
xdotool windowraise "$window"
morvane_focus "$window"
xdotool mousemove --window "$window" 150 200 click 5 click 5 click 5 click 1
sleep 0.5
import -window "$window" "$out/data-window-after-graphs.png"

# Closing the changed data asks the save question; "Nicht sichern" closes without saving.
xdotool key ctrl+w
question="$(morvane_wait_window --name '^Sichern\?$')"
sleep 0.5
import -window "$question" "$out/save-question.png"
xdotool mousemove --window "$question" 175 90 click 1

morvane_focus "$graph2d"
xdotool key ctrl+q
morvane_wait_exit "$program"

# The import dialog on a wide table (30 columns, as a paper's appendix), handed over as a file;
# then with the rock types as classes, chosen in the colour pop-up menu (third entry).
"$MORVANE_BUILD/src/cli/morvane" "$MORVANE_ROOT/tests/fixtures/tables/wide.csv" &
program=$!
about="$(morvane_wait_window --class morvane)"
morvane_focus "$about"
xdotool key Return
dialog="$(morvane_wait_window --name '^Tabelle importieren')"
morvane_focus "$dialog"
sleep 0.5
import -window "$dialog" "$out/import-dialog.png"
colour_source="$(xdotool search --onlyvisible --name '^Tabelle importieren' | head -n 1)"
xdotool mousemove --window "$colour_source" 755 465 click 1
sleep 0.5
xdotool key Down Down Return
sleep 1
import -window "$dialog" "$out/import-dialog-classes.png"
xdotool key Escape
morvane_wait_exit "$program"

# A million random samples (as tools/render_bench.sh measures them) in the 3D graph, turned with the
# arrow keys and projected onto the face SiO2 - Al2O3 - FeO, as on the example above.
"$MORVANE_ROOT/tools/random_rows.sh" 1000000 "$session/million.txt"
"$MORVANE_BUILD/src/cli/morvane" "$session/million.txt" &
program=$!
about="$(morvane_wait_window --class morvane)"
morvane_focus "$about"
xdotool key Return
window="$(MORVANE_WAIT_SECONDS=60 morvane_wait_window --name '^million\.txt$')"
morvane_focus "$window"
xdotool key ctrl+3
graph3d="$(morvane_wait_window --name '^Grafische Darstellung in 3D$')"
morvane_focus "$graph3d"
xdotool key Left Left Left Left Left Left Up Up Up Up
eval "$(xdotool getwindowgeometry --shell "$graph3d")"
xdotool mousemove --window "$graph3d" 632 $((HEIGHT - 547 + 24)) click 1
sleep 0.5
xdotool key Down Return
sleep 1.5
import -window "$graph3d" "$out/graph-3d-million.png"
xdotool key ctrl+q
morvane_wait_exit "$program" 60 || kill "$program"

rm -rf "$session"
echo "Saved about-screen.png, data-window.png, data-window-normalised.png, view-menu.png," \
    "graph-3d.png, export-dialog.png, slide.png, movie-*.png, graph-2d.png," \
    "data-window-after-graphs.png, save-question.png, import-dialog.png," \
    "import-dialog-classes.png, graph-3d-million.png in $out"
