// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/ExamDatabase.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <fstream>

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

bool ExamDatabase::Open(const std::filesystem::path& path) {
    Close();
    // Checked before SQLite sees the file: another program's file is never opened for writing,
    // so not a byte of it changes.
    if (!LooksLikeSqliteFile(path)) return false;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) !=
        SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    // Reading the schema proves the whole header sound before anything writes.
    sqlite3_stmt* check = nullptr;
    const bool sound =
        sqlite3_prepare_v2(db, "PRAGMA schema_version", -1, &check, nullptr) == SQLITE_OK &&
        sqlite3_step(check) == SQLITE_ROW;
    sqlite3_finalize(check);
    if (!sound) {
        sqlite3_close(db);
        return false;
    }
    sqlite3_busy_timeout(db, 2000);
    db_ = db;
    return true;
}

void ExamDatabase::Close() {
    sqlite3_close(db_);
    db_ = nullptr;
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
      begun_(database.Exec(kind == Kind::Write ? "BEGIN IMMEDIATE" : "BEGIN")) {}

ExamDatabase::Transaction::~Transaction() {
    // A failed statement may have ended the transaction already (SQLite rolls some back itself).
    if (begun_ && !committed_ && database_.InTransaction()) (void)database_.Exec("ROLLBACK");
}

bool ExamDatabase::Transaction::Commit() {
    committed_ = begun_ && database_.Exec("COMMIT");
    return committed_;
}

}  // namespace quarnel
