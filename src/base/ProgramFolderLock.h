#pragma once
// One program per program folder: two copies writing the same settings files and roster without
// knowing of each other lose writes and place classes twice. The lock is a lock file in the
// folder held with flock(2), so a copy that ends, however it ends, frees it at once.
#include <filesystem>

namespace quarnel {

class ProgramFolderLock {
  public:
    enum class State {
        Held,           // this program holds the folder
        HeldByAnother,  // another program holds it: this one must not run beside it
        Unavailable,    // no lock file can be made (a folder that cannot be written)
    };

    explicit ProgramFolderLock(const std::filesystem::path& programFolder);
    ~ProgramFolderLock();
    ProgramFolderLock(const ProgramFolderLock&) = delete;
    ProgramFolderLock& operator=(const ProgramFolderLock&) = delete;

    State state() const { return state_; }

    // The lock file's name in the program folder.
    static constexpr const char* kFileName = "quarnel.lock";

  private:
    int fd_ = -1;
    State state_ = State::Unavailable;
};

}  // namespace quarnel
