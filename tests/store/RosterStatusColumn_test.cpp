// SPDX-License-Identifier: GPL-3.0-or-later
// The status field: a column that tables made by the first release lack. Such a table reads an
// empty status, the first write of one adds the column inside its transaction, and the table
// stays readable and writable by the first release's own statements.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "store/RosterStore.h"
#include "support/TempFolder.h"

namespace quarnel {
namespace {

using test::TempFolder;
using Texts = std::vector<std::string>;

constexpr const char* kStatus = RosterStore::kStatusField;

// A table as the first release makes it, with three students of class 一(1)班.
std::filesystem::path MakeFirstReleaseRoster(const TempFolder& folder) {
    const auto path = folder / "mingce.mdb";
    RosterStore store;
    EXPECT_TRUE(ExamDatabase::CreateEmptyFile(path));
    EXPECT_TRUE(store.Connect(path));
    EXPECT_TRUE(store.Execute(RosterStore::kCreateTableStatement));
    store.OpenTable(RosterStore::kTable);
    for (const char* name : {"甲", "乙", "丙"}) {
        EXPECT_TRUE(store.AddRecord());
        store.WriteInt(RecordField::Grade, 1);
        store.WriteInt(RecordField::ClassNumber, 1);
        store.WriteText(RecordField::Name, name);
    }
    EXPECT_TRUE(store.Update());
    return path;
}

std::vector<std::string> ColumnNames(const std::filesystem::path& path) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA table_info(基本情况)", -1, &statement, nullptr);
    std::vector<std::string> names;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 1)));
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return names;
}

// Runs one statement of the first release on its own connection; true when it worked.
bool RunFirstReleaseStatement(const std::filesystem::path& path, const char* sql) {
    sqlite3* db = nullptr;
    const bool ran =
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
        sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ran;
}

Texts Statuses(RosterStore& store) {
    Texts statuses;
    store.OpenTable(RosterStore::kTable);
    EXPECT_TRUE(store.MoveFirst());
    for (int i = 0; i < store.RecordCount(); ++i) {
        statuses.push_back(store.ReadText(RecordField::Status));
        EXPECT_TRUE(store.MoveNext());
    }
    return statuses;
}

Texts StoredStatuses(const std::filesystem::path& path) {
    RosterStore store;
    if (!store.Connect(path)) return {"not connected"};
    return Statuses(store);
}

const RosterFilter kClass{1, 1, std::nullopt, false};

TEST(RosterStatusColumn, AFirstReleaseTableReadsEmptyStatusesAndKeepsItsColumns) {
    TempFolder folder;
    const auto path = MakeFirstReleaseRoster(folder);
    RosterStore store;
    ASSERT_TRUE(store.Connect(path));
    EXPECT_EQ(Statuses(store), (Texts{"", "", ""}));
    const RecordField fields[] = {RecordField::Name, RecordField::Status};
    const auto groups = store.ReadWhere(std::span(&kClass, 1), fields);
    ASSERT_EQ(groups.front().size(), 3u);
    EXPECT_EQ(groups.front()[1], (Texts{"乙", ""}));
    // Reading, and writing other fields, adds no column.
    store.OpenWhere(RosterStore::kTable, kClass);
    store.WriteText(RecordField::Room, "第1考场");
    EXPECT_TRUE(store.Update());
    EXPECT_EQ(ColumnNames(path).size(), 7u);
}

TEST(RosterStatusColumn, TheFirstStatusWriteAddsTheColumnForEveryReader) {
    TempFolder folder;
    const auto path = MakeFirstReleaseRoster(folder);
    RosterStore store;
    ASSERT_TRUE(store.Connect(path));
    store.OpenWhere(RosterStore::kTable, kClass);  // prepared while the column is missing
    EXPECT_TRUE(store.Skip(1));
    store.WriteText(RecordField::Status, "退出");
    EXPECT_TRUE(store.Update());
    EXPECT_EQ(ColumnNames(path).back(), kStatus);
    EXPECT_EQ(Statuses(store), (Texts{"", "退出", ""}));
    EXPECT_EQ(StoredStatuses(path), (Texts{"", "退出", ""}));
    const RecordField fields[] = {RecordField::Status};
    EXPECT_EQ(store.ReadWhere(std::span(&kClass, 1), fields).front()[1], Texts{"退出"});

    // The first release still reads and appends with its own statements.
    EXPECT_TRUE(RunFirstReleaseStatement(
        path, "INSERT INTO 基本情况(年级,班号,姓名,座号,考号) VALUES(1,1,'丁','','')"));
    EXPECT_TRUE(RunFirstReleaseStatement(
        path, "SELECT 序号,姓名,年级,班号,座号,考号,考场 FROM 基本情况 WHERE 年级=1 AND 班号=1"));
    EXPECT_EQ(StoredStatuses(path), (Texts{"", "退出", "", ""}));
}

TEST(RosterStatusColumn, ARolledBackBatchTakesTheAddedColumnBackWithIt) {
    TempFolder folder;
    const auto path = MakeFirstReleaseRoster(folder);
    RosterStore store;
    ASSERT_TRUE(store.Connect(path));
    store.OpenWhere(RosterStore::kTable, kClass);
    ASSERT_TRUE(store.BeginBatch());
    store.WriteText(RecordField::Status, "退出");
    EXPECT_TRUE(store.MoveNext());
    store.RollbackBatch();
    EXPECT_EQ(ColumnNames(path).size(), 7u);
    EXPECT_EQ(Statuses(store), (Texts{"", "", ""}));

    // Written again after the rollback, the column comes back and the write holds.
    store.OpenWhere(RosterStore::kTable, kClass);
    ASSERT_TRUE(store.BeginBatch());
    EXPECT_TRUE(store.AddRecord());
    store.WriteInt(RecordField::Grade, 1);
    store.WriteInt(RecordField::ClassNumber, 1);
    store.WriteText(RecordField::Status, "退出");
    EXPECT_TRUE(store.CommitBatch());
    EXPECT_EQ(StoredStatuses(path), (Texts{"", "", "", "退出"}));
}

}  // namespace
}  // namespace quarnel
