// SPDX-License-Identifier: GPL-3.0-or-later
// quarnel-cli: the exam operations of the window from the command line, on the program folder the
// window would use (its own folder for a build, ~/Quarnel when installed) unless --folder names
// another. The clock is read here only: below, today is an input.
#include <iostream>
#include <string>
#include <vector>

#include "base/FreedMemoryReuse.h"
#include "base/ProgramFolderChoice.h"
#include "base/Today.h"
#include "cli/CommandLine.h"

int main(int argc, char** argv) {
    quarnel::KeepFreedMemoryForReuse();
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return quarnel::cli::RunCommandLine(arguments, quarnel::ThisProgramPlace(),
                                        quarnel::TodayFromClock(), std::cout, std::cerr);
}
