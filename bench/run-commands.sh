#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every command of quarnel-cli as a whole process at 5,000 to 100,000 students, next to its floor
# measured in the same run, each on two exams: the one the program made (its roster with the
# class index) and the same exam whose roster a plain sqlite3 script wrote again (the table
# alone, as an older version or another program leaves it). Medians of repeated runs, each on a
# fresh copy of the seeded exam; peak memory of the command; time per row read against that at
# the smallest size.
#
# A floor is what the command cannot do without: the program's start (quarnel-cli --help, no
# command run) plus, for a reader, reading set.ini; for a settings writer, writing set.ini again
# with fsync (dd); for a workbook, writing its bytes with fsync; for an import, writing the
# roster database it made; for one student, sqlite3 updating one row of the roster. A command
# that fails stops the bench.
#
#   bash bench/run-commands.sh [REPETITIONS] [SIZES...]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$here/scripts/packages.sh"
quarnel_install_packages $QUARNEL_BUILD_PACKAGES $QUARNEL_TEST_PACKAGES $QUARNEL_BENCH_PACKAGES
repetitions="${1:-5}"
shift || true
sizes=("${@:-5000 20000 50000 100000}")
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
# An .xls holds at most this many students below its header row.
xlsRows=65535

# Runs "$@" `repetitions` times after `prepare` each time; prints the median seconds and the
# largest peak resident size in MB. A run that fails stops the bench with its messages.
measure() {
    local prepare="$1"
    shift
    local times=() peak=0
    for ((i = 0; i < repetitions; i++)); do
        eval "$prepare"
        local t0=$EPOCHREALTIME
        if ! /usr/bin/time -o "$work/time.txt" -f '%M' "$@" >"$work/out.txt" 2>"$work/err.txt"; then
            echo "failed: $*" >&2
            cat "$work/out.txt" "$work/err.txt" >&2
            return 1
        fi
        local t1=$EPOCHREALTIME
        times+=("$(awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.4f", b - a }')")
        local kb
        kb="$(tail -1 "$work/time.txt")"
        ((kb > peak)) && peak=$kb
    done
    printf '%s %s\n' "$(printf '%s\n' "${times[@]}" | sort -g | awk '{ t[NR] = $1 } END { print t[int((NR + 1) / 2)] }')" \
        "$((peak / 1024))"
}
# The median seconds of measure.
seconds_of() {
    local result
    result="$(measure "$@")"
    echo "${result%% *}"
}
sum() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.4f", a + b }'; }

# The exam's roster written again by a plain sqlite3 script: the table as it was made, its rows
# in their order, nothing else.
plain_roster() {
    local db="$1"
    sqlite3 "$db.plain" <<EOF
ATTACH '$db' AS made;
BEGIN;
CREATE TABLE 基本情况(序号 INT,姓名 TEXT(8),年级 INT,班号 INT,座号 TEXT(10),考号 TEXT(20),考场 TEXT(20));
INSERT INTO 基本情况 SELECT 序号,姓名,年级,班号,座号,考号,考场 FROM made.基本情况 ORDER BY rowid;
COMMIT;
EOF
    mv "$db.plain" "$db"
}

declare -A seconds
# The copy is flushed before the command runs: its fsyncs would otherwise write the copy too.
fresh() { rm -rf "$work/run" && cp -r "$work/$seed" "$work/run" && sync; }
row() { printf '%-16s %8s %8s %6s %8s %8s %6s %8s\n' "$@"; }
names=(status check invigilate clear assign auto undo-auto student-add student-edit
    student-withdraw labels export pack-desks import import-xls)

