// SPDX-License-Identifier: GPL-3.0-or-later
// The leak checker's suppressions (tests/lsan.supp) for every test program and for the programs
// the tests start (quarnel-cli): the test programs ask for them themselves, and hand them on to
// their children in the environment. CTest's per-test environment cannot carry them: the test
// discovery passes on only the first of several variables.
#include <cstdlib>

namespace {

constexpr const char* kLeakOptions =
    "suppressions=" QUARNEL_SOURCE_DIR "/tests/lsan.supp:print_suppressions=0";

// Before main: the children started later inherit it.
[[maybe_unused]] const bool kHandedOn = [] {
    return ::setenv("LSAN_OPTIONS", kLeakOptions, 0) == 0;
}();

}  // namespace

// Read by the leak checker as the process starts, in a build with it.
extern "C" const char* __lsan_default_options() { return kLeakOptions; }
