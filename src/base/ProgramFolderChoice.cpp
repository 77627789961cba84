// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/ProgramFolderChoice.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>
#include <vector>

namespace quarnel {
namespace {

namespace fs = std::filesystem;

#ifdef QUARNEL_SYSTEM_INSTALL
constexpr bool kExecutableFolderMayHoldExams = false;
#else
constexpr bool kExecutableFolderMayHoldExams = true;
#endif

fs::path HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home && *home) return home;
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir && *found->pw_dir) {
        return found->pw_dir;
    }
    return {};
}

// Whether a file can be made in folder, tested without leaving one behind however the program
// ends: an unnamed file (O_TMPFILE) vanishes with its descriptor. A file system without unnamed
// files is asked for the permission instead (which also says no for a read-only mount or an
// immutable folder).
bool CanMakeFileIn(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::close(fd);
        return true;
    }
    if (errno != EOPNOTSUPP && errno != EISDIR) return false;
    return ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

bool SameFolder(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    const fs::path first = fs::weakly_canonical(a, ec);
    if (ec) return false;
    const fs::path second = fs::weakly_canonical(b, ec);
    return !ec && first == second;
}

std::string Shown(const fs::path& folder) { return folder.string(); }

}  // namespace

ProgramPlace ThisProgramPlace() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return {ec ? fs::path() : self.parent_path(), HomeFolder(), kExecutableFolderMayHoldExams};
}

fs::path DefaultProgramFolder(const ProgramPlace& place) {
    if (place.executableFolderMayHoldExams && !place.executableFolder.empty() &&
        CheckFolder(place.executableFolder) == FolderState::Usable) {
        return place.executableFolder;
    }
    if (place.homeFolder.empty()) return {};
    return place.homeFolder / kHomeProgramFolderName;
}

FolderState CheckFolder(const fs::path& folder) {
    std::error_code ec;
    const fs::file_status status = fs::status(folder, ec);
    if (status.type() == fs::file_type::not_found) return FolderState::Missing;
    if (ec) return FolderState::NotWritable;  // e.g. a folder on the way that may not be entered
    if (status.type() != fs::file_type::directory) return FolderState::NotAFolder;
    return CanMakeFileIn(folder) ? FolderState::Usable : FolderState::NotWritable;
}

OpenedProgramFolder OpenProgramFolder(const ProgramPlace& place,
                                      const std::optional<fs::path>& named,
                                      const std::function<bool(const fs::path&)>& confirmMaking,
                                      bool forReadingOnly) {
    OpenedProgramFolder opened;
    const fs::path byDefault = DefaultProgramFolder(place);
    if (named) {
        opened.folder = *named;
        opened.isDefault = SameFolder(*named, byDefault);
    } else if (byDefault.empty()) {
        opened.refusal = "找不到用户的主文件夹,请用 --folder 指定程序文件夹.";
        return opened;
    } else {
        opened.folder = byDefault;
    }
    opened.state = CheckFolder(opened.folder);
    FolderState now = opened.state;
    if (now == FolderState::Missing) {
        if (named && !confirmMaking) {
            opened.refusal = "找不到程序文件夹 " + Shown(opened.folder) + ".";
            return opened;
        }
        if (named && !confirmMaking(opened.folder)) {
            opened.declined = true;
            return opened;
        }
        std::error_code ec;
        fs::create_directories(opened.folder, ec);
        if (ec) {
            opened.refusal = "无法创建程序文件夹 " + Shown(opened.folder) + ".";
            return opened;
        }
        now = CheckFolder(opened.folder);
    }
    if (now == FolderState::NotAFolder) {
        opened.refusal = Shown(opened.folder) + " 不是文件夹,不能用作程序文件夹.";
    } else if (now == FolderState::NotWritable && !forReadingOnly) {
        opened.refusal = "程序文件夹 " + Shown(opened.folder) +
                         " 不能写入,考试的设置和名册无法保存;请用 --folder 指定可以写入的文件夹.";
    }
    return opened;
}

std::string MakeFolderQuestion(const fs::path& folder) {
    return "程序文件夹 " + Shown(folder) + " 不存在,要创建它吗?";
}

}  // namespace quarnel
