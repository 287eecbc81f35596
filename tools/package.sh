#!/usr/bin/env bash
# Builds the Debian package of Morvane: installs what is missing, builds, and lets CPack pack
# what `cmake --install` installs under /usr, with the dependencies that dpkg-shlibdeps finds for
# the libraries the program links. The package lands in build/package/; install it with
#   apt-get install ./build/package/morvane_*.deb
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

out="$MORVANE_BUILD/package"
rm -rf "$out"
mkdir -p "$out"
(cd "$MORVANE_BUILD" && cpack -G DEB -B "$out")
rm -rf "$out/_CPack_Packages"
package="$(ls "$out"/morvane_*.deb)"
echo "== $package"
dpkg-deb --field "$package" Package Version Architecture Installed-Size Depends
dpkg-deb --contents "$package" | awk '{ print $6 }' | grep -v '/$'
