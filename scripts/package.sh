#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package: a Release build laid out for a system-wide install, packed by CPack
# into quarnel_<version>_<arch>.deb in the folder given as the first argument (default: the
# repository's folder). Install it with `sudo apt install ./quarnel_<version>_<arch>.deb`.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$here/scripts/packages.sh"
quarnel_install_packages $QUARNEL_BUILD_PACKAGES $QUARNEL_PACKAGE_PACKAGES

out="$(mkdir -p "${1:-$here}" && cd "${1:-$here}" && pwd)"
build="$here/build-package"
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release -DQUARNEL_TESTS=OFF \
      -DQUARNEL_INSTALL_LAYOUT=system -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
cmake --build "$build" --target quarnel quarnel-cli -j"$(nproc)"
(cd "$build" && cpack -B "$build/cpack" >/dev/null)
deb="$(ls "$build"/cpack/quarnel_*.deb)"
mv "$deb" "$out/"
echo "$out/$(basename "$deb")"
