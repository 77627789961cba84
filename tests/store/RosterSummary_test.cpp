// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/RosterSummary.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <random>

#include "support/TempFolder.h"

namespace quarnel {
namespace {

using test::TempFolder;

// A second connection to the roster: another program, or an older release, writing the file.
class OtherProgram {
  public:
    explicit OtherProgram(const std::filesystem::path& path) {
        EXPECT_EQ(sqlite3_open(path.c_str(), &db_), SQLITE_OK);
    }
    ~OtherProgram() { sqlite3_close(db_); }
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

    void Run(const std::string& sql) const {
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
            << sql << ": " << (error != nullptr ? error : "");
        sqlite3_free(error);
    }

    // The classes in the order of their first record, each with its head count, counted by hand.
    std::vector<std::tuple<std::int64_t, std::int64_t, int>> Classes() const {
        std::vector<std::tuple<std::int64_t, std::int64_t, int>> classes;
        sqlite3_stmt* query = nullptr;
        sqlite3_prepare_v2(db_,
                           "SELECT 年级,班号,COUNT(*) FROM 基本情况 GROUP BY 年级,班号 "
                           "ORDER BY MIN(rowid)",
                           -1, &query, nullptr);
        while (sqlite3_step(query) == SQLITE_ROW) {
            classes.emplace_back(sqlite3_column_int64(query, 0), sqlite3_column_int64(query, 1),
                                 sqlite3_column_int(query, 2));
        }
        sqlite3_finalize(query);
        return classes;
    }

  private:
    sqlite3* db_ = nullptr;
};

std::vector<std::tuple<std::int64_t, std::int64_t, int>> Counted(RosterStore& store) {
    std::vector<std::tuple<std::int64_t, std::int64_t, int>> classes;
    const std::vector<RosterClass> counted = store.CountClasses().value();
    for (const RosterClass& c : counted) {
        classes.emplace_back(c.grade, c.classNumber, c.headCount);
    }
    return classes;
}

// The summary a writer leaves after checking every class: each class's rooms follow "甲".
void WriteSummary(RosterStore& store) {
    std::vector<ClassSummary> summary;
    const std::vector<RosterClass> classes = store.CountClasses().value();
    for (const RosterClass& c : classes) summary.push_back({c, "甲"});
    store.NoteSummary(summary);
    store.KeepNotedSummary();
    ASSERT_TRUE(store.ReadSummary().has_value());
}

class RosterSummaryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(store.CreateDatabase(path));
        ASSERT_TRUE(store.Connect(path));
        other = std::make_unique<OtherProgram>(path);
        other->Run(
            "INSERT INTO 基本情况(年级,班号,姓名,考号,考场) VALUES"
            "(1,2,'甲','1','第1考场'),(1,1,'乙','2','第1考场'),(1,2,'丙','3','第2考场'),"
            "(2,1,'丁','4','第2考场')");
    }

    TempFolder folder;
    std::filesystem::path path = folder / "mingce.mdb";
    RosterStore store;
    std::unique_ptr<OtherProgram> other;  // opened once the file exists
};