for students in "${sizes[@]}"; do
    rm -rf "$work/made" "$work/plain" && mkdir "$work/made"
    "$build/bench/bench_desktop_bench" --seed "$work/made" "$students"
    cp -r "$work/made" "$work/plain"
    plain_roster "$work/plain/$exam/mingce.mdb"
    /usr/bin/python3 "$here/tests/tools/tall_roster.py" "$work/roster.xlsx" "$students"
    /usr/bin/python3 "$here/tests/tools/tall_roster.py" "$work/roster.xls" "$students"
    db="$work/run/$exam/mingce.mdb"
    settings="$work/made/$exam/set.ini"
    seed=made
    fresh
    start="$(seconds_of ":" "$cli" --folder "$work/run" --help)"
    readSettings="$(seconds_of ":" cat "$settings")"
    writeSettings="$(seconds_of ":" dd if="$settings" of="$work/dd.out" bs=1M conv=fsync)"
    updateRow="$(seconds_of fresh sqlite3 "$db" "UPDATE 基本情况 SET 姓名='改名' WHERE rowid=3")"
    "$cli" --folder "$work/run" labels "$exam" "$work/labels.xls" --yes >/dev/null
    "$cli" --folder "$work/run" export "$exam" "$work/export.xls" >/dev/null
    "$cli" --folder "$work/run" pack "$exam" "$work/desks.pdf" --forms 桌贴 --yes >/dev/null
    ddLabels="$(seconds_of ":" dd if="$work/labels.xls" of="$work/dd.out" bs=1M conv=fsync)"
    ddExport="$(seconds_of ":" dd if="$work/export.xls" of="$work/dd.out" bs=1M conv=fsync)"
    ddPack="$(seconds_of ":" dd if="$work/desks.pdf" of="$work/dd.out" bs=1M conv=fsync)"
    rm -rf "$work/imported" && mkdir "$work/imported"
    "$cli" --folder "$work/imported" import 联考 "$work/roster.xlsx" >/dev/null
    ddImport="$(seconds_of ":" dd if="$work/imported/联考/mingce.mdb" of="$work/dd.out" bs=1M \
        conv=fsync)"
    rm -rf "$work/imported" && mkdir "$work/imported"
    "$cli" --folder "$work/imported" import 联考 "$work/roster.xls" >/dev/null
    ddImportXls="$(seconds_of ":" dd if="$work/imported/联考/mingce.mdb" of="$work/dd.out" \
        bs=1M conv=fsync)"
    echo "== $students students: start ${start}s, read set.ini ${readSettings}s, write it with" \
        "fsync ${writeSettings}s, one-row update ${updateRow}s, dd with fsync of labels" \
        "${ddLabels}s, of export ${ddExport}s, of the desk labels ${ddPack}s, of the imported" \
        "roster ${ddImport}s"
    row command seconds floor ratio peak_MB plain ratio plain_MB
    run() {  # name floor prepare command...
        local name="$1" floor="$2" prepare="$3" result t peak tPlain peakPlain
        shift 3
        seed=made
        result="$(measure "$prepare" "$@")"
        read -r t peak <<<"$result"
        seed=plain
        result="$(measure "$prepare" "$@")"
        read -r tPlain peakPlain <<<"$result"
        seconds[$name,$students]=$t
        row "$name" "$t" "$floor" "$(awk -v a="$t" -v b="$floor" 'BEGIN { printf "%.1f", a / b }')" \
            "$peak" "$tPlain" "$(awk -v a="$tPlain" -v b="$t" 'BEGIN { printf "%.2f", a / b }')" \
            "$peakPlain"
    }
    reading="$(sum "$start" "$readSettings")"
    writing="$(sum "$start" "$writeSettings")"
    oneRow="$(sum "$start" "$updateRow")"
    run status "$reading" fresh "$cli" --folder "$work/run" status "$exam"
    run check "$reading" fresh "$cli" --folder "$work/run" check "$exam"
    run invigilate "$writing" fresh "$cli" --folder "$work/run" invigilate "$exam" 1 "" 王老师
    run clear "$writing" fresh "$cli" --folder "$work/run" clear "$exam" 1
    run assign "$writing" "fresh; $cli --folder $work/run clear $exam 1 >/dev/null" \
        "$cli" --folder "$work/run" assign "$exam" 1 "一(1)班" 1 15
    run auto "$writing" "fresh; $cli --folder $work/run clear $exam 1 >/dev/null" \
        "$cli" --folder "$work/run" auto "$exam" --per-room 30
    run undo-auto "$writing" \
        "fresh; $cli --folder $work/run clear $exam 1 >/dev/null; $cli --folder $work/run auto $exam --per-room 30 >/dev/null" \
        "$cli" --folder "$work/run" undo-auto "$exam"
    run student-add "$oneRow" fresh "$cli" --folder "$work/run" student "$exam" add "一(1)班" 新生 \
        --exam-number 999999
    run student-edit "$oneRow" fresh "$cli" --folder "$work/run" student "$exam" edit "一(1)班" 3 \
        --name 改名
    run student-withdraw "$oneRow" fresh "$cli" --folder "$work/run" student "$exam" withdraw \
        "一(1)班" 3
    run labels "$(sum "$start" "$ddLabels")" fresh \
        "$cli" --folder "$work/run" labels "$exam" "$work/out.xls" --yes
    run export "$(sum "$start" "$ddExport")" fresh \
        "$cli" --folder "$work/run" export "$exam" "$work/out.xls"
    run pack-desks "$(sum "$start" "$ddPack")" fresh "$cli" --folder "$work/run" pack "$exam" "$work/out.pdf" \
        --forms 桌贴 --yes
    run import "$(sum "$start" "$ddImport")" "rm -rf $work/empty && mkdir $work/empty" \
        "$cli" --folder "$work/empty" import 联考 "$work/roster.xlsx"
    run import-xls "$(sum "$start" "$ddImportXls")" "rm -rf $work/empty && mkdir $work/empty" \
        "$cli" --folder "$work/empty" import 联考 "$work/roster.xls"
done

# Time per row read at each size against that at the first: linear growth keeps it at 1.0. An
# .xls import reads at most xlsRows rows however many students the school has.
first="${sizes[0]}"
rows_read() { if [[ "$1" == import-xls ]] && (($2 > xlsRows)); then echo "$xlsRows"; else echo "$2"; fi; }
echo "== time per row read against $first students (exams the program made)"
for name in "${names[@]}"; do
    line="$(printf '%-16s' "$name")"
    for students in "${sizes[@]:1}"; do
        line+="$(awk -v t="${seconds[$name,$students]}" -v t0="${seconds[$name,$first]}" \
            -v n="$(rows_read "$name" "$students")" -v n0="$(rows_read "$name" "$first")" \
            -v s="$students" 'BEGIN { printf " %6s: %.2f", s, (t / n) / (t0 / n0) }')"
    done
    echo "$line"
done
