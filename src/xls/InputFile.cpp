// SPDX-License-Identifier: GPL-3.0-or-later
#include "xls/InputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>

namespace quarnel {

namespace {

// Reads to the end; false on an I/O error. The file may grow while it is read, so the cap is
// kept on what was read, not only on the size it had.
OpenResult ReadToEnd(int fd, std::string& bytes) {
    std::array<char, 1 << 16> chunk;
    for (;;) {
        const ssize_t n = read(fd, chunk.data(), chunk.size());
        if (n == 0) return OpenResult::Opened;
        if (n < 0) {
            if (errno == EINTR) continue;
            return OpenResult::Unreadable;
        }
        if (bytes.size() + static_cast<std::size_t>(n) > kMaxInputFileBytes) {
            return OpenResult::TooLarge;
        }
        bytes.append(chunk.data(), static_cast<std::size_t>(n));
    }
}

}  // namespace

InputFile ReadInputFile(const std::filesystem::path& path) {
    // O_NONBLOCK so that opening a FIFO cannot wait for a writer; only regular files are read.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return {errno == ENOENT ? OpenResult::NoSuchFile : OpenResult::Unreadable, {}};
    InputFile file;
    struct stat info;
    const bool known = fstat(fd, &info) == 0;
    if (known && S_ISDIR(info.st_mode)) file.outcome = OpenResult::NotAFile;
    if (known && S_ISREG(info.st_mode)) {
        if (static_cast<std::uintmax_t>(info.st_size) > kMaxInputFileBytes) {
            file.outcome = OpenResult::TooLarge;
        } else {
            file.bytes.reserve(static_cast<std::size_t>(info.st_size));
            file.outcome = ReadToEnd(fd, file.bytes);
        }
    }
    close(fd);
    if (file.outcome != OpenResult::Opened) file.bytes.clear();
    return file;
}

}  // namespace quarnel
