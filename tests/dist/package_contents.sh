#!/usr/bin/env bash
# Packs the build as tools/package.sh does and checks the Debian package: it installs under /usr
# exactly what `cmake --install` installs, its program is stripped, and its dependencies, found
# by dpkg-shlibdeps, name the Qt libraries the program links.
# Usage: package_contents.sh BUILD_DIR VERSION
set -euo pipefail
build="$1"
version="$2"

for tool in "${CPACK:-cpack}" dpkg-deb dpkg-shlibdeps; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed (tools/setup.sh installs dpkg-dev)"
        exit 77
    fi
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*"
    exit 1
}

(cd "$build" && "${CPACK:-cpack}" -G DEB -B "$work/package" >"$work/cpack.log" 2>&1) ||
    fail "cpack failed: $(cat "$work/cpack.log")"
package="$(ls "$work/package"/morvane_*.deb)"
[ "$(dpkg-deb -f "$package" Package)" = morvane ] || fail "the package is not named morvane"
[ "$(dpkg-deb -f "$package" Version)" = "$version-1" ] ||
    fail "the package has version $(dpkg-deb -f "$package" Version), not $version-1"

depends="$(dpkg-deb -f "$package" Depends)"
names="$(tr ',' '\n' <<<"$depends" | awk '{ print $1 }')"
for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 libqt6svg6; do
    grep -qxF "$library" <<<"$names" || fail "Depends lacks $library: $depends"
done

recommends="$(dpkg-deb -f "$package" Recommends)"
grep -qw qt6-image-formats-plugins <<<"$recommends" ||
    fail "Recommends lacks qt6-image-formats-plugins (TIFF): $recommends"

DESTDIR="$work/installed" "${CMAKE:-cmake}" --install "$build" --prefix /usr >/dev/null
diff <(cd "$work/installed" && find . ! -type d | sort) \
    <(dpkg-deb --contents "$package" | awk '$1 !~ /^d/ { print $6 }' | sort) ||
    fail "the package holds other files than cmake --install installs (< installed, > package)"

mkdir "$work/unpacked"
dpkg-deb --extract "$package" "$work/unpacked"
if readelf -S "$work/unpacked/usr/bin/morvane" | grep '\.debug_info' >/dev/null; then
    fail "the packaged program is not stripped"
fi
echo "$(basename "$package"): Depends: $depends"
