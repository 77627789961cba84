#pragma once
// Whole-file reads, and atomic whole-file replacement for the settings files and saved workbooks.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace quarnel {

inline constexpr std::size_t kNoSizeLimit = static_cast<std::size_t>(-1);

// The file's bytes; the empty text when it does not exist, nullopt when it exists but cannot be
// read (so a caller never mistakes an unreadable file for an empty one and overwrites it), and
// when it holds more than limit bytes (a damaged file, or a link to an endless device).
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file,
                                         std::size_t limit = kNoSizeLimit);

// Writes bytes to a new file in the same folder, flushes it to disk and renames it over file, so
// readers see either the old or the new content. An existing file keeps its permission bits.
// Returns false, leaving file unchanged and no temporary file behind, on any failure. The
// temporary files an earlier, killed writer of the same file left beside it are removed first.
[[nodiscard]] bool ReplaceWholeFile(const std::filesystem::path& file, std::string_view bytes);
// The same with the new content written by `write` into the new file, open for writing at `fd`
// (it may seek; it must not close fd), for content too large to build in memory first. A false
// from `write` fails the replacement as a failed write does.
[[nodiscard]] bool ReplaceWholeFileWith(const std::filesystem::path& file,
                                        const std::function<bool(int fd)>& write);

// A file's content, or that there was none, as taken to be put back exactly.
struct FileContent {
    bool present = false;
    std::string bytes;
};
// nullopt when the file exists but cannot be read (or holds more than limit bytes).
std::optional<FileContent> CaptureFile(const std::filesystem::path& file,
                                       std::size_t limit = kNoSizeLimit);
// Puts the captured content back (replacing the file atomically), or removes the file when
// there was none; false when that failed.
[[nodiscard]] bool RestoreFile(const std::filesystem::path& file, const FileContent& content);

// Whether a file name is that of ReplaceWholeFile's temporary file (".<name>.tmp-<pid>-<n>"),
// which a process killed mid-write leaves beside its target.
bool IsReplacementTemporaryName(std::string_view fileName);

}  // namespace quarnel
