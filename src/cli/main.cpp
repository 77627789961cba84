// quarnel-cli: the exam operations of the window from the command line, on the program folder the
// window would use (its own folder for a build, ~/Quarnel when installed) unless --folder names
// another.
#include <iostream>
#include <string>
#include <vector>

#include "base/FreedMemoryReuse.h"
#include "base/ProgramFolderChoice.h"
#include "cli/CommandLine.h"

int main(int argc, char** argv) {
    quarnel::KeepFreedMemoryForReuse();
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return quarnel::cli::RunCommandLine(arguments, quarnel::ThisProgramPlace(), std::cout,
                                        std::cerr);
}
