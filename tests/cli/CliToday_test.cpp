// SPDX-License-Identifier: GPL-3.0-or-later
// Today is an input of the command line: --today replaces the clock's date wherever a command
// uses it, and the tests give it always (CliRun.h), so that no result depends on the day.
#include <gtest/gtest.h>

#include "cli/CliSession.h"

namespace quarnel::test {
namespace {

// The first exam number of a dry run of numbers, on the given day.
std::string FirstNumberOn(const CliSession& cli, const std::string& exam, const char* today) {
    const SeparateOutputs run =
        RunCommandApart({QUARNEL_CLI, "--today", today, "--folder", cli.programFolder.path(),
                         "numbers", exam, "--replace", "--dry-run"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const std::string firstLine = run.out.substr(0, run.out.find('\n'));
    return firstLine.substr(firstLine.rfind(' ') + 1);
}

TEST(CliToday, TheYearOfTheExamNumbersIsTheExamNamesElseTodays) {
    const CliSession cli;
    for (const std::string exam : {"期中", "2025期中"}) cli.ImportAndPlaceSmallRoster(exam);
    const struct {
        const char* exam;
        const char* today;
        const char* number;
    } cases[] = {
        {"期中", "2031-03-01", "310101"},
        {"期中", "2027-01-04", "270101"},
        {"2025期中", "2031-03-01", "250101"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FirstNumberOn(cli, c.exam, c.today), c.number) << c.exam << ' ' << c.today;
    }
}

}  // namespace
}  // namespace quarnel::test
