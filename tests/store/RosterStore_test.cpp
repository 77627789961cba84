// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/RosterStore.h"

#include "base/WholeFile.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <span>
#include <string>
#include <vector>

#include "support/FullDisk.h"
#include "support/TempFolder.h"

namespace quarnel {
namespace {

using test::ReadFileBytes;
using test::TempFolder;
using test::WriteFileBytes;

struct Record {
    std::int64_t grade;
    std::int64_t classNumber;
    std::string name;
};

// A fresh database with the roster table and the given records, in this order.
std::filesystem::path MakeRoster(const TempFolder& folder, const std::vector<Record>& records) {
    const auto path = folder / "mingce.mdb";
    RosterStore store;
    EXPECT_TRUE(store.CreateDatabase(path));
    EXPECT_TRUE(store.Connect(path));
    store.OpenTable(RosterStore::kTable);
    for (const Record& r : records) {
        EXPECT_TRUE(store.AddRecord());
        store.WriteInt(RecordField::Grade, r.grade);
        store.WriteInt(RecordField::ClassNumber, r.classNumber);
        store.WriteText(RecordField::Name, r.name);
    }
    EXPECT_TRUE(store.Update());
    return path;
}

// One field of every record of the open set, in order.
std::vector<std::string> Column(RosterStore& store, RecordField field) {
    std::vector<std::string> values;
    EXPECT_TRUE(store.MoveFirst());
    for (int i = 0; i < store.RecordCount(); ++i) {
        values.push_back(store.ReadText(field));
        EXPECT_TRUE(store.MoveNext());
    }
    return values;
}

// The field of every record, read through a connection of its own.
std::vector<std::string> StoredColumn(const std::filesystem::path& path, RecordField field) {
    RosterStore store;
    if (!store.Connect(path)) return {"not connected"};
    store.OpenTable(RosterStore::kTable);
    return Column(store, field);
}

using Texts = std::vector<std::string>;

const std::vector<Record> kSchool = {
    {1, 1, "甲"}, {1, 2, "乙"}, {1, 1, "丙"}, {2, 1, "丁"}, {1, 1, "戊"},
};

TEST(RosterStore, KeepsRecordsInInsertionOrder) {
    TempFolder folder;
    const auto path = MakeRoster(folder, kSchool);
    RosterStore store;
    ASSERT_TRUE(store.Connect(path));
    store.OpenTable("基本情况");
    EXPECT_EQ(store.RecordCount(), 5);
    EXPECT_EQ(Column(store, RecordField::Name), (Texts{"甲", "乙", "丙", "丁", "戊"}));
    EXPECT_EQ(Column(store, RecordField::Grade), (Texts{"1", "1", "1", "2", "1"}));
    EXPECT_EQ(Column(store, RecordField::Serial), (Texts{"", "", "", "", ""}));
    EXPECT_TRUE(store.MoveFirst());
    EXPECT_EQ(store.ReadText(RecordField::ClassNumber), "1");
}

TEST(RosterStore, ValuesLongerThanTheirFieldAreStoredWhole) {
    TempFolder folder;
    const std::string longName = "欧阳" + std::string(40, 'x');
    const auto path = MakeRoster(folder, {{1, 1, longName}});
    EXPECT_EQ(StoredColumn(path, RecordField::Name), Texts{longName});
}

TEST(RosterStore, PlacesAClassRangeInARoom) {
    TempFolder folder;
    const auto path = MakeRoster(folder, kSchool);
    RosterStore store;
    ASSERT_TRUE(store.Connect(path));
    store.OpenWhere(RosterStore::kTable, RosterFilter{1, 1, std::nullopt, false});
    ASSERT_EQ(store.RecordCount(), 3);
    EXPECT_TRUE(store.Skip(1));
    for (int i = 0; i < 2; ++i) {
        store.WriteText(RecordField::Room, "第2考场");
        EXPECT_TRUE(store.MoveNext());
    }
    EXPECT_TRUE(store.Update());
    EXPECT_EQ(StoredColumn(path, RecordField::Room), (Texts{"", "", "第2考场", "", "第2考场"}));

    store.OpenWhere(RosterStore::kTable, RosterFilter{1, 1, "第2考场", false});
    EXPECT_EQ(Column(store, RecordField::Name), (Texts{"丙", "戊"}));
    store.OpenWhere(RosterStore::kTable, RosterFilter{1, 1, std::nullopt, true});
    EXPECT_EQ(store.RecordCount(), 0);
    store.OpenWhere(RosterStore::kTable, RosterFilter{3, 1, std::nullopt, false});
    EXPECT_EQ(store.RecordCount(), 0);
    EXPECT_EQ(store.ReadText(RecordField::Name), "");
}

TEST(RosterStore, ReadWhereGivesWhatOpenWhereGivesPerFilter) {
    TempFolder folder;
    const auto path = MakeRoster(folder, kSchool);
    RosterStore store;
    ASSERT_TRUE(store.Connect(path));
    store.OpenTable(RosterStore::kTable);
    const Texts rooms = {"第2考场", "第2考场", "", "第1考场", "第2考场"};
    for (const std::string& room : rooms) {
        store.WriteText(RecordField::Room, room);
        EXPECT_TRUE(store.MoveNext());
    }
    EXPECT_TRUE(store.AddRecord());  // a grade that is no number matches no class
    store.WriteText(RecordField::Grade, "x");
    store.WriteInt(RecordField::ClassNumber, 1);
    store.WriteText(RecordField::Name, "己");
    store.WriteText(RecordField::Room, "第2考场");
    EXPECT_TRUE(store.AddRecord());  // a room written as a number is stored as its text
    store.WriteInt(RecordField::Grade, 1);
    store.WriteInt(RecordField::ClassNumber, 1);
    store.WriteText(RecordField::Name, "庚");
    store.WriteInt(RecordField::Room, 2);
    ASSERT_TRUE(store.Update());

    const std::vector<RosterFilter> filters = {
        {1, 1, "第2考场", false},   {1, 2, std::nullopt, false}, {1, 1, "第2考场", false},
        {9, 9, std::nullopt, true}, {1, 1, std::nullopt, false}, {2, 1, "第2考场", false},
        {1, 1, "2", false},         {1, 1, "", false},
    };
    const RecordField fields[] = {RecordField::Name, RecordField::Room, RecordField::Seat};
    const auto groups = store.ReadWhere(filters, fields);
    ASSERT_EQ(groups.size(), filters.size());
    for (std::size_t i = 0; i < filters.size(); ++i) {
        store.OpenWhere(RosterStore::kTable, filters[i]);
        std::vector<RosterStore::RecordTexts> opened;
        for (int k = 0; k < store.RecordCount(); ++k) {
            opened.push_back({store.ReadText(fields[0]), store.ReadText(fields[1]), ""});
            EXPECT_TRUE(store.MoveNext());
        }
        EXPECT_EQ(groups[i], opened) << i;
    }
    EXPECT_EQ(groups[0], (std::vector<RosterStore::RecordTexts>{{"甲", "第2考场", ""},
                                                                {"戊", "第2考场", ""}}));
    EXPECT_EQ(groups[4].size(), 4u);
    EXPECT_TRUE(groups[5].empty());
    EXPECT_EQ(groups[6], (std::vector<RosterStore::RecordTexts>{{"庚", "2", ""}}));
    EXPECT_EQ(groups[7].size(), 1u);

    // The open set and its current record stay as they were.
    store.OpenWhere(RosterStore::kTable, filters[1]);
    store.ReadWhere(filters, fields);
    EXPECT_EQ(store.RecordCount(), 1);
    EXPECT_EQ(store.ReadText(RecordField::Name), "乙");
}

TEST(RosterStore, RoomTextIsBoundNotPasted) {
    TempFolder folder;
    const auto path = MakeRoster(folder, kSchool);
    RosterStore store;
    ASSERT_TRUE(store.Connect(path));
    store.OpenWhere(RosterStore::kTable, RosterFilter{1, 1, "x' OR '1'='1", false});
    EXPECT_EQ(store.RecordCount(), 0);
    store.OpenTable("基本情况; DROP TABLE 基本情况");
    EXPECT_EQ(store.RecordCount(), 0);
    store.OpenTable(RosterStore::kTable);
    EXPECT_TRUE(store.Update());
    EXPECT_EQ(StoredColumn(path, RecordField::Name).size(), 5u);
    EXPECT_EQ(StoredColumn(path, RecordField::Name)[0], "甲");
    EXPECT_FALSE(store.Execute("SELECT 1; DROP TABLE 基本情况"));
    EXPECT_EQ(StoredColumn(path, RecordField::Name).size(), 5u);
}

TEST(RosterStore, PendingWritesAreSavedByUpdateAddAndMoves) {
    TempFolder folder;
    const auto path = MakeRoster(folder, {{1, 1, "甲"}, {1, 1, "乙"}});
    RosterStore store;
    ASSERT_TRUE(store.Connect(path));
    store.OpenTable(RosterStore::kTable);
    store.WriteText(RecordField::Seat, "7");
    EXPECT_EQ(store.ReadText(RecordField::Seat), "7");  // a pending write reads back at once
    EXPECT_TRUE(store.MoveNext());
    store.WriteInt(RecordField::Seat, 8);
    EXPECT_TRUE(store.AddRecord());
    EXPECT_EQ(store.RecordCount(), 3);
    EXPECT_EQ(store.ReadText(RecordField::Seat), "");
    store.WriteText(RecordField::Name, "丙");
    EXPECT_TRUE(store.Skip(0));
    EXPECT_TRUE(store.Update());
    EXPECT_EQ(StoredColumn(path, RecordField::Seat), (Texts{"7", "8", ""}));
    EXPECT_EQ(StoredColumn(path, RecordField::Name), (Texts{"甲", "乙", "丙"}));
}

TEST(RosterStore, ClosingSavesWhatWasWritten) {
    TempFolder folder;
    const auto path = MakeRoster(folder, {});
    {
        RosterStore store;
        ASSERT_TRUE(store.Connect(path));
        store.OpenTable(RosterStore::kTable);
        EXPECT_TRUE(store.AddRecord());
        store.WriteText(RecordField::Name, "甲");
        EXPECT_TRUE(store.AddRecord());
        store.WriteText(RecordField::Name, "乙");
    }
    EXPECT_EQ(StoredColumn(path, RecordField::Name), (Texts{"甲", "乙"}));
}

TEST(RosterStore, DeleteAllDeletesTheOpenSetOnly) {
    TempFolder folder;
    const auto path = MakeRoster(folder, kSchool);
    RosterStore store;
    ASSERT_TRUE(store.Connect(path));
    store.OpenWhere(RosterStore::kTable, RosterFilter{1, 1, std::nullopt, false});
    EXPECT_TRUE(store.DeleteAll());
    EXPECT_EQ(store.RecordCount(), 0);
    EXPECT_EQ(StoredColumn(path, RecordField::Name), (Texts{"乙", "丁"}));
    store.OpenTable(RosterStore::kTable);
    EXPECT_TRUE(store.DeleteAll());
    EXPECT_EQ(StoredColumn(path, RecordField::Name), Texts{});
}

TEST(RosterStore, BatchCommitsOrRollsBackAsOne) {
    TempFolder folder;
    const auto path = MakeRoster(folder, {{1, 1, "甲"}});
    RosterStore store;
    ASSERT_TRUE(store.Connect(path));
    store.OpenTable(RosterStore::kTable);

    ASSERT_TRUE(store.BeginBatch());
    EXPECT_FALSE(store.BeginBatch());
    EXPECT_TRUE(store.AddRecord());
    store.WriteText(RecordField::Name, "乙");
    EXPECT_TRUE(store.AddRecord());
    store.WriteText(RecordField::Name, "丙");
    store.RollbackBatch();
    EXPECT_EQ(store.RecordCount(), 1);
    EXPECT_EQ(Column(store, RecordField::Name), Texts{"甲"});
    EXPECT_EQ(StoredColumn(path, RecordField::Name), Texts{"甲"});

    ASSERT_TRUE(store.BeginBatch());
    EXPECT_TRUE(store.AddRecord());
    store.WriteText(RecordField::Name, "丁");
    EXPECT_TRUE(store.CommitBatch());
    EXPECT_FALSE(store.CommitBatch());
    EXPECT_EQ(StoredColumn(path, RecordField::Name), (Texts{"甲", "丁"}));
}

// Every stored value of the roster table with its SQLite type, row by row, through a connection
// of its own.
Texts StoredValues(const std::filesystem::path& path) {
    sqlite3* db = nullptr;
    Texts rows;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* query = nullptr;
        sqlite3_prepare_v2(db,
                           "SELECT rowid,quote(序号),quote(姓名),quote(年级),quote(班号),"
                           "quote(座号),quote(考号),quote(考场) FROM 基本情况 ORDER BY rowid",
                           -1, &query, nullptr);
        while (sqlite3_step(query) == SQLITE_ROW) {
            std::string row;
            for (int i = 0; i < sqlite3_column_count(query); ++i) {
                row += reinterpret_cast<const char*>(sqlite3_column_text(query, i));
                row += '|';
            }
            rows.push_back(row);
        }
        sqlite3_finalize(query);
    }
    sqlite3_close(db);
    return rows;
}

TEST(RosterStore, AppendedRecordsAreStoredAsAddedOnesOnlyInsideABatch) {
    // Enough records for several statements of many rows and a few single ones after them.
    std::vector<std::string> names, numbers;
    for (int i = 0; i < 131; ++i) {
        names.push_back("学生" + std::to_string(i));
        numbers.push_back(i % 5 == 1 ? "" : std::to_string(2024000 + i));
    }
    std::vector<NewStudentRecord> students;
    for (int i = 0; i < 131; ++i) {
        students.push_back({i % 9 + 1, i / 7 + 1, names[i], i % 3 == 0 ? "" : "7", numbers[i]});
    }
    TempFolder added, appended;
    const auto addedPath = MakeRoster(added, {});
    const auto appendedPath = MakeRoster(appended, {});
    {
        RosterStore store;
        ASSERT_TRUE(store.Connect(addedPath));
        store.OpenTable(RosterStore::kTable);
        ASSERT_TRUE(store.BeginBatch());
        for (const NewStudentRecord& s : students) {
            EXPECT_TRUE(store.AddRecord());
            store.WriteInt(RecordField::Grade, s.grade);
            store.WriteInt(RecordField::ClassNumber, s.classNumber);
            store.WriteText(RecordField::Name, s.name);
            store.WriteText(RecordField::Seat, s.seat);
            store.WriteText(RecordField::ExamNumber, s.examNumber);
        }
        ASSERT_TRUE(store.CommitBatch());
    }
    RosterStore store;
    ASSERT_TRUE(store.Connect(appendedPath));
    store.OpenTable(RosterStore::kTable);
    EXPECT_FALSE(store.AppendRecords(students));  // no batch

    ASSERT_TRUE(store.BeginBatch());
    ASSERT_TRUE(store.AppendRecords(students));
    store.RollbackBatch();
    EXPECT_EQ(StoredValues(appendedPath), Texts{});
    EXPECT_EQ(store.RecordCount(), 0);

    ASSERT_TRUE(store.BeginBatch());
    ASSERT_TRUE(store.AppendRecords(std::span(students).first(2)));
    ASSERT_TRUE(store.AppendRecords(std::span(students).subspan(2)));
    ASSERT_TRUE(store.CommitBatch());
    EXPECT_FALSE(store.AppendRecords(students));  // the batch has ended
    // Empty texts are stored as texts, numbers as integers: the same values, row ids included.
    EXPECT_EQ(StoredValues(appendedPath), StoredValues(addedPath));
    ASSERT_EQ(StoredValues(appendedPath).size(), students.size());
    // The open set holds what the batch appended.
    EXPECT_EQ(Column(store, RecordField::Name), names);
    EXPECT_EQ(Column(store, RecordField::ExamNumber), numbers);

    RosterStore unconnected;
    EXPECT_FALSE(unconnected.AppendRecords(students));
}

TEST(RosterStore, RollbackRestoresChangedAndDeletedRecords) {
    TempFolder folder;
    const auto path = MakeRoster(folder, kSchool);
    RosterStore store;
    ASSERT_TRUE(store.Connect(path));
    store.OpenWhere(RosterStore::kTable, RosterFilter{1, 1, std::nullopt, false});
    ASSERT_TRUE(store.BeginBatch());
    store.WriteText(RecordField::Room, "第1考场");
    EXPECT_TRUE(store.MoveNext());
    EXPECT_TRUE(store.DeleteAll());
    store.RollbackBatch();
    EXPECT_EQ(Column(store, RecordField::Name), (Texts{"甲", "丙", "戊"}));
    EXPECT_EQ(StoredColumn(path, RecordField::Room), (Texts{"", "", "", "", ""}));
}

TEST(RosterStore, ABatchLeftOpenIsRolledBackOnClose) {
    TempFolder folder;
    const auto path = MakeRoster(folder, {{1, 1, "甲"}});
    {
        RosterStore store;
        ASSERT_TRUE(store.Connect(path));
        store.OpenTable(RosterStore::kTable);
        ASSERT_TRUE(store.BeginBatch());
        EXPECT_TRUE(store.AddRecord());
        store.WriteText(RecordField::Name, "乙");
    }
    EXPECT_EQ(StoredColumn(path, RecordField::Name), Texts{"甲"});
}

// Whether another program, not waiting for locks, could change the roster now.
bool OtherProgramCanWrite(const std::filesystem::path& path) {
    sqlite3* db = nullptr;
    const bool written =
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
        sqlite3_exec(db, "UPDATE 基本情况 SET 座号=座号", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return written;
}

TEST(RosterStore, AReadScopeSharesOneReadAndEndsWithIt) {
    TempFolder folder;
    const auto path = MakeRoster(folder, kSchool);
    RosterStore store;
    ASSERT_TRUE(store.Connect(path));
    {
        const RosterStore::ReadScope reading(store);
        store.OpenWhere(RosterStore::kTable, RosterFilter{1, 1, std::nullopt, false});
        EXPECT_EQ(Column(store, RecordField::Name), (Texts{"甲", "丙", "戊"}));
        EXPECT_FALSE(OtherProgramCanWrite(path));
        store.OpenWhere(RosterStore::kTable, RosterFilter{1, 2, std::nullopt, false});
        store.WriteText(RecordField::Room, "第1考场");
        EXPECT_TRUE(store.Update());
        EXPECT_EQ(StoredColumn(path, RecordField::Room), (Texts{"", "第1考场", "", "", ""}));
        store.OpenWhere(RosterStore::kTable, RosterFilter{2, 1, std::nullopt, false});
        EXPECT_EQ(Column(store, RecordField::Name), Texts{"丁"});
    }
    EXPECT_TRUE(OtherProgramCanWrite(path));
    store.OpenTable(RosterStore::kTable);
    EXPECT_EQ(Column(store, RecordField::Room), (Texts{"", "第1考场", "", "", ""}));
}

TEST(RosterStore, LeavesOtherFilesUntouched) {
    TempFolder folder;
    std::string access(4096, '\0');
    access.replace(4, 15, "Standard Jet DB");
    std::string brokenSqlite = std::string("SQLite format 3\0", 16) + std::string(200, '\x5A');
    for (const std::string& bytes : {access, brokenSqlite, std::string("short")}) {
        const auto path = folder / "mingce.mdb";
        WriteFileBytes(path, bytes);
        RosterStore store;
        EXPECT_FALSE(store.CreateDatabase(path));
        EXPECT_FALSE(store.Connect(path));
        EXPECT_FALSE(store.IsConnected());
        store.OpenTable(RosterStore::kTable);
        EXPECT_FALSE(store.AddRecord());
        store.WriteText(RecordField::Name, "甲");
        EXPECT_FALSE(store.Update());
        EXPECT_EQ(ReadFileBytes(path), bytes);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                                std::filesystem::directory_iterator()),
                  1);
    }
    EXPECT_FALSE(RosterStore().Connect(folder / "absent.mdb"));
    EXPECT_FALSE(std::filesystem::exists(folder / "absent.mdb"));
}

