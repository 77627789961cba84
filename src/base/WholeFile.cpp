// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/WholeFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>

#include "base/TextChecks.h"

namespace quarnel {
namespace {

class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    // Closes now so that a failing close (a delayed write error) is seen.
    bool Close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

  private:
    int fd_;
};

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Creates a fresh file beside target that no one else uses; returns its descriptor and path.
int CreateTemporaryBeside(const std::filesystem::path& target, std::filesystem::path& temporary) {
    static std::atomic<unsigned> counter{0};
    const std::filesystem::path folder = target.parent_path().empty() ? "." : target.parent_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = ".";
        name += target.filename().string();
        name += ".tmp-";
        name += std::to_string(::getpid());
        name += '-';
        name += std::to_string(counter++);
        temporary = folder / name;
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// The process id in a temporary file name of ReplaceWholeFile's, 0 when it is none.
pid_t WriterOf(std::string_view fileName) {
    if (!IsReplacementTemporaryName(fileName)) return 0;
    const std::string_view numbers = fileName.substr(fileName.rfind(".tmp-") + 5);
    const std::string pid(numbers.substr(0, numbers.find('-')));
    return pid.size() < 10 ? static_cast<pid_t>(std::stol(pid)) : 0;
}

// A killed writer's temporary files of target stay beside it; the next writer of target removes
// those whose process is gone (a live one may be writing the same file at this moment).
void RemoveDeadWritersTemporaries(const std::filesystem::path& target) {
    const std::filesystem::path folder = target.parent_path().empty() ? "." : target.parent_path();
    // Appended piece by piece: GCC 12 takes "." + name + ".tmp-" for an overlapping copy.
    std::string prefix = ".";
    prefix += target.filename().string();
    prefix += ".tmp-";
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(prefix)) continue;
        const pid_t pid = WriterOf(name);
        if (pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH) {
            std::error_code ignored;
            std::filesystem::remove(it->path(), ignored);
        }
    }
}

void SyncFolder(const std::filesystem::path& file) {
    const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
    FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() >= 0) ::fsync(fd.get());
}

}  // namespace

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file, std::size_t limit) {
    FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        if (errno == ENOENT) return std::string();
        return std::nullopt;
    }
    std::string bytes;
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n == 0) return bytes;
        if (n < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        if (static_cast<std::size_t>(n) > limit - bytes.size()) return std::nullopt;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
}

WholeFileWriter::WholeFileWriter(const std::filesystem::path& file) : file_(file) {
    RemoveDeadWritersTemporaries(file_);
    fd_ = CreateTemporaryBeside(file_, temporary_);
    if (fd_ < 0) {
        Fail(errno);
        temporary_.clear();
        return;
    }
    struct stat existing {};
    if (::stat(file_.c_str(), &existing) == 0 && ::fchmod(fd_, existing.st_mode & 07777) != 0) {
        Fail(errno);
    }
}

void WholeFileWriter::Fail(int error) {
    if (!failed_) error_ = error;
    failed_ = true;
}

WholeFileWriter::~WholeFileWriter() {
    if (fd_ >= 0) {
        ::close(fd_);
        ::unlink(temporary_.c_str());
    }
}

bool WholeFileWriter::Write(std::string_view bytes) {
    if (!failed_ && !WriteAll(fd_, bytes)) Fail(errno);
    return !failed_;
}

bool WholeFileWriter::WriteWith(const std::function<bool(int fd)>& write) {
    if (failed_) return false;
    // A library writing into fd leaves errno as its failing call set it, or untouched.
    errno = 0;
    if (!write(fd_)) Fail(errno);
    return !failed_;
}

WriteResult WholeFileWriter::Commit() {
    if (fd_ < 0) return WriteResult::Failed(error_);
    FileDescriptor fd(fd_);
    fd_ = -1;
    if (!failed_ && ::fsync(fd.get()) != 0) Fail(errno);
    if (!fd.Close()) Fail(errno);
    if (!failed_ && ::rename(temporary_.c_str(), file_.c_str()) != 0) Fail(errno);
    if (failed_) {
        ::unlink(temporary_.c_str());
        return WriteResult::Failed(error_);
    }
    SyncFolder(file_);
    return WriteResult::Written();
}

WriteResult WholeFileWriter::Abandon() {
    Fail(0);
    return Commit();
}

WriteResult ReplaceWholeFile(const std::filesystem::path& file, std::string_view bytes) {
    WholeFileWriter writer(file);
    (void)writer.Write(bytes);  // a failed piece fails the commit, which says why
    return writer.Commit();
}

std::optional<FileContent> CaptureFile(const std::filesystem::path& file, std::size_t limit) {
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) return FileContent{};
    std::optional<std::string> bytes = ReadWholeFile(file, limit);
    if (!bytes) return std::nullopt;
    return FileContent{true, std::move(*bytes)};
}

WriteResult RestoreFile(const std::filesystem::path& file, const FileContent& content) {
    // A file that is as it was needs no write (which a full disk could refuse).
    const std::optional<FileContent> now = CaptureFile(file, content.bytes.size());
    if (now && now->present == content.present && now->bytes == content.bytes) {
        return WriteResult::Written();
    }
    if (content.present) return ReplaceWholeFile(file, content.bytes);
    std::error_code ec;
    std::filesystem::remove(file, ec);
    if (ec) return WriteResult::Failed(ec.value());
    SyncFolder(file);
    return WriteResult::Written();
}

bool IsReplacementTemporaryName(std::string_view fileName) {
    constexpr std::string_view kMark = ".tmp-";
    if (!fileName.starts_with('.')) return false;
    const std::size_t mark = fileName.rfind(kMark);
    if (mark == std::string_view::npos || mark < 2) return false;  // the target has a name
    const std::string_view numbers = fileName.substr(mark + kMark.size());
    const std::size_t dash = numbers.find('-');
    return dash != std::string_view::npos && IsAsciiDigits(numbers.substr(0, dash)) &&
           IsAsciiDigits(numbers.substr(dash + 1));
}

}  // namespace quarnel
