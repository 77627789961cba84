// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Another program (or an earlier version) changing an exam's database behind this one's back,
// through a connection of its own.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

namespace quarnel::test {

inline void RunAsAnotherProgram(const std::filesystem::path& database, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(database.c_str(), &db), SQLITE_OK) << database;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sql << ": " << sqlite3_errmsg(db);
    sqlite3_close(db);
}

}  // namespace quarnel::test
