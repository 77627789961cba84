// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A prepared SQLite statement for the store's own small tables: bound by position from 1,
// stepped row by row, finalized at the end of its scope. Only the program's own SQL texts are
// prepared; every value is bound.
#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace quarnel {

class SqlStatement {
  public:
    SqlStatement(sqlite3* db, const std::string& sql) {
        if (db) sqlite3_prepare_v2(db, sql.c_str(), -1, &statement_, nullptr);
    }
    ~SqlStatement() { sqlite3_finalize(statement_); }
    SqlStatement(const SqlStatement&) = delete;
    SqlStatement& operator=(const SqlStatement&) = delete;

    bool Ok() const { return statement_ != nullptr; }
    SqlStatement& Bind(int index, std::int64_t value) {
        if (statement_) sqlite3_bind_int64(statement_, index, value);
        return *this;
    }
    SqlStatement& Bind(int index, std::string_view text) {
        if (statement_) {
            sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()),
                              SQLITE_TRANSIENT);
        }
        return *this;
    }
    SqlStatement& BindNull(int index) {
        if (statement_) sqlite3_bind_null(statement_, index);
        return *this;
    }
    // Runs a statement that returns no rows, ready to be bound again.
    bool Run() {
        if (!statement_) return false;
        const int result = sqlite3_step(statement_);
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
        return result == SQLITE_DONE;
    }
    // The next row; false at the end (or on an error, which Failed tells).
    bool Next() {
        if (!statement_) return false;
        const int result = sqlite3_step(statement_);
        failed_ = result != SQLITE_ROW && result != SQLITE_DONE;
        return result == SQLITE_ROW;
    }
    bool Failed() const { return failed_ || !statement_; }
    std::int64_t Int(int column) const { return sqlite3_column_int64(statement_, column); }
    bool IsNull(int column) const { return sqlite3_column_type(statement_, column) == SQLITE_NULL; }
    std::string Text(int column) const {
        const auto* text = sqlite3_column_text(statement_, column);
        return text
                   ? std::string(reinterpret_cast<const char*>(text),
                                 static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)))
                   : std::string();
    }

  private:
    sqlite3_stmt* statement_ = nullptr;
    bool failed_ = false;
};

}  // namespace quarnel