TEST(RosterStore, EverythingIsSafeWhenNotConnected) {
    RosterStore store;
    EXPECT_FALSE(store.Execute(RosterStore::kCreateTableStatement));
    store.OpenTable(RosterStore::kTable);
    store.OpenWhere(RosterStore::kTable, RosterFilter{1, 1, std::nullopt, false});
    EXPECT_FALSE(store.AddRecord());
    store.WriteText(RecordField::Name, "甲");
    store.WriteInt(RecordField::Grade, 1);
    // Nothing is pending without a record: the moves have nothing to save.
    EXPECT_TRUE(store.MoveFirst());
    EXPECT_TRUE(store.MoveNext());
    EXPECT_TRUE(store.Skip(3));
    EXPECT_FALSE(store.DeleteAll());
    EXPECT_EQ(store.RecordCount(), 0);
    EXPECT_EQ(store.ReadText(RecordField::Name), "");
    const RosterFilter filters[] = {{1, 1, std::nullopt, false}};
    const RecordField fields[] = {RecordField::Name};
    EXPECT_EQ(store.ReadWhere(filters, fields),
              std::vector<std::vector<RosterStore::RecordTexts>>(1));
    EXPECT_FALSE(store.Update());
    EXPECT_FALSE(store.BeginBatch());
    EXPECT_FALSE(store.CommitBatch());
    store.RollbackBatch();
}

