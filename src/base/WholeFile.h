// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whole-file reads, and atomic whole-file replacement for the settings files and saved workbooks.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/WriteResult.h"

namespace quarnel {

inline constexpr std::size_t kNoSizeLimit = static_cast<std::size_t>(-1);

// The file's bytes; the empty text when it does not exist, nullopt when it exists but cannot be
// read (so a caller never mistakes an unreadable file for an empty one and overwrites it), and
// when it holds more than limit bytes (a damaged file, or a link to an endless device).
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file,
                                         std::size_t limit = kNoSizeLimit);

// Writes bytes to a new file in the same folder, flushes it to disk and renames it over file, so
// readers see either the old or the new content. An existing file keeps its permission bits.
// Fails with the cause, leaving file unchanged and no temporary file behind, on any failure. The
// temporary files an earlier, killed writer of the same file left beside it are removed first.
WriteResult ReplaceWholeFile(const std::filesystem::path& file, std::string_view bytes);

// A file's content, or that there was none, as taken to be put back exactly.
struct FileContent {
    bool present = false;
    std::string bytes;
};
// nullopt when the file exists but cannot be read (or holds more than limit bytes).
std::optional<FileContent> CaptureFile(const std::filesystem::path& file,
                                       std::size_t limit = kNoSizeLimit);
// Puts the captured content back (replacing the file atomically), or removes the file when
// there was none; failed, with the cause, when that failed.
WriteResult RestoreFile(const std::filesystem::path& file, const FileContent& content);

// A file written piece by piece that replaces `file` whole when committed: the pieces go into a
// new file beside it, which Commit flushes to disk and renames over file. Until then readers see
// the old file (or none); a writer destroyed uncommitted removes its temporary file, so a failed
// or abandoned write leaves nothing behind. An existing file keeps its permission bits. As for
// ReplaceWholeFile, the temporary files a killed writer of the same file left are removed first.
class WholeFileWriter {
  public:
    explicit WholeFileWriter(const std::filesystem::path& file);
    ~WholeFileWriter();
    WholeFileWriter(const WholeFileWriter&) = delete;
    WholeFileWriter& operator=(const WholeFileWriter&) = delete;

    // Appends bytes; false when the temporary file could not be made or written (every later
    // call fails too, and Commit changes nothing).
    [[nodiscard]] bool Write(std::string_view bytes);
    // Lets `write` write into the temporary file, open for writing at `fd` (it may seek; it must
    // not close fd), for writers that seek as they build, such as libgsf's compound files. A false
    // from it fails the writer as a failed Write does.
    [[nodiscard]] bool WriteWith(const std::function<bool(int fd)>& write);
    // Flushes, closes and renames the temporary file over file; failed, with the errno of the
    // first call that failed (of a Write as well), file unchanged and the temporary file removed,
    // on any failure.
    WriteResult Commit();
    // Gives the write up, file unchanged and the temporary file removed: failed, with the errno
    // of a failed piece (as Commit after it), or without one when the pieces were written.
    WriteResult Abandon();
    // The temporary file, for a library that writes a file by its name (SQLite); empty when it
    // could not be made.
    const std::filesystem::path& TemporaryPath() const { return temporary_; }

  private:
    void Fail(int error);

    std::filesystem::path file_;
    std::filesystem::path temporary_;
    int fd_ = -1;
    bool failed_ = false;
    int error_ = 0;  // errno of the first failed call; 0 when none said why
};

// Whether a file name is that of ReplaceWholeFile's temporary file (".<name>.tmp-<pid>-<n>"),
// which a process killed mid-write leaves beside its target.
bool IsReplacementTemporaryName(std::string_view fileName);

}  // namespace quarnel
