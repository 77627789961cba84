// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The whole of a file chosen for reading, refusing what no roster can be.
#include <cstddef>
#include <filesystem>
#include <string>

#include "xls/OpenResult.h"
#include "xls/ReadLimits.h"

namespace quarnel {

struct InputFile {
    OpenResult outcome = OpenResult::Unreadable;  // Opened when bytes holds the whole file
    std::string bytes;
};

// NoSuchFile when nothing is at the path; NotAFile for a folder; Unreadable for a device, a
// FIFO, missing rights or an I/O error; TooLarge beyond kMaxInputFileBytes.
InputFile ReadInputFile(const std::filesystem::path& path);

}  // namespace quarnel
