#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks a built Debian package as a user's machine gets it: its files (dpkg-deb -c), lintian,
# and the installed quarnel-cli, unpacked into a throwaway root (dpkg -x) and run from there by a
# user whose home has no Quarnel folder yet, through a whole exam on the sample roster it ships.
# Usage: installed_package_test.sh quarnel_<version>_<arch>.deb
set -euo pipefail
deb="$(realpath "$1")"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "package: FAILED: $*"; failures=$((failures + 1)); }

# The files a user's machine needs, where Debian's desktop and fontconfig look for them.
listing="$(dpkg-deb -c "$deb")"
for path in ./usr/bin/quarnel ./usr/bin/quarnel-cli \
    ./usr/share/applications/org.quarnel.Quarnel.desktop \
    ./usr/share/icons/hicolor/256x256/apps/quarnel.png \
    ./usr/share/quarnel/示例名册.xls \
    ./usr/share/fontconfig/conf.avail/60-quarnel-cjk-metrics.conf \
    "./etc/fonts/conf.d/60-quarnel-cjk-metrics.conf -> /usr/share/fontconfig/conf.avail/60-quarnel-cjk-metrics.conf" \
    ./usr/share/doc/quarnel/copyright ./usr/share/doc/quarnel/changelog.gz \
    ./usr/share/man/man1/quarnel.1.gz ./usr/share/man/man1/quarnel-cli.1.gz; do
    grep -qF -- " $path" <<<"$listing" || fail "the package lacks $path"
done
# Depends: the libraries' packages as dpkg-shlibdeps finds them, the font of the aliases and Qt's
# Chinese translations.
depends="$(dpkg-deb -f "$deb" Depends)"
for package in libqt6widgets6 libsqlite3-0 libgsf-1-114 fonts-noto-cjk qt6-translations-l10n; do
    grep -q "$package" <<<"$depends" || fail "Depends lacks $package: $depends"
done

# lintian: neither an error nor a warning.
if ! lintian --fail-on error,warning "$deb" >"$scratch/lintian.log" 2>&1; then
    cat "$scratch/lintian.log"
    fail "lintian"
fi

# The installed program, run by a user on a fresh home folder: its exams go to ~/Quarnel, made
# on the first start, never beside the program.
root="$scratch/root"
home="$scratch/home"
work="$scratch/work"
mkdir -p "$root" "$home" "$work"
dpkg -x "$deb" "$root"
cli="$root/usr/bin/quarnel-cli"
exam=2026期末
# Runs quarnel-cli as the user; compares its standard output and exit status with the expected.
step() {
    local expected_out="$1" expected_status="$2"
    shift 2
    local out status=0
    out="$(env HOME="$home" "$cli" "$@" 2>"$scratch/err")" || status=$?
    if [ "$status" != "$expected_status" ] || [ "$out" != "$expected_out" ]; then
        fail "quarnel-cli $* gave status $status, output '$out', error '$(cat "$scratch/err")'"
    fi
}
step "" 0 template "$work/名册.xls"
[ -s "$work/名册.xls" ] || fail "template wrote no workbook"
[ -d "$home/Quarnel" ] || fail "the first start made no ~/Quarnel"
step $'导入完毕!\n全校共有学生 600 人' 0 import "$exam" "$root/usr/share/quarnel/示例名册.xls"
step "" 0 rooms "$exam" 2
step "" 0 assign "$exam" 1 '一(1)班' 1 30
step "" 0 assign "$exam" 第2考场 '一(1)班' 31 50
step "" 1 assign "$exam" 2 '一(2)班' 1 60
step "设置成功" 0 invigilate "$exam" 1 '一(1)班' 张老师,李老师
step "设置成功" 0 invigilate "$exam" 2 '' 王老师
step "" 1 labels "$exam" "$work/标签.xls"
step "导出完毕" 0 labels "$exam" "$work/标签.xls" --yes
step "导出完毕" 0 export "$exam" "$work/名册导出.xls"
step "导出完毕" 0 pack "$exam" "$work/考务材料.pdf" --yes
pdfinfo "$work/考务材料.pdf" | grep -q "^Pages: *[1-9]" || fail "pack wrote no PDF pages"
status="$(env HOME="$home" "$cli" status "$exam")"
expected_head=$'考试名称: 2026期末\n全校共有学生 600 人\n考场数: 2\n第1考场  考场地点: 一(1)班  监考老师: 张老师,李老师\n    一(1)班 1-30\n第2考场  考场地点: 未设置  监考老师: 王老师\n    一(1)班 31-50\n班级: 12个'
[ "${status:0:${#expected_head}}" = "$expected_head" ] || fail "status shows: $status"
[ -f "$home/Quarnel/$exam/mingce.mdb" ] && [ -f "$home/Quarnel/jilu.ini" ] ||
    fail "the exam is not in ~/Quarnel: $(ls -R "$home")"
[ "$(ls "$root/usr/bin")" = $'quarnel\nquarnel-cli' ] ||
    fail "something was written beside the program: $(ls "$root/usr/bin")"
sheets() { /usr/bin/python3 - "$1" <<'PY'
import sys, xlrd
print(",".join(sheet.name for sheet in xlrd.open_workbook(sys.argv[1]).sheets()))
PY
}
[ "$(sheets "$work/标签.xls")" = "第1考场,第2考场,第1考场标签,第2考场标签" ] ||
    fail "the label workbook has the sheets $(sheets "$work/标签.xls")"
[ "$(sheets "$work/名册导出.xls" | tr ',' '\n' | wc -l)" = 12 ] ||
    fail "the roster workbook has the sheets $(sheets "$work/名册导出.xls")"

# --folder names another program folder, which must exist, as for a build.
mkdir "$work/学校"
step $'导入完毕!\n全校共有学生 600 人' 0 --folder "$work/学校" import 期中 "$root/usr/share/quarnel/示例名册.xls"
[ -f "$work/学校/期中/mingce.mdb" ] || fail "--folder did not take the exam"
step "" 2 --folder "$work/没有" status 期中

if [ "$failures" -ne 0 ]; then
    echo "package: $failures failed"
    exit 1
fi
echo "package: $(basename "$deb") has its files, passes lintian and runs a whole exam installed"