// The columns of the indexes on the roster table, through a connection of its own.
Texts IndexedColumns(const std::filesystem::path& path) {
    sqlite3* db = nullptr;
    Texts columns;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* query = nullptr;
        sqlite3_prepare_v2(db,
                           "SELECT group_concat(c.name) FROM sqlite_master m, "
                           "pragma_index_info(m.name) c WHERE m.type='index' AND "
                           "m.tbl_name='基本情况' GROUP BY m.name",
                           -1, &query, nullptr);
        while (sqlite3_step(query) == SQLITE_ROW) {
            columns.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(query, 0)));
        }
        sqlite3_finalize(query);
    }
    sqlite3_close(db);
    return columns;
}

TEST(RosterStore, ConnectingWritesNothingAndTheIndexIsAWriteOfItsOwn) {
    TempFolder folder;
    const auto older = folder / "older.mdb";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(older.c_str(), &db), SQLITE_OK);
    sqlite3_exec(db, RosterStore::kCreateTableStatement, nullptr, nullptr, nullptr);
    sqlite3_close(db);
    const std::optional<std::string> made = ReadWholeFile(older);
    RosterStore store;
    ASSERT_TRUE(store.Connect(older));
    EXPECT_EQ(store.CountRecords(), 0);
    EXPECT_EQ(ReadWholeFile(older), made);
    EXPECT_EQ(IndexedColumns(older), Texts{});
    ASSERT_TRUE(store.EnsureClassIndex());
    ASSERT_TRUE(store.EnsureClassIndex());
    EXPECT_EQ(IndexedColumns(older), Texts{"年级,班号"});
}

