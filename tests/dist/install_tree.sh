#!/usr/bin/env bash
# Installs the build into a temporary root (DESTDIR, prefix /usr) and checks the tree as a
# desktop and a user see it: exactly the expected files, icons of their stated sizes, entries
# that point at what was installed, and the installed program answering --version and drawing
# the example file from there.
# Usage: install_tree.sh BUILD_DIR SOURCE_DIR VERSION APP_ID "ICON_SIZES"
set -euo pipefail
build="$1"
source_dir="$2"
version="$3"
id="$4"
icon_sizes="$5"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
root="$work/root"
fail() {
    echo "FAIL: $*"
    exit 1
}

DESTDIR="$root" "${CMAKE:-cmake}" --install "$build" --prefix /usr >"$work/install.log" ||
    fail "cmake --install failed: $(cat "$work/install.log")"

expected=(
    usr/bin/morvane
    "usr/share/applications/$id.desktop"
    "usr/share/icons/hicolor/scalable/apps/$id.svg"
    usr/share/doc/morvane/examples/gesteine.txt
    usr/share/man/man1/morvane.1.gz
    "usr/share/metainfo/$id.metainfo.xml"
)
for size in $icon_sizes; do
    expected+=("usr/share/icons/hicolor/${size}x${size}/apps/$id.png")
done
diff <(printf '%s\n' "${expected[@]}" | sort) <(cd "$root" && find . ! -type d | sed 's|^\./||' | sort) ||
    fail "the installed tree differs from the expected one (< expected, > installed)"

[ -x "$root/usr/bin/morvane" ] || fail "usr/bin/morvane is not executable"
if readelf -d "$root/usr/bin/morvane" | grep -E 'RPATH|RUNPATH' >/dev/null; then
    fail "the installed program keeps a library path into the build: $(readelf -d "$root/usr/bin/morvane" | grep -E 'RPATH|RUNPATH')"
fi

# PNG: the width and height are the big-endian words at bytes 16 and 20 of the file.
for size in $icon_sizes; do
    png="$root/usr/share/icons/hicolor/${size}x${size}/apps/$id.png"
    read -r width height < <(od -An -tu1 -j16 -N8 "$png" |
        awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4, $5 * 16777216 + $6 * 65536 + $7 * 256 + $8 }')
    [ "$width x $height" = "$size x $size" ] || fail "$png is $width x $height pixels"
done

desktop="$root/usr/share/applications/$id.desktop"
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects the installed entry"
grep -qx "Exec=morvane %F" "$desktop" || fail "the entry does not start morvane with the files"
grep -qx "Icon=$id" "$desktop" || fail "the entry's icon is not $id"
appstreamcli validate-tree --no-net "$root" || fail "appstreamcli rejects the installed tree"
grep -q "<release version=\"$version\"" "$root/usr/share/metainfo/$id.metainfo.xml" ||
    fail "the metainfo does not announce version $version"

manual="$(gzip -dc "$root/usr/share/man/man1/morvane.1.gz")"
grep -q "^\.TH MORVANE 1 .*\"Morvane $version\"" <<<"$manual" || fail "the manual page is not of version $version"

# The installed program, as a user without a display runs it.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config"
mkdir -p "$HOME"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
answer="$("$root/usr/bin/morvane" --version)"
[[ "$answer" =~ ^morvane\ ${version//./\\.}\ \([0-9]{4}-[0-9]{2}-[0-9]{2}\)$ ]] ||
    fail "morvane --version said: $answer"
for kind in 3d 2d; do
    picture="$work/$kind.png"
    "$root/usr/bin/morvane" render "$root/usr/share/doc/morvane/examples/gesteine.txt" "--$kind" -o "$picture" ||
        fail "the installed morvane render --$kind failed"
    [ "$(head -c 8 "$picture" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] ||
        fail "render --$kind wrote no PNG file"
done
cmp "$source_dir/examples/gesteine.txt" "$root/usr/share/doc/morvane/examples/gesteine.txt"
echo "Installed tree of ${#expected[@]} files checked; $answer; render --3d and --2d drew the installed example"