TEST_F(RosterSummaryTest, HoldsTheCountsUntilAStudentsClassOrRoomChanges) {
    const struct {
        const char* change;
        bool keepsSummary;
    } cases[] = {
        {"INSERT INTO 基本情况(年级,班号,姓名) VALUES(1,1,'戊')", false},
        {"DELETE FROM 基本情况 WHERE 姓名='乙'", false},
        {"UPDATE 基本情况 SET 班号=3 WHERE 姓名='甲'", false},
        {"UPDATE 基本情况 SET 年级=3 WHERE 姓名='丁'", false},
        {"UPDATE 基本情况 SET 考场='第9考场' WHERE 姓名='丙'", false},
        {"UPDATE 基本情况 SET 考号='99',姓名='己',座号='5' WHERE 姓名='甲'", true},
        {"DELETE FROM 基本情况 WHERE 0", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        WriteSummary(store);
        ASSERT_EQ(Counted(store), other->Classes());
        other->Run(c.change);
        EXPECT_EQ(store.ReadSummary().has_value(), c.keepsSummary);
        EXPECT_EQ(Counted(store), other->Classes());
    }
}

TEST_F(RosterSummaryTest, CountsAlikeOverRandomChangesByEitherProgram) {
    std::mt19937 random(20261220);
    for (int step = 0; step < 300; ++step) {
        SCOPED_TRACE(step);
        const int grade = 1 + static_cast<int>(random() % 3);
        const int classNumber = 1 + static_cast<int>(random() % 4);
        const std::string where =
            " WHERE rowid IN (SELECT rowid FROM 基本情况 ORDER BY random() LIMIT 1)";
        switch (random() % 6) {
            case 0:
                WriteSummary(store);
                break;
            case 1:
                other->Run("INSERT INTO 基本情况(年级,班号,姓名) VALUES(" + std::to_string(grade) +
                           "," + std::to_string(classNumber) + ",'新')");
                break;
            case 2:
                other->Run("DELETE FROM 基本情况" + where);
                break;
            case 3:
                other->Run("UPDATE 基本情况 SET 班号=" + std::to_string(classNumber) + where);
                break;
            case 4: {
                // The store's own writes drop the summary as another program's do.
                store.OpenWhere(RosterStore::kTable, {.grade = grade, .classNumber = classNumber});
                if (store.RecordCount() > 0) store.WriteText(RecordField::Room, "第7考场");
                EXPECT_TRUE(store.AddRecord());
                store.WriteInt(RecordField::Grade, grade);
                store.WriteInt(RecordField::ClassNumber, classNumber);
                ASSERT_TRUE(store.Update());
                break;
            }
            default:
                other->Run("UPDATE 基本情况 SET 考号='x'" + where);
                break;
        }
        EXPECT_EQ(Counted(store), other->Classes());
    }
}

TEST_F(RosterSummaryTest, ASummaryWithoutItsOwnTriggersIsNotTrusted) {
    const char* tamperings[] = {
        "DROP TRIGGER 名册核对_新增",
        "DROP TRIGGER 名册核对_修改; CREATE TRIGGER 名册核对_修改 AFTER UPDATE OF 年级 ON 基本情况 "
        "BEGIN DELETE FROM 名册核对; END",
    };
    for (const char* tampering : tamperings) {
        SCOPED_TRACE(tampering);
        WriteSummary(store);
        other->Run(tampering);
        EXPECT_FALSE(store.ReadSummary().has_value());
        // Written again, the summary comes with its triggers as made.
        WriteSummary(store);
        other->Run("UPDATE 基本情况 SET 考场='' WHERE 姓名='乙'");
        EXPECT_FALSE(store.ReadSummary().has_value());
    }
}

TEST_F(RosterSummaryTest, ANotedSummaryHoldsOnlyUntilTheRosterIsWritten) {
    std::vector<ClassSummary> summary;
    const std::vector<RosterClass> classes = store.CountClasses().value();
    for (const RosterClass& c : classes) summary.push_back({c, "甲"});
    const auto before = test::ReadFileBytes(path);

    store.NoteSummary(summary);
    EXPECT_TRUE(store.ReadSummary().has_value());
    EXPECT_EQ(test::ReadFileBytes(path), before);  // noting writes nothing

    other->Run("UPDATE 基本情况 SET 考号='x' WHERE 姓名='甲'");  // another program commits
    EXPECT_FALSE(store.ReadSummary().has_value());
    const auto afterOther = test::ReadFileBytes(path);
    store.KeepNotedSummary();
    EXPECT_EQ(test::ReadFileBytes(path), afterOther);

    store.NoteSummary(summary);
    store.OpenTable(RosterStore::kTable);
    store.WriteText(RecordField::Seat, "1");  // this connection writes
    ASSERT_TRUE(store.Update());
    EXPECT_FALSE(store.ReadSummary().has_value());
}

}  // namespace
}  // namespace quarnel
