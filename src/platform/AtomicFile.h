#pragma once
// Writing a whole file so that no half-written file is ever left under its name.
#include <filesystem>
#include <string_view>

namespace quarnel {

// Writes the bytes to a temporary file in the target's folder, flushes it to disk and renames it
// over the target. On any failure (folder gone or read-only, target a folder, disk full) the
// target is untouched, the temporary file removed, and false returned.
bool ReplaceFileContents(const std::filesystem::path& target, std::string_view bytes);

}  // namespace quarnel
