#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what Quarnel needs, builds it, installs it into its own program folder (default
# ~/Quarnel, or the folder given as the first argument) and starts it. The program folder holds
# jilu.ini and the exam workspaces; a rebuild never touches them. The install also puts the menu
# entry and the font aliases that let the spreadsheet program print the sheets at their widths
# (~/.config/fontconfig/conf.d/60-quarnel-cjk-metrics.conf).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$here/scripts/packages.sh"
quarnel_install_packages $QUARNEL_BUILD_PACKAGES

prefix="${1:-$HOME/Quarnel}"
build="$here/build-release"
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release -DQUARNEL_TESTS=OFF \
      -DCMAKE_INSTALL_PREFIX="$prefix" >/dev/null
cmake --build "$build" -j"$(nproc)"
cmake --install "$build" >/dev/null
echo "Quarnel is installed in $prefix"
exec "$prefix/quarnel"
