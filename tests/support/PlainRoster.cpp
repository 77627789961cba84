// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/PlainRoster.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

namespace quarnel::test {
namespace {

void Run(sqlite3* db, const std::string& sql) {
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
        << sql << ": " << (error ? error : "");
    sqlite3_free(error);
}

}  // namespace

void RewriteAsPlainRoster(const std::filesystem::path& database) {
    const std::filesystem::path plain = database.string() + ".plain";
    std::filesystem::remove(plain);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(plain.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* attach = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "ATTACH ?1 AS old", -1, &attach, nullptr), SQLITE_OK);
    sqlite3_bind_text(attach, 1, database.c_str(), -1, SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(attach), SQLITE_DONE);
    sqlite3_finalize(attach);
    sqlite3_stmt* schema = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT sql FROM old.sqlite_master WHERE name='基本情况'", -1,
                                 &schema, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(schema), SQLITE_ROW);
    const std::string create = reinterpret_cast<const char*>(sqlite3_column_text(schema, 0));
    sqlite3_finalize(schema);
    Run(db, "BEGIN");
    Run(db, create);
    Run(db, "INSERT INTO main.基本情况 SELECT * FROM old.基本情况 ORDER BY rowid");
    Run(db, "COMMIT");
    Run(db, "DETACH old");
    EXPECT_EQ(sqlite3_close(db), SQLITE_OK);
    std::filesystem::rename(plain, database);
}

}  // namespace quarnel::test
