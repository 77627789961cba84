// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/ExamDatabase.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <fstream>

#include "store/CommittedState.h"
#include "store/SqlStatement.h"

namespace quarnel {

bool ExamDatabase::LooksLikeSqliteFile(const std::filesystem::path& path) {
    static constexpr char kMagic[] = "SQLite format 3";  // 16 bytes with the final NUL
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) return false;
    if (size == 0) return true;
    char header[sizeof kMagic] = {};
    std::ifstream in(path, std::ios::binary);
    return in.read(header, sizeof header) && std::memcmp(header, kMagic, sizeof kMagic) == 0;
}

bool ExamDatabase::CreateEmptyFile(const std::filesystem::path& path) {
    // O_EXCL leaves any existing file alone.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    return ::close(fd) == 0;
}

namespace {

// A reader waits this long for a commit under way, a writer's commit for the readers to finish.
constexpr int kBusyTimeoutMs = 5000;

// Reads the schema, which proves the whole header sound; inside a transaction it takes the
// file's shared lock for the rest of it. SQLite's extended result code.
int ReadSchema(sqlite3* db) {
    sqlite3_stmt* check = nullptr;
    const bool read = sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM sqlite_master", -1, &check,
                                         nullptr) == SQLITE_OK &&
                      sqlite3_step(check) == SQLITE_ROW;
    const int rc = read ? SQLITE_OK : sqlite3_extended_errcode(db);
    sqlite3_finalize(check);
    return rc;
}

// A reader's read transaction, begun with the schema read; the connection is closed when it
// cannot be begun. The extended result code.
int BeginReading(sqlite3*& db) {
    const int rc = sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK
                       ? ReadSchema(db)
                       : sqlite3_extended_errcode(db);
    if (rc != SQLITE_OK) {
        sqlite3_close(db);
        db = nullptr;
    }
    return rc;
}

}  // namespace

bool ExamDatabase::Open(const std::filesystem::path& path, Access access) {
    Close();
    // Checked before SQLite sees the file: another program's file is never opened for writing,
    // so not a byte of it changes.
    if (!LooksLikeSqliteFile(path)) return false;
    sqlite3* db = nullptr;
    const int flags = access == Access::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    if (sqlite3_open_v2(path.c_str(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    // Set before the first read: a commit under way is waited for, never taken for damage.
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    if (access == Access::ReadWrite) {
        if (ReadSchema(db) != SQLITE_OK) {
            sqlite3_close(db);
            return false;
        }
        db_ = db;
        return true;
    }
    // A read-only connection cannot roll a killed writer's journal back, and must not: it reads
    // the state before that write from a copy instead.
    if (BeginReading(db) == SQLITE_READONLY_ROLLBACK) {
        db = OpenCommittedState(path);
        if (db == nullptr || BeginReading(db) != SQLITE_OK) return false;
        readsCutOffWrite_ = true;
    }
    db_ = db;
    return db_ != nullptr;
}

void ExamDatabase::Close() {
    sqlite3_close(db_);
    db_ = nullptr;
    readsCutOffWrite_ = false;
}

bool ExamDatabase::Exec(const char* sql) const {
    return db_ != nullptr && sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::optional<bool> ExamDatabase::HasTable(std::string_view name) const {
    SqlStatement query(db_, "SELECT 1 FROM sqlite_master WHERE type='table' AND name=?");
    query.Bind(1, name);
    const bool found = query.Next();
    if (query.Failed()) return std::nullopt;
    return found;
}

ExamDatabase::Transaction::Transaction(const ExamDatabase& database, Kind kind)
    : database_(database),
      joined_(kind == Kind::Read && database.InTransaction()),
      begun_(joined_ || database.Exec(kind == Kind::Write ? "BEGIN IMMEDIATE" : "BEGIN")) {}

ExamDatabase::Transaction::~Transaction() {
    // A failed statement may have ended the transaction already (SQLite rolls some back itself).
    if (begun_ && !joined_ && !committed_ && database_.InTransaction()) {
        (void)database_.Exec("ROLLBACK");
    }
}

bool ExamDatabase::Transaction::Commit() {
    committed_ = begun_ && (joined_ || database_.Exec("COMMIT"));
    return committed_;
}

}  // namespace quarnel
