# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian packages Quarnel needs, sourced by the scripts. Installs them with apt-get, as root
# or through sudo, only when one is missing.
QUARNEL_BUILD_PACKAGES="cmake g++ make pkg-config qt6-base-dev qt6-translations-l10n libgl-dev libsqlite3-dev libgsf-1-dev liblemon-dev libcairo2-dev libpango1.0-dev fonts-noto-cjk"
# bench/run-desktop.sh: an X display, a session bus with the accessibility bus, the peer script's xlwt;
# bench/run-commands.sh: the floors' sqlite3 and the timing of whole processes.
QUARNEL_BENCH_PACKAGES="xvfb xauth dbus-daemon dbus-bin at-spi2-core python3-xlwt sqlite3 time"
# scripts/package.sh: dpkg-shlibdeps for the package's Depends, and file, with which CPack finds
# the programs among the files.
QUARNEL_PACKAGE_PACKAGES="dpkg-dev file"
QUARNEL_TEST_PACKAGES="clang-format faketime lintian libgtest-dev libgmock-dev libbenchmark-dev libfreexl-dev python3 python3-xlrd libreoffice-calc-nogui python3-openpyxl python3-xlsxwriter gnumeric poppler-utils xauth xvfb clang libclang-rt-14-dev"

quarnel_install_packages() {
    local missing=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
}
