// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/CommittedState.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <system_error>

#include "base/WholeFile.h"

namespace quarnel {
namespace {

// SQLite's unix locks are byte ranges of the database file past the first gigabyte: a shared
// lock is a read lock on these bytes, which the writer that rolls a journal back must have free.
constexpr off_t kSharedFirst = 0x40000000 + 2;
constexpr off_t kSharedSize = 510;

std::filesystem::path JournalOf(const std::filesystem::path& database) {
    return database.string() + "-journal";
}

// The file and its journal as they stand together: read under a shared lock of the file, so that
// no writer rolls the journal back half way through the copy.
struct FileAndJournal {
    std::string file;
    std::string journal;
};
std::optional<FileAndJournal> ReadUnderSharedLock(const std::filesystem::path& database) {
    const int fd = ::open(database.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct flock lock {};
    lock.l_type = F_RDLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = kSharedFirst;
    lock.l_len = kSharedSize;
    std::optional<FileAndJournal> read;
    if (::fcntl(fd, F_SETLKW, &lock) == 0) {
        std::optional<std::string> file = ReadWholeFile(database);
        std::optional<std::string> journal = ReadWholeFile(JournalOf(database));
        if (file && journal) read = FileAndJournal{std::move(*file), std::move(*journal)};
    }
    // Closing the descriptor releases the lock.
    ::close(fd);
    return read;
}

// A folder of the process's own, removed with everything in it at the end of its scope.
class PrivateFolder {
  public:
    PrivateFolder() {
        std::error_code ec;
        std::string pattern =
            (std::filesystem::temp_directory_path(ec) / "quarnel-read-XXXXXX").string();
        if (!ec && ::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~PrivateFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// The bytes of the database at path once SQLite has rolled back the journal beside it.
std::optional<std::string> RolledBack(const std::filesystem::path& path) {
    sqlite3* db = nullptr;
    std::optional<std::string> bytes;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) ==
            SQLITE_OK &&
        sqlite3_exec(db, "SELECT COUNT(*) FROM sqlite_master", nullptr, nullptr, nullptr) ==
            SQLITE_OK) {
        sqlite3_int64 size = 0;
        if (unsigned char* data = sqlite3_serialize(db, "main", &size, 0)) {
            bytes.emplace(reinterpret_cast<const char*>(data), static_cast<std::size_t>(size));
            sqlite3_free(data);
        }
    }
    sqlite3_close(db);
    return bytes;
}

}  // namespace

sqlite3* OpenCommittedState(const std::filesystem::path& database) {
    const std::optional<FileAndJournal> read = ReadUnderSharedLock(database);
    if (!read) return nullptr;
    std::optional<std::string> committed;
    {
        const PrivateFolder folder;
        if (folder.Path().empty()) return nullptr;
        const std::filesystem::path copy = folder.Path() / database.filename();
        if (!ReplaceWholeFile(copy, read->file) ||
            (!read->journal.empty() && !ReplaceWholeFile(JournalOf(copy), read->journal))) {
            return nullptr;
        }
        committed = RolledBack(copy);
    }
    if (!committed) return nullptr;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) !=
        SQLITE_OK) {
        sqlite3_close(db);
        return nullptr;
    }
    const auto size = static_cast<sqlite3_int64>(committed->size());
    auto* data = static_cast<unsigned char*>(sqlite3_malloc64(committed->size() + 1));
    if (data != nullptr) committed->copy(reinterpret_cast<char*>(data), committed->size());
    // SQLite owns the bytes from here, freeing them on failure too.
    if (data == nullptr || sqlite3_deserialize(db, "main", data, size, size,
                                               SQLITE_DESERIALIZE_FREEONCLOSE |
                                                   SQLITE_DESERIALIZE_READONLY) != SQLITE_OK) {
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

}  // namespace quarnel