TEST(RosterStore, CountsLeaveTheOpenSetAsItIs) {
    TempFolder folder;
    RosterStore store;
    ASSERT_TRUE(store.Connect(MakeRoster(folder, kSchool)));
    store.OpenWhere(RosterStore::kTable, {1, 2});
    const int openCount = store.RecordCount();
    EXPECT_TRUE(store.MoveFirst());
    const std::string first = store.ReadText(RecordField::Name);
    EXPECT_EQ(store.CountRecords(), static_cast<int>(kSchool.size()));
    const std::optional<std::vector<RosterClass>> classes = store.CountClasses();
    ASSERT_TRUE(classes);
    int counted = 0;
    for (const RosterClass& c : *classes) counted += c.headCount;
    EXPECT_EQ(counted, static_cast<int>(kSchool.size()));
    EXPECT_EQ(store.RecordCount(), openCount);
    EXPECT_EQ(store.ReadText(RecordField::Name), first);
}

TEST(RosterStore, ReadsWhatWasStoredAfterWrites) {
    const struct {
        RecordField field;
        std::variant<std::int64_t, const char*> written;
        const char* stored;
    } cases[] = {
        {RecordField::Grade, "01", "1"},
        {RecordField::Grade, "1.0", "1"},
        {RecordField::Grade, "abc", "abc"},
        {RecordField::ExamNumber, "007", "007"},
        {RecordField::Name, std::int64_t{5}, "5"},
        {RecordField::ClassNumber, std::int64_t{-3}, "-3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.field));
        TempFolder folder;
        const auto path = MakeRoster(folder, {{2, 2, "甲"}, {2, 2, "乙"}});
        RosterStore store;
        ASSERT_TRUE(store.Connect(path));
        store.OpenTable(RosterStore::kTable);
        EXPECT_NE(store.ReadText(c.field), c.stored);  // as read with the set
        if (const auto* text = std::get_if<const char*>(&c.written)) {
            store.WriteText(c.field, *text);
        } else {
            store.WriteInt(c.field, std::get<std::int64_t>(c.written));
        }
        EXPECT_TRUE(store.MoveNext());
        EXPECT_TRUE(store.MoveFirst());
        EXPECT_EQ(store.ReadText(c.field), c.stored);
        EXPECT_TRUE(store.Update());
        EXPECT_EQ(StoredColumn(path, c.field)[0], c.stored);
    }
}

TEST(RosterStore, MovesStopAtTheEnd) {
    TempFolder folder;
    const auto path = MakeRoster(folder, {{1, 1, "甲"}, {1, 1, "乙"}});
    RosterStore store;
    ASSERT_TRUE(store.Connect(path));
    store.OpenTable(RosterStore::kTable);
    EXPECT_TRUE(store.Skip(5));
    EXPECT_EQ(store.ReadText(RecordField::Name), "");
    store.WriteText(RecordField::Name, "x");  // no current record: nothing to write
    EXPECT_TRUE(store.MoveFirst());
    EXPECT_TRUE(store.Skip(1));
    EXPECT_EQ(store.ReadText(RecordField::Name), "乙");
    EXPECT_TRUE(store.MoveNext());
    EXPECT_TRUE(store.MoveNext());
    EXPECT_EQ(store.ReadText(RecordField::Name), "");
    EXPECT_TRUE(store.Update());
    EXPECT_EQ(StoredColumn(path, RecordField::Name), (Texts{"甲", "乙"}));
}

// A roster an older version or another program wrote has no class index: class lookups then
// go along runs of row ids learnt in one pass, give exactly what the indexed queries give, in
// whatever order the classes lie and whatever kinds of values the fields hold, and write no
// byte of the file.
TEST(RosterStore, ClassLookupsWithoutTheIndexGiveWhatTheIndexGivesAndWriteNothing) {
    struct Case {
        const char* what;
        const char* rows;   // VALUES of (年级, 班号, 姓名, 考场), in insertion order
        const char* after;  // SQL run once they are in; nullptr for none
        Texts firstClass;   // the names of class (1, 1), in order
    };
    const Case cases[] = {
        {"classes one after the other",
         "(1,1,'甲','第1考场'),(1,1,'乙','第1考场'),(1,2,'丙','第2考场'),(2,1,'丁','第2考场')",
         nullptr,
         {"甲", "乙"}},
        {"classes interleaved, a record deleted between",
         "(1,1,'甲','第1考场'),(1,2,'乙','第1考场'),(1,1,'丙','第2考场'),(2,1,'丁',NULL),"
         "(1,2,'删','第2考场'),(1,1,'戊','第2考场'),(1,1,'己','第2考场')",
         "DELETE FROM 基本情况 WHERE 姓名='删'",
         {"甲", "丙", "戊", "己"}},
        {"fields of other kinds",
         "(1,1,'甲','第1考场'),('1',1,'乙','第1考场'),('一',1,'丙','第1考场'),"
         "(1.0,'1','丁','第2考场'),(1.5,1,'戊','第2考场'),(NULL,1,'己','第2考场'),"
         "(1,1,'庚',2),(1,X'01','辛','第2考场')",
         nullptr,
         {"甲", "乙", "丁", "庚"}},
    };
    std::vector<RosterFilter> filters = {{1, 1}, {1, 2}, {2, 1}, {9, 9}, {1, 1}, {1, 1}, {1, 1}};
    filters[4].positions = {{2, 3}};
    filters[5].room = "第2考场";
    filters[6].room = "第1考场";
    filters[6].positions = {{1, 1}, {3, 4}};
    constexpr RecordField kFields[] = {RecordField::Name, RecordField::Room, RecordField::Grade};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const auto path = folder / "mingce.mdb";
        {
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
            const std::string sql = std::string(RosterStore::kCreateTableStatement) +
                                    ";INSERT INTO 基本情况(年级,班号,姓名,考场) VALUES " + c.rows +
                                    ";" + (c.after ? c.after : "");
            EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(db);
        }
        const std::string bytes = ReadFileBytes(path);
        RosterStore store;
        ASSERT_TRUE(store.Connect(path));
        ASSERT_FALSE(store.HasClassIndex());
        // Twice: the second read goes along the runs the first learnt.
        const auto scanned = store.ReadWhere(filters, kFields);
        EXPECT_EQ(store.ReadWhere(filters, kFields), scanned);
        std::vector<Texts> opened;
        for (RosterFilter filter : filters) {
            filter.positions.clear();  // OpenWhere takes no position condition
            store.OpenWhere(RosterStore::kTable, filter);
            opened.push_back(Column(store, RecordField::Name));
        }
        EXPECT_FALSE(store.ReadFailed());
        EXPECT_EQ(ReadFileBytes(path), bytes);
        Texts firstClass;
        for (const RosterStore::RecordTexts& record : scanned[0]) firstClass.push_back(record[0]);
        EXPECT_EQ(firstClass, c.firstClass);
        EXPECT_EQ(opened[0], c.firstClass);

        ASSERT_TRUE(store.EnsureClassIndex());
        ASSERT_TRUE(store.HasClassIndex());
        EXPECT_EQ(store.ReadWhere(filters, kFields), scanned);
        for (std::size_t i = 0; i < filters.size(); ++i) {
            RosterFilter filter = filters[i];
            filter.positions.clear();
            store.OpenWhere(RosterStore::kTable, filter);
            EXPECT_EQ(Column(store, RecordField::Name), opened[i]) << "filter " << i;
        }
    }
}

