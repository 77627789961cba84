#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The speed table's figures in one run: a Release build, the offscreen benchmarks, the program on
# a real X display (Xvfb, the xcb platform) with Qt's accessibility bridge off and on, and the
# peer script (Python with xlwt) on the same schools. Medians and ranges of repeated runs.
#
#   bash bench/run-desktop.sh [REPETITIONS]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$here/scripts/packages.sh"
quarnel_install_packages $QUARNEL_BUILD_PACKAGES $QUARNEL_TEST_PACKAGES $QUARNEL_BENCH_PACKAGES
repetitions="${1:-7}"

build="$here/build-bench"
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release -DQUARNEL_BENCH=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target bench_output_bench bench_desktop_bench >/dev/null

# Median, min and max of the repetitions, one line per benchmark.
report() {
    "$@" --benchmark_repetitions="$repetitions" --benchmark_report_aggregates_only=true \
        --benchmark_format=csv 2>/dev/null |
        awk -F, '/_(median|min|max)"/ {
            name = $1; gsub(/"/, "", name); kind = name; sub(/.*_/, "", kind);
            sub(/_(median|min|max)$/, "", name); sub(/\/manual_time/, "", name);
            t[name, kind] = $3; if (!(name in seen)) { seen[name] = 1; order[n++] = name } }
            END { for (i = 0; i < n; i++) { b = order[i];
                printf "%-28s median %7.1f ms  range %.1f-%.1f ms\n", b, t[b, "median"],
                    t[b, "min"], t[b, "max"] } }'
}

echo "== offscreen (window not shown)"
report "$build/bench/bench_output_bench" --benchmark_filter='/(1000|5000|20000)/'

# The program as a desktop runs it: Xvfb with a CJK font, the xcb platform. Without a session
# bus Qt's accessibility bridge stays off; with one, the accessibility bus started and
# QT_LINUX_ACCESSIBILITY_ALWAYS_ON set (what Qt 6.4 reads), it is on as under a screen reader.
desktop() {
    xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" env QT_QPA_PLATFORM=xcb "$@"
}
echo "== Xvfb + xcb, accessibility off"
desktop env -u DBUS_SESSION_BUS_ADDRESS -u QT_LINUX_ACCESSIBILITY_ALWAYS_ON \
    bash -c "$(declare -f report); repetitions=$repetitions; report '$build/bench/bench_desktop_bench'"
echo "== Xvfb + xcb, accessibility on"
desktop dbus-run-session -- env QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 bash -c "
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
        >/dev/null
    $(declare -f report); repetitions=$repetitions; report '$build/bench/bench_desktop_bench'" \
    2> >(grep -v -e dbus-daemon -e SpiRegistry >&2)

echo "== peer script (Python $(/usr/bin/python3 -c 'import sys; print(sys.version.split()[0])'), xlwt)"
schools="$(mktemp -d)"
trap 'rm -rf "$schools"' EXIT
for students in 1000 5000 20000; do
    mkdir "$schools/$students"
    "$build/bench/bench_desktop_bench" --seed "$schools/$students" "$students"
    echo "-- $students students"
    /usr/bin/python3 "$here/bench/peer_xlwt.py" "$schools/$students" 期末 "$repetitions"
done
