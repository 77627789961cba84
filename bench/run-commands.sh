#!/usr/bin/env bash
# Every command of quarnel-cli as a whole process at 20,000, 50,000 and 100,000 students, next to
# its floor measured in the same run: the program's start (quarnel-cli with no command), a bare
# SELECT of the whole roster by the sqlite3 program, and dd writing the command's output bytes
# with fsync (for an import: of the roster database it made; the .xls import reads as many rows
# as an .xls holds, at most 65,535). Medians of repeated runs, each on a fresh copy of the seeded
# exam; time per student against that at the smallest size; peak memory of the command.
#
#   bash bench/run-commands.sh [REPETITIONS] [SIZES...]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$here/scripts/packages.sh"
quarnel_install_packages $QUARNEL_BUILD_PACKAGES $QUARNEL_TEST_PACKAGES $QUARNEL_BENCH_PACKAGES
repetitions="${1:-5}"
shift || true
sizes=("${@:-20000 50000 100000}")
read -r -a sizes <<<"${sizes[*]}"

# QUARNEL_BENCH_BUILD names a Release build made already (of another commit, to compare).
build="${QUARNEL_BENCH_BUILD:-$here/build-bench}"
if [[ -z "${QUARNEL_BENCH_BUILD:-}" ]]; then
    cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release -DQUARNEL_BENCH=ON >/dev/null
    cmake --build "$build" -j4 --target quarnel-cli bench_desktop_bench >/dev/null
fi
cli="$build/quarnel-cli"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
exam=期末

# Runs "$@" `repetitions` times after `prepare` each time; prints the median seconds and the
# largest peak resident size in MB.
measure() {
    local prepare="$1"
    shift
    local times=() peak=0
    for ((i = 0; i < repetitions; i++)); do
        eval "$prepare"
        local t0=$EPOCHREALTIME
        /usr/bin/time -o "$work/time.txt" -f '%M' "$@" >/dev/null 2>&1 || true
        local t1=$EPOCHREALTIME
        times+=("$(awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.3f", b - a }')")
        local kb
        kb="$(tail -1 "$work/time.txt")"
        ((kb > peak)) && peak=$kb
    done
    printf '%s %s\n' "$(printf '%s\n' "${times[@]}" | sort -g | awk '{ t[NR] = $1 } END { print t[int((NR + 1) / 2)] }')" \
        "$((peak / 1024))"
}

declare -A seconds
# The copy is flushed before the command runs: its fsyncs would otherwise write the copy too.
fresh() { rm -rf "$work/run" && cp -r "$work/seed" "$work/run" && sync; }
row() { printf '%-12s %8s %8s %7s %8s\n' "$@"; }

for students in "${sizes[@]}"; do
    rm -rf "$work/seed" && mkdir "$work/seed"
    "$build/bench/bench_desktop_bench" --seed "$work/seed" "$students"
    /usr/bin/python3 "$here/tests/tools/tall_roster.py" "$work/roster.xlsx" "$students"
    /usr/bin/python3 "$here/tests/tools/tall_roster.py" "$work/roster.xls" "$students"
    db="$work/run/$exam/mingce.mdb"
    fresh
    read -r start _ < <(measure ":" "$cli" --folder "$work/run")
    read -r select _ < <(measure ":" sqlite3 "$db" "SELECT * FROM 基本情况")
    "$cli" --folder "$work/run" labels "$exam" "$work/labels.xls" --yes >/dev/null
    "$cli" --folder "$work/run" export "$exam" "$work/export.xls" >/dev/null
    read -r ddLabels _ < <(measure ":" dd if="$work/labels.xls" of="$work/dd.out" bs=1M conv=fsync)
    read -r ddExport _ < <(measure ":" dd if="$work/export.xls" of="$work/dd.out" bs=1M conv=fsync)
    rm -rf "$work/imported" && mkdir "$work/imported"
    "$cli" --folder "$work/imported" import 联考 "$work/roster.xlsx" >/dev/null || true
    read -r ddImport _ < <(measure ":" dd if="$work/imported/联考/mingce.mdb" of="$work/dd.out" bs=1M \
        conv=fsync)
    rm -rf "$work/imported" && mkdir "$work/imported"
    "$cli" --folder "$work/imported" import 联考 "$work/roster.xls" >/dev/null || true
    read -r ddImportXls _ < <(measure ":" dd if="$work/imported/联考/mingce.mdb" of="$work/dd.out" \
        bs=1M conv=fsync)
    echo "== $students students: start ${start}s, SELECT ${select}s, dd with fsync of labels" \
        "${ddLabels}s, of export ${ddExport}s, of the imported roster ${ddImport}s"
    row command seconds floor ratio peak_MB
    run() {  # name floor prepare command...
        local name="$1" floor="$2" prepare="$3"
        shift 3
        read -r t peak < <(measure "$prepare" "$@")
        seconds[$name,$students]=$t
        row "$name" "$t" "$floor" "$(awk -v a="$t" -v b="$floor" 'BEGIN { printf "%.1f", a / b }')" \
            "$peak"
    }
    opening=$(awk -v a="$start" -v b="$select" 'BEGIN { printf "%.3f", a + b }')
    run status "$opening" fresh "$cli" --folder "$work/run" status "$exam"
    run invigilate "$opening" fresh "$cli" --folder "$work/run" invigilate "$exam" 1 "" 王老师
    run clear "$opening" fresh "$cli" --folder "$work/run" clear "$exam" 1
    run assign "$opening" "fresh; $cli --folder $work/run clear $exam 1 >/dev/null" \
        "$cli" --folder "$work/run" assign "$exam" 1 "一(1)班" 1 15
    run auto "$opening" "fresh; $cli --folder $work/run clear $exam 1 >/dev/null" \
        "$cli" --folder "$work/run" auto "$exam" --per-room 30
    run undo-auto "$opening" \
        "fresh; $cli --folder $work/run clear $exam 1 >/dev/null; $cli --folder $work/run auto $exam --per-room 30 >/dev/null" \
        "$cli" --folder "$work/run" undo-auto "$exam"
    run labels "$(awk -v a="$opening" -v b="$ddLabels" 'BEGIN { printf "%.3f", a + b }')" fresh \
        "$cli" --folder "$work/run" labels "$exam" "$work/out.xls" --yes
    run export "$(awk -v a="$opening" -v b="$ddExport" 'BEGIN { printf "%.3f", a + b }')" fresh \
        "$cli" --folder "$work/run" export "$exam" "$work/out.xls"
    run import "$(awk -v a="$start" -v b="$ddImport" 'BEGIN { printf "%.3f", a + b }')" \
        "rm -rf $work/empty && mkdir $work/empty" \
        "$cli" --folder "$work/empty" import 联考 "$work/roster.xlsx"
    run import-xls "$(awk -v a="$start" -v b="$ddImportXls" 'BEGIN { printf "%.3f", a + b }')" \
        "rm -rf $work/empty && mkdir $work/empty" \
        "$cli" --folder "$work/empty" import 联考 "$work/roster.xls"
done

# Time per student at each size against that at the first: linear growth keeps it at 1.0.
first="${sizes[0]}"
echo "== time per student against $first students"
for name in status invigilate clear assign auto undo-auto labels export import import-xls; do
    line="$(printf '%-12s' "$name")"
    for students in "${sizes[@]:1}"; do
        line+="$(awk -v t="${seconds[$name,$students]}" -v t0="${seconds[$name,$first]}" \
            -v n="$students" -v n0="$first" 'BEGIN { printf " %6s: %.2f", n, (t / n) / (t0 / n0) }')"
    done
    echo "$line"
done
