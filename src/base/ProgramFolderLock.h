// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One program per program folder: two copies writing the same settings files and roster without
// knowing of each other lose writes and place classes twice. The lock is flock(2) on the program
// folder itself, held through an open descriptor, so a copy that ends, however it ends, frees it
// at once, and deleting any file in the folder (the lock file included) lets no second copy in.
// The lock file is locked too, for copies of earlier releases that know only that file.
#include <filesystem>

namespace quarnel {

class ProgramFolderLock {
  public:
    enum class State {
        Held,           // this program holds the folder
        HeldByAnother,  // another program holds it: this one must not run beside it
        Unavailable,    // the folder cannot be opened or locked (a folder that is not there)
    };

    explicit ProgramFolderLock(const std::filesystem::path& programFolder);
    ~ProgramFolderLock();
    ProgramFolderLock(const ProgramFolderLock&) = delete;
    ProgramFolderLock& operator=(const ProgramFolderLock&) = delete;

    State state() const { return state_; }

    // The lock file's name in the program folder.
    static constexpr const char* kFileName = "quarnel.lock";

  private:
    void Release();

    int folderFd_ = -1;
    int fileFd_ = -1;
    State state_ = State::Unavailable;
};

}  // namespace quarnel
