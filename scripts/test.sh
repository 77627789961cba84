#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what the tests need, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs the whole test suite headless; then builds the Debian
# package and checks it installed.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$here/scripts/packages.sh"
quarnel_install_packages $QUARNEL_BUILD_PACKAGES $QUARNEL_PACKAGE_PACKAGES $QUARNEL_TEST_PACKAGES

# The tree stays in the committed format (.clang-format): a drift fails the run here.
(cd "$here" && find src tests bench fuzz \( -name '*.cpp' -o -name '*.h' \) -print0 |
    xargs -0 clang-format --dry-run -Werror)

build="$here/build-test"
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DQUARNEL_SANITIZE=ON -DQUARNEL_BENCH=ON \
      -DQUARNEL_WERROR=ON >/dev/null
cmake --build "$build" -j"$(nproc)"
(cd "$build" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)")
# The suite once more on a day of another year: the tests give every command its date, so one that
# reads the clock instead fails here. libfaketime is preloaded beside the sanitizers' runtime; it
# fakes the clock only, not the files' times, which fontconfig compares with its caches (faked,
# every font cache would look stale and be written again, on stderr where the disk is full).
(cd "$build" && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=verify_asan_link_order=0 NO_FAKE_STAT=1 \
    faketime '2031-03-01 09:00:00' ctest --output-on-failure -j"$(nproc)")

# The tests of the rules and the readers, where every thread of the program runs (the workbook
# writer, the readers' read-ahead, the import's checks, ParallelFor), once more under
# ThreadSanitizer.
tsan="$here/build-tsan"
cmake -S "$here" -B "$tsan" -DCMAKE_BUILD_TYPE=Debug -DQUARNEL_TSAN=ON -DQUARNEL_WERROR=ON >/dev/null
cmake --build "$tsan" -j"$(nproc)" --target quarnel_base_tests quarnel_xls_tests quarnel_exam_tests \
    quarnel_roster_tests quarnel_rota_tests quarnel_sheets_tests quarnel_pack_tests
(cd "$tsan" && TSAN_OPTIONS=halt_on_error=1 QT_QPA_PLATFORM=offscreen \
    ctest --output-on-failure -j"$(nproc)" -E '_NOT_BUILT$')

# The Debian package as scripts/package.sh builds it (a Release build of the two programs, about a
# minute): its files, lintian, and quarnel-cli unpacked and run through a whole exam.
deb="$(bash "$here/scripts/package.sh" "$here/build-package/out" | tail -n 1)"
bash "$here/tests/package/installed_package_test.sh" "$deb"

# Bounded fuzzing of everything that reads outside input: the .xls, .xlsx and .ods readers, a
# roster as text, the settings files, the timetable and the teacher list, and a roster update's
# plan, about two minutes in all.
fuzz="$here/build-fuzz"
CC=clang CXX=clang++ cmake -S "$here" -B "$fuzz" -DQUARNEL_FUZZ=ON -DQUARNEL_TESTS=OFF >/dev/null
fuzz_targets="xls_reader_fuzz:25 xlsx_reader_fuzz:20 ods_reader_fuzz:20 settings_file_fuzz:15 roster_text_fuzz:10
    timetable_fuzz:8 teacher_list_fuzz:8 roster_update_fuzz:8"
cmake --build "$fuzz" --target $(for entry in $fuzz_targets; do echo "${entry%%:*}"; done) -j"$(nproc)"
for entry in $fuzz_targets; do
    target="${entry%%:*}"
    seconds="${entry##*:}"
    corpus="$fuzz/corpus-$target"
    mkdir -p "$corpus"
    # A finding makes libFuzzer exit non-zero (and set -e end the run) and leaves the input in
    # build-fuzz/ for a test to be made of it.
    LSAN_OPTIONS="suppressions=$here/fuzz/lsan.supp" \
        "$fuzz/fuzz/$target" -max_total_time="$seconds" -max_len=131072 -print_final_stats=1 \
        -artifact_prefix="$fuzz/$target-" "$corpus" "$here/fuzz/seeds/$target" \
        >"$fuzz/$target.log" 2>&1 || { tail -n 40 "$fuzz/$target.log"; exit 1; }
    echo "$target: $(grep -m1 -o 'stat::number_of_executed_units: [0-9]*' "$fuzz/$target.log" | grep -o '[0-9]*$') inputs, no failure"
done
