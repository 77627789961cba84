// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// While an ImmutableFile lives, its file can be neither changed, replaced nor removed, even by
// root (the file system's immutable flag), as a file locked down by an administrator. Where the
// flag cannot be set (no CAP_LINUX_IMMUTABLE, a file system without it), Set() is false.
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <filesystem>

namespace quarnel::test {

class ImmutableFile {
  public:
    explicit ImmutableFile(const std::filesystem::path& file) : file_(file) { set_ = Flag(true); }
    ~ImmutableFile() {
        if (set_) Flag(false);
    }
    ImmutableFile(const ImmutableFile&) = delete;
    ImmutableFile& operator=(const ImmutableFile&) = delete;

    bool Set() const { return set_; }

  private:
    bool Flag(bool on) const {
        const int fd = ::open(file_.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return false;
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        ::close(fd);
        return done;
    }

    std::filesystem::path file_;
    bool set_ = false;
};

}  // namespace quarnel::test
