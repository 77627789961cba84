// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command line of quarnel-cli: [--folder DIR] [--today YYYY-MM-DD] COMMAND OPERANDS... [--yes]
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "base/ProgramFolderChoice.h"
#include "base/Today.h"

namespace quarnel::cli {

// Runs the command the arguments (without the program's own name) name, on DIR or else on the
// default program folder of place (made on the first start); returns the exit status. A command
// line that is not one (a DIR that does not exist included) prints what is wrong and the usage
// text on err and returns kExitUsage; a program folder that cannot be used (or only read, for a
// writing command) is refused with kExitRefused. today is the clock's date, which --today
// replaces (to repeat a run as it went on another day).
// The refusal of a writing command while the window or another writing command holds the
// program folder: what holds it, and that the command can be run again once it has ended.
std::string FolderInUseMessage(const std::filesystem::path& programFolder);

int RunCommandLine(const std::vector<std::string>& arguments, const ProgramPlace& place,
                   const CalendarDate& today, std::ostream& out, std::ostream& err);

}  // namespace quarnel::cli