// Every write of records adds the class index inside its own transaction: committed with the
// write, rolled back with it.
TEST(RosterStore, TheFirstWriteAddsTheClassIndexInItsTransaction) {
    TempFolder folder;
    const auto path = MakeRoster(folder, kSchool);
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, "DROP INDEX 基本情况_年级班号", nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    RosterStore store;
    ASSERT_TRUE(store.Connect(path));
    ASSERT_FALSE(store.HasClassIndex());
    store.OpenWhere(RosterStore::kTable, RosterFilter{1, 1});
    ASSERT_TRUE(store.BeginBatch());
    store.WriteText(RecordField::Room, "第1考场");
    ASSERT_TRUE(store.Update());
    EXPECT_TRUE(store.HasClassIndex());
    store.RollbackBatch();
    EXPECT_FALSE(store.HasClassIndex());
    EXPECT_EQ(StoredColumn(path, RecordField::Room), (Texts{"", "", "", "", ""}));

    store.OpenWhere(RosterStore::kTable, RosterFilter{1, 1});
    EXPECT_TRUE(store.Skip(1));
    store.WriteText(RecordField::Room, "第2考场");
    ASSERT_TRUE(store.Update());
    EXPECT_TRUE(store.HasClassIndex());
    RosterStore other;
    ASSERT_TRUE(other.Connect(path));
    EXPECT_TRUE(other.HasClassIndex());
    EXPECT_EQ(StoredColumn(path, RecordField::Room), (Texts{"", "", "第2考场", "", ""}));
    other.OpenWhere(RosterStore::kTable, RosterFilter{1, 1, "第2考场"});
    EXPECT_EQ(Column(other, RecordField::Name), Texts{"丙"});
}

