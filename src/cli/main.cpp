// quarnel-cli: the exam operations of the window from the command line, on the program folder of
// the installed program (the folder of this executable) unless --folder names another.
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "base/FreedMemoryReuse.h"
#include "cli/CommandLine.h"

int main(int argc, char** argv) {
    quarnel::KeepFreedMemoryForReuse();
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return quarnel::cli::RunCommandLine(arguments, self.parent_path(), std::cout, std::cerr);
}
