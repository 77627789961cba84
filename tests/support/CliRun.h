// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// quarnel-cli run as a separate process on a program folder, as an operator runs it. For the
// test programs that are given its path as QUARNEL_CLI.
#include <filesystem>
#include <string>
#include <vector>

#include "support/ExternalTools.h"
#include "support/FixedToday.h"

namespace quarnel::test {

// quarnel-cli --folder programFolder --today kFixedTodayText arguments...
inline SeparateOutputs RunCli(const std::filesystem::path& programFolder,
                              const std::vector<std::string>& arguments) {
    std::vector<std::string> argv = {QUARNEL_CLI, "--folder", programFolder.string(), "--today",
                                     kFixedTodayText};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return RunCommandApart(argv);
}

}  // namespace quarnel::test
