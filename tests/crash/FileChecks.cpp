// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileChecks.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "base/WholeFile.h"

namespace quarnel::crash {

void ExpectWholeLines(const std::filesystem::path& file) {
    const std::optional<std::string> bytes = ReadWholeFile(file);
    ASSERT_TRUE(bytes) << file;
    ASSERT_TRUE(bytes->empty() || bytes->ends_with("\r\n")) << file;
    for (std::size_t at = 0; at < bytes->size();) {
        const std::size_t end = bytes->find("\r\n", at);
        const std::string_view line(bytes->data() + at, end - at);
        EXPECT_TRUE((line.starts_with('[') && line.ends_with(']')) ||
                    line.find('=') != std::string_view::npos)
            << file << ": " << line;
        at = end + 2;
    }
}

std::string SqlValue(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    std::string value;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    }
    sqlite3_finalize(statement);
    return value;
}

bool DatabaseIsWhole(const std::filesystem::path& database) {
    sqlite3* db = nullptr;
    const bool whole =
        sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
        SqlValue(db, "PRAGMA integrity_check") == "ok";
    sqlite3_close(db);
    return whole;
}

}  // namespace quarnel::crash
