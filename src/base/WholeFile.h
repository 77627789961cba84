#pragma once
// Whole-file reads, and atomic whole-file replacement for the settings files and saved workbooks.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace quarnel {

// The file's bytes; the empty text when it does not exist, nullopt when it exists but cannot be
// read (so a caller never mistakes an unreadable file for an empty one and overwrites it).
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file);

// Writes bytes to a new file in the same folder, flushes it to disk and renames it over file, so
// readers see either the old or the new content. An existing file keeps its permission bits.
// Returns false, leaving file unchanged and no temporary file behind, on any failure.
bool ReplaceWholeFile(const std::filesystem::path& file, std::string_view bytes);
// The same with the new content written by `write` into the new file, open for writing at `fd`
// (it may seek; it must not close fd), for content too large to build in memory first. A false
// from `write` fails the replacement as a failed write does.
bool ReplaceWholeFileWith(const std::filesystem::path& file,
                          const std::function<bool(int fd)>& write);

// Whether a file name is that of ReplaceWholeFile's temporary file (".<name>.tmp-<pid>-<n>"),
// which a process killed mid-write leaves beside its target.
bool IsReplacementTemporaryName(std::string_view fileName);

}  // namespace quarnel
