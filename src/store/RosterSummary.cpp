// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/RosterSummary.h"

#include <sqlite3.h>

#include <array>
#include <string_view>

#include "store/SqlStatement.h"

namespace quarnel::roster_summary {
namespace {

// The summary's objects as made here, each with the exact text SQLite keeps of it: an object
// of the same name with any other text (made by hand, or by a later release) is not trusted.
struct SchemaObject {
    std::string_view name;
    std::string_view sql;
};
constexpr std::string_view kMarkTable = "名册核对";
// One row while 班级人数 holds the roster as it is; the triggers delete it.
constexpr std::array<SchemaObject, 5> kObjects = {{
    {kMarkTable, "CREATE TABLE 名册核对(学生人数 INT)"},
    {"班级人数", "CREATE TABLE 班级人数(年级 INT,班号 INT,人数 INT,考场分配 TEXT)"},
    {"名册核对_新增",
     "CREATE TRIGGER 名册核对_新增 AFTER INSERT ON 基本情况 BEGIN DELETE FROM 名册核对; END"},
    {"名册核对_删除",
     "CREATE TRIGGER 名册核对_删除 AFTER DELETE ON 基本情况 BEGIN DELETE FROM 名册核对; END"},
    {"名册核对_修改",
     "CREATE TRIGGER 名册核对_修改 AFTER UPDATE OF 年级,班号,考场 ON 基本情况 BEGIN DELETE FROM "
     "名册核对; END"},
}};

// Whether each object is there with its own text, in kObjects' order.
std::optional<std::array<bool, kObjects.size()>> ObjectsAsMade(sqlite3* db) {
    SqlStatement query(db, "SELECT name,sql FROM sqlite_master WHERE type IN ('table','trigger')");
    std::array<bool, kObjects.size()> asMade{};
    while (query.Next()) {
        const std::string name = query.Text(0);
        const std::string sql = query.Text(1);
        for (std::size_t i = 0; i < kObjects.size(); ++i) {
            if (name == kObjects[i].name && sql == kObjects[i].sql) asMade[i] = true;
        }
    }
    if (query.Failed()) return std::nullopt;
    return asMade;
}

}  // namespace

bool MakeTables(const ExamDatabase& database) {
    return database.Exec(std::string(kObjects[0].sql)) &&
           database.Exec(std::string(kObjects[1].sql));
}

std::optional<std::vector<ClassSummary>> Read(const ExamDatabase& database) {
    sqlite3* const db = database.Handle();
    const auto asMade = ObjectsAsMade(db);
    if (!asMade) return std::nullopt;
    for (const bool made : *asMade) {
        if (!made) return std::nullopt;
    }
    SqlStatement mark(db, "SELECT COUNT(*) FROM 名册核对");
    if (!mark.Next() || mark.Int(0) != 1) return std::nullopt;
    SqlStatement classes(db, "SELECT 年级,班号,人数,考场分配 FROM 班级人数 ORDER BY rowid");
    std::vector<ClassSummary> summary;
    while (classes.Next()) {
        summary.push_back(
            {{classes.Int(0), classes.Int(1), static_cast<int>(classes.Int(2))},
             classes.IsNull(3) ? std::nullopt : std::optional<std::string>(classes.Text(3))});
    }
    if (classes.Failed()) return std::nullopt;
    return summary;
}

bool Write(const ExamDatabase& database, const std::vector<ClassSummary>& summary) {
    sqlite3* const db = database.Handle();
    const auto asMade = ObjectsAsMade(db);
    if (!asMade) return false;
    for (std::size_t i = 0; i < kObjects.size(); ++i) {
        if ((*asMade)[i]) continue;
        const bool trigger = kObjects[i].sql.starts_with("CREATE TRIGGER");
        const std::string name(kObjects[i].name);
        if (!database.Exec((trigger ? "DROP TRIGGER IF EXISTS " : "DROP TABLE IF EXISTS ") +
                           name) ||
            !database.Exec(std::string(kObjects[i].sql))) {
            return false;
        }
    }
    if (!database.Exec("DELETE FROM 名册核对") || !database.Exec("DELETE FROM 班级人数"))
        return false;
    SqlStatement insert(db, "INSERT INTO 班级人数(年级,班号,人数,考场分配) VALUES(?,?,?,?)");
    std::int64_t students = 0;
    for (const ClassSummary& entry : summary) {
        insert.Bind(1, entry.counted.grade)
            .Bind(2, entry.counted.classNumber)
            .Bind(3, std::int64_t{entry.counted.headCount});
        if (entry.roomsFollow) {
            insert.Bind(4, std::string_view(*entry.roomsFollow));
        } else {
            insert.BindNull(4);
        }
        if (!insert.Run()) return false;
        students += entry.counted.headCount;
    }
    SqlStatement mark(db, "INSERT INTO 名册核对(学生人数) VALUES(?)");
    return mark.Bind(1, students).Run();
}

}  // namespace quarnel::roster_summary