// A write the disk cannot take is reported by the call that saves it, a move or AddRecord as
// well as Update, and the stored records stay as they were.
TEST(RosterStore, AMoveOrAddThatCannotSaveItsWritesSaysSo) {
    const std::string big(300000, 'x');
    enum class Saver { MoveNext, MoveFirst, Skip, AddRecord };
    for (const Saver saver : {Saver::MoveNext, Saver::MoveFirst, Saver::Skip, Saver::AddRecord}) {
        SCOPED_TRACE(static_cast<int>(saver));
        TempFolder folder;
        const auto path = MakeRoster(folder, kSchool);
        RosterStore store;
        ASSERT_TRUE(store.Connect(path));
        store.OpenTable(RosterStore::kTable);
        store.WriteText(RecordField::Name, big);
        {
            const test::FullDisk full;
            bool saved = true;
            switch (saver) {
                case Saver::MoveNext:
                    saved = store.MoveNext();
                    break;
                case Saver::MoveFirst:
                    saved = store.MoveFirst();
                    break;
                case Saver::Skip:
                    saved = store.Skip(2);
                    break;
                case Saver::AddRecord:
                    saved = store.AddRecord();
                    break;
            }
            EXPECT_FALSE(saved);
        }
        store.Disconnect();
        // The record AddRecord began is saved, empty, when the store closes.
        Texts names = StoredColumn(path, RecordField::Name);
        if (saver == Saver::AddRecord && names.size() == 6 && names.back().empty())
            names.pop_back();
        EXPECT_EQ(names, (Texts{"甲", "乙", "丙", "丁", "戊"}));
    }
}

}  // namespace
}  // namespace quarnel
