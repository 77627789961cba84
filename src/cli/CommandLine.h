#pragma once
// The command line of quarnel-cli: [--folder DIR] COMMAND OPERANDS... [--yes]
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace quarnel::cli {

// Runs the command the arguments (without the program's own name) name, on DIR or else on
// ownFolder, the folder of the program; returns the exit status. A command line that is not one
// prints what is wrong and the usage text on err and returns kExitUsage.
int RunCommandLine(const std::vector<std::string>& arguments,
                   const std::filesystem::path& ownFolder, std::ostream& out, std::ostream& err);

}  // namespace quarnel::cli
