// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/ProgramFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace quarnel {
namespace {

enum class Locked { Yes, ByAnother, Failed };

Locked LockExclusively(int fd) {
    int locked = 0;
    do {
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked == 0) return Locked::Yes;
    return errno == EWOULDBLOCK ? Locked::ByAnother : Locked::Failed;
}

}  // namespace

ProgramFolderLock::ProgramFolderLock(const std::filesystem::path& programFolder) {
    folderFd_ = ::open(programFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd_ < 0) return;
    const Locked folder = LockExclusively(folderFd_);
    if (folder != Locked::Yes) {
        state_ = folder == Locked::ByAnother ? State::HeldByAnother : State::Unavailable;
        Release();
        return;
    }
    // A folder that cannot be written has no lock file, and needs none: nothing writes there.
    fileFd_ = ::open((programFolder / kFileName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fileFd_ >= 0 && LockExclusively(fileFd_) == Locked::ByAnother) {
        state_ = State::HeldByAnother;
        Release();
        return;
    }
    state_ = State::Held;
}

ProgramFolderLock::~ProgramFolderLock() { Release(); }

void ProgramFolderLock::Release() {
    if (fileFd_ >= 0) ::close(fileFd_);
    if (folderFd_ >= 0) ::close(folderFd_);
    fileFd_ = folderFd_ = -1;
}

}  // namespace quarnel
