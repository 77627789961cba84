#include "store/RosterSummary.h"

#include <sqlite3.h>

#include <array>
#include <string_view>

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

class Query {
  public:
    Query(sqlite3* db, std::string_view sql) {
        if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &statement_,
                               nullptr) != SQLITE_OK) {
            sqlite3_finalize(statement_);
            statement_ = nullptr;
        }
    }
    ~Query() { sqlite3_finalize(statement_); }
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    bool Prepared() const { return statement_ != nullptr; }
    sqlite3_stmt* get() const { return statement_; }
    int Step() { return statement_ == nullptr ? SQLITE_ERROR : sqlite3_step(statement_); }
    std::string_view Text(int column) const {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
        return text == nullptr
                   ? std::string_view()
                   : std::string_view(
                         text, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)));
    }

  private:
    sqlite3_stmt* statement_ = nullptr;
};

// Whether each object is there with its own text, in kObjects' order.
std::optional<std::array<bool, kObjects.size()>> ObjectsAsMade(sqlite3* db) {
    Query query(db, "SELECT name,sql FROM sqlite_master WHERE type IN ('table','trigger')");
    if (!query.Prepared()) return std::nullopt;
    std::array<bool, kObjects.size()> asMade{};
    int rc = SQLITE_ROW;
    while ((rc = query.Step()) == SQLITE_ROW) {
        for (std::size_t i = 0; i < kObjects.size(); ++i) {
            if (query.Text(0) == kObjects[i].name && query.Text(1) == kObjects[i].sql) {
                asMade[i] = true;
            }
        }
    }
    if (rc != SQLITE_DONE) return std::nullopt;
    return asMade;
}

bool Run(sqlite3* db, const std::string& sql) {
    return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

}  // namespace

bool MakeTables(sqlite3* db) {
    return Run(db, std::string(kObjects[0].sql)) && Run(db, std::string(kObjects[1].sql));
}

std::optional<std::vector<ClassSummary>> Read(sqlite3* db) {
    const auto asMade = ObjectsAsMade(db);
    if (!asMade) return std::nullopt;
    for (const bool made : *asMade) {
        if (!made) return std::nullopt;
    }
    Query mark(db, "SELECT COUNT(*) FROM 名册核对");
    if (mark.Step() != SQLITE_ROW || sqlite3_column_int64(mark.get(), 0) != 1) return std::nullopt;
    Query classes(db, "SELECT 年级,班号,人数,考场分配 FROM 班级人数 ORDER BY rowid");
    std::vector<ClassSummary> summary;
    int rc = SQLITE_ROW;
    while ((rc = classes.Step()) == SQLITE_ROW) {
        ClassSummary entry{
            {sqlite3_column_int64(classes.get(), 0), sqlite3_column_int64(classes.get(), 1),
             static_cast<int>(sqlite3_column_int64(classes.get(), 2))},
            std::nullopt};
        if (sqlite3_column_type(classes.get(), 3) != SQLITE_NULL) {
            entry.roomsFollow = std::string(classes.Text(3));
        }
        summary.push_back(std::move(entry));
    }
    if (rc != SQLITE_DONE) return std::nullopt;
    return summary;
}

bool Write(sqlite3* db, const std::vector<ClassSummary>& summary) {
    const auto asMade = ObjectsAsMade(db);
    if (!asMade) return false;
    for (std::size_t i = 0; i < kObjects.size(); ++i) {
        if ((*asMade)[i]) continue;
        const bool trigger = kObjects[i].sql.starts_with("CREATE TRIGGER");
        const std::string name(kObjects[i].name);
        if (!Run(db, (trigger ? "DROP TRIGGER IF EXISTS " : "DROP TABLE IF EXISTS ") + name) ||
            !Run(db, std::string(kObjects[i].sql))) {
            return false;
        }
    }
    if (!Run(db, "DELETE FROM 名册核对") || !Run(db, "DELETE FROM 班级人数")) return false;
    Query insert(db, "INSERT INTO 班级人数(年级,班号,人数,考场分配) VALUES(?,?,?,?)");
    if (!insert.Prepared()) return false;
    std::int64_t students = 0;
    for (const ClassSummary& entry : summary) {
        sqlite3_reset(insert.get());
        sqlite3_bind_int64(insert.get(), 1, entry.counted.grade);
        sqlite3_bind_int64(insert.get(), 2, entry.counted.classNumber);
        sqlite3_bind_int64(insert.get(), 3, entry.counted.headCount);
        if (entry.roomsFollow) {
            sqlite3_bind_text(insert.get(), 4, entry.roomsFollow->data(),
                              static_cast<int>(entry.roomsFollow->size()), SQLITE_STATIC);
        } else {
            sqlite3_bind_null(insert.get(), 4);
        }
        if (insert.Step() != SQLITE_DONE) return false;
        students += entry.counted.headCount;
    }
    Query mark(db, "INSERT INTO 名册核对(学生人数) VALUES(?)");
    if (!mark.Prepared()) return false;
    sqlite3_bind_int64(mark.get(), 1, students);
    return mark.Step() == SQLITE_DONE;
}

}  // namespace quarnel::roster_summary
