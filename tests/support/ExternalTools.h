// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The readers we did not write, as the tests call them: LibreOffice headless, Python's xlrd
// (scripts in tests/tools), pdftotext, FreeXL.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace quarnel::test {

struct CommandResult {
    int exitCode = -1;
    std::string output;  // standard output and standard error together
};

// Runs a program without a shell and waits for it, with this process's environment and the
// "NAME=value" entries of `environment` in place of (or beside) the ones of those names.
CommandResult RunCommand(const std::vector<std::string>& argv,
                         const std::vector<std::string>& environment = {});

struct SeparateOutputs {
    int exitCode = -1;
    std::string out;  // standard output
    std::string err;  // standard error
};
// The same, keeping what the program writes to standard output and standard error apart.
SeparateOutputs RunCommandApart(const std::vector<std::string>& argv);

// soffice --headless --convert-to <format> with a fresh profile of its own, reading the input
// with inputFilter when one is given (e.g. "CSV:44,34,76,1" for UTF-8 CSV). Returns the converted
// file in outDir, or an empty path when LibreOffice produced none. `environment` as for
// RunCommand.
std::filesystem::path ConvertWithLibreOffice(const std::filesystem::path& input,
                                             std::string_view format,
                                             const std::filesystem::path& outDir,
                                             std::string_view inputFilter = {},
                                             const std::vector<std::string>& environment = {});

// /usr/bin/python3 tests/tools/<script> <args...>.
CommandResult RunTool(std::string_view script, const std::vector<std::string>& args);

// The text pdftotext finds in a PDF (layout kept).
std::string PdfText(const std::filesystem::path& pdf);

}  // namespace quarnel::test
