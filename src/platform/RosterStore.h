#pragma once
// The main window's one roster database connection with its one record set, over SQLite in the
// exam workspace's file mingce.mdb (table 基本情况). It keeps the record-set model the operations
// are written against: an open set in insertion order, a current record, and pending field writes
// that Update, AddRecord and every move save. Every operation is safe when nothing is connected:
// it does nothing and reads give empty results.
//
// Conditions are never SQL text: OpenWhere takes the values of a RosterFilter and binds them.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace quarnel {

// Selects the records of one class (年级 and 班号 compared as numbers), optionally in one room.
struct RosterFilter {
    std::int64_t grade = 0;
    std::int64_t classNumber = 0;
    std::optional<std::string> room;  // 考场 equal to this text
    bool matchesNothing = false;      // the class text was not a plain decimal number
};

class RosterStore {
  public:
    static constexpr const char* kTable = "基本情况";
    static constexpr const char* kCreateTableStatement =
        "Create TABLE 基本情况(序号 INT,姓名 TEXT(8),年级 INT,班号 INT,座号 TEXT(10),考号 "
        "TEXT(20),考场 TEXT(20))";

    RosterStore() = default;
    RosterStore(const RosterStore&) = delete;
    RosterStore& operator=(const RosterStore&) = delete;
    ~RosterStore();

    // Creates an empty database file at path (no effect when a file is already there).
    bool CreateDatabase(const std::filesystem::path& path);
    // Opens the file; a file that is not an SQLite database is left untouched and the store
    // stays unconnected. Replaces an earlier connection.
    bool Connect(const std::filesystem::path& path, std::string_view password = {});
    bool IsConnected() const { return db_ != nullptr; }
    // Runs one statement given by the program itself (the CREATE TABLE above).
    bool Execute(std::string_view sql);

    void OpenTable(std::string_view table);
    void OpenWhere(std::string_view table, const RosterFilter& filter);
    int RecordCount() const;

    void AddRecord();
    void WriteText(std::string_view field, std::string_view text);
    void WriteInt(std::string_view field, std::int64_t value);
    bool Update();
    void DeleteAll();

    void MoveFirst();
    void MoveNext();
    void Skip(int n);
    // The current record's field as text; empty for an empty field or no current record.
    std::string ReadText(std::string_view field) const;

    // One transaction around many AddRecord/Write calls (the roster import).
    bool BeginBatch();
    bool CommitBatch();
    void RollbackBatch();

  private:
    struct Row {
        std::int64_t rowid = 0;
        std::map<std::string, std::optional<std::string>, std::less<>> fields;
    };
    void SavePending();
    void Disconnect();

    sqlite3* db_ = nullptr;
    std::string openTable_;
    std::vector<std::int64_t> rowids_;  // the open set, in insertion order
    std::size_t current_ = 0;           // index into rowids_; == size() means no current record
    std::map<std::string, std::string, std::less<>> pending_;  // field -> SQL literal kind below
    std::map<std::string, bool, std::less<>> pendingIsInt_;
};

}  // namespace quarnel
