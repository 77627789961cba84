// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/RotaStore.h"

#include <sqlite3.h>

#include <string>
#include <string_view>

#include "base/TextNumber.h"
#include "store/CommaList.h"
#include "store/SqlStatement.h"

namespace quarnel {
namespace {

// The tables, made when a save first needs them. Only these texts and the table names below
// ever reach SQL as text; every value is bound.
constexpr const char* kCreateTables[] = {
    "CREATE TABLE IF NOT EXISTS 考试场次(场次 INT,日期 TEXT,开始 INT,结束 INT)",
    "CREATE TABLE IF NOT EXISTS 场次科目(场次 INT,年级 INT,科目 TEXT)",
    "CREATE TABLE IF NOT EXISTS 教师名单(序号 INT,姓名 TEXT,学科 TEXT,任教班级 TEXT,"
    "不监考科目 TEXT,不监考场次 TEXT,监考上限 INT)",
    "CREATE TABLE IF NOT EXISTS 监考安排(场次 INT,考场 TEXT,监考老师 TEXT,锁定 INT,手工 INT,"
    "强制 TEXT)",
    "CREATE TABLE IF NOT EXISTS 监考安排撤销(场次 INT,考场 TEXT,监考老师 TEXT,锁定 INT,手工 INT,"
    "强制 TEXT)",
    "CREATE TABLE IF NOT EXISTS 监考选项(每考场人数 INT,本班回避 INT,本学科回避 INT,可撤销 INT)",
    "CREATE TABLE IF NOT EXISTS 监考选项撤销(每考场人数 INT,本班回避 INT,本学科回避 INT)",
};
constexpr const char* kPlaces = "监考安排";
constexpr const char* kPlacesBefore = "监考安排撤销";
constexpr const char* kOptions = "监考选项";
constexpr const char* kOptionsBefore = "监考选项撤销";
// These are named objects because WriteOptions takes the flag by pointer, where null means that
// the table has no 可撤销 column.
constexpr bool kUndoable = true;
constexpr bool kNotUndoable = false;

// The stored form of a list, read back with CommaList::Entries. No entries give an empty text.
std::string ListText(const std::vector<std::string>& entries) {
    std::string list;
    for (const std::string& entry : entries) list = CommaList::Append(list, entry);
    return list;
}

}  // namespace

// Callers run this inside their write transaction, so tables made for a save that then fails are
// rolled back with it. IF NOT EXISTS makes it harmless to repeat before each save.
bool RotaStore::MakeTables() {
    for (const char* statement : kCreateTables) {
        if (!database_.Exec(statement)) return false;
    }
    return true;
}

// A table not yet made gives an empty list, while nullopt is kept for a failed check or query, so
// callers can tell "nothing stored" from "not readable".
std::optional<std::vector<RotaPlace>> RotaStore::ReadPlaces(const char* table) {
    std::vector<RotaPlace> places;
    const std::optional<bool> hasTable = database_.HasTable(table);
    if (!hasTable) return std::nullopt;
    if (!*hasTable) return places;
    // A table name cannot be a bound parameter, so it is joined into the text; the callers pass
    // only the constants above. Rowid order is the order in which WritePlaces inserted the rows.
    SqlStatement query(
        database_.Handle(),
        std::string("SELECT 场次,考场,监考老师,锁定,手工,强制 FROM ") + table + " ORDER BY rowid");
    while (query.Next()) {
        places.push_back({static_cast<int>(query.Int(0)), query.Text(1),
                          CommaList::Entries(query.Text(2)), query.Int(3) != 0, query.Int(4) != 0,
                          CommaList::Entries(query.Text(5))});
    }
    if (query.Failed()) return std::nullopt;
    return places;
}

std::optional<RotaRecords> RotaStore::Load() {
    // One read transaction, so that the tables are read as one save left them.
    const Transaction reading(database_, Transaction::Kind::Read);
    if (!reading.Begun()) return std::nullopt;
    // Only the sessions and the teachers are checked here; ReadPlaces and ReadOptions check for
    // their own tables.
    const std::optional<bool> hasSessions = database_.HasTable("考试场次");
    const std::optional<bool> hasTeachers = database_.HasTable("教师名单");
    if (!hasSessions || !hasTeachers) return std::nullopt;
    RotaRecords records;
    // This one check also covers 场次科目, because MakeTables makes both tables within the same
    // transaction.
    if (*hasSessions) {
        SqlStatement sessions(database_.Handle(),
                              "SELECT 场次,日期,开始,结束 FROM 考试场次 ORDER BY 场次");
        while (sessions.Next()) {
            records.sessions.push_back({static_cast<int>(sessions.Int(0)),
                                        sessions.Text(1),
                                        static_cast<int>(sessions.Int(2)),
                                        static_cast<int>(sessions.Int(3)),
                                        {}});
        }
        if (sessions.Failed()) return std::nullopt;
        SqlStatement subjects(database_.Handle(),
                              "SELECT 场次,年级,科目 FROM 场次科目 ORDER BY rowid");
        while (subjects.Next()) {
            // Subjects are joined to their sessions by number in memory. A row whose number no
            // session has is ignored, and when two rows name the same session and grade, the later
            // one wins.
            for (TimetableSession& session : records.sessions) {
                if (session.number == subjects.Int(0)) {
                    session.subjects[subjects.Int(1)] = subjects.Text(2);
                }
            }
        }
        if (subjects.Failed()) return std::nullopt;
    }
    if (*hasTeachers) {
        SqlStatement teachers(
            database_.Handle(),
            "SELECT 姓名,学科,任教班级,不监考科目,不监考场次,监考上限 FROM 教师名单 "
            "ORDER BY 序号");
        while (teachers.Next()) {
            Teacher teacher{teachers.Text(0),
                            CommaList::Entries(teachers.Text(1)),
                            CommaList::Entries(teachers.Text(2)),
                            CommaList::Entries(teachers.Text(3)),
                            {},
                            std::nullopt};
            // Session numbers are stored as a comma list like the names, so "2,5" becomes the
            // numbers 2 and 5.
            for (const std::string& number : CommaList::Entries(teachers.Text(4))) {
                teacher.excludedSessions.push_back(static_cast<int>(TextToInteger(number)));
            }
            // NULL means no cap; a stored 0 is kept as a cap of zero.
            if (!teachers.IsNull(5)) teacher.cap = static_cast<int>(teachers.Int(5));
            records.teachers.push_back(std::move(teacher));
        }
        if (teachers.Failed()) return std::nullopt;
    }
    auto places = ReadPlaces(kPlaces);
    if (!places) return std::nullopt;
    records.places = std::move(*places);
    if (!ReadOptions(kOptions, records.options, &records.hasUndo)) return std::nullopt;
    return records;
}

// A null hasUndo selects the layout without 可撤销, as 监考选项撤销 has it. The caller's options serve as
// the default, since they change only when a row is found.
bool RotaStore::ReadOptions(const char* table, RotaOptions& options, bool* hasUndo) {
    const std::optional<bool> hasTable = database_.HasTable(table);
    // A missing table counts as success with nothing read; only a failed check returns false.
    if (!hasTable || !*hasTable) return hasTable.has_value();
    SqlStatement row(database_.Handle(), std::string("SELECT 每考场人数,本班回避,本学科回避") +
                                             (hasUndo ? ",可撤销" : "") + " FROM " + table);
    if (row.Next()) {
        options = {static_cast<int>(row.Int(0)), row.Int(1) != 0, row.Int(2) != 0};
        if (hasUndo) *hasUndo = row.Int(3) != 0;
    }
    // Next also returns false when there is no row, so Failed decides whether that was an error.
    return !row.Failed();
}

bool RotaStore::SaveSessions(const std::vector<TimetableSession>& sessions) {
    Transaction transaction(database_, Transaction::Kind::Write);
    // The tables must exist before they can be emptied, and the old rows go before the new ones
    // are inserted. Any early return leaves the transaction uncommitted.
    if (!transaction.Begun() || !MakeTables() || !database_.Exec("DELETE FROM 考试场次") ||
        !database_.Exec("DELETE FROM 场次科目")) {
        return false;
    }
    // Both statements are prepared once, after MakeTables because preparing needs the tables, and
    // then run again for each row.
    SqlStatement session(database_.Handle(),
                         "INSERT INTO 考试场次(场次,日期,开始,结束) VALUES(?,?,?,?)");
    SqlStatement subject(database_.Handle(), "INSERT INTO 场次科目(场次,年级,科目) VALUES(?,?,?)");
    for (const TimetableSession& s : sessions) {
        if (!session.Bind(1, s.number)
                 .Bind(2, s.date)
                 .Bind(3, s.startMinutes)
                 .Bind(4, s.endMinutes)
                 .Run()) {
            return false;
        }
        // A session without subjects writes no row here and loads again with an empty map.
        for (const auto& [grade, name] : s.subjects) {
            if (!subject.Bind(1, s.number).Bind(2, grade).Bind(3, name).Run()) return false;
        }
    }
    return transaction.Commit();
}

bool RotaStore::SaveTeachers(const std::vector<Teacher>& teachers) {
    Transaction transaction(database_, Transaction::Kind::Write);
    return transaction.Begun() && MakeTables() && WriteTeachers(teachers) && transaction.Commit();
}

// Commit stands last in the chain, so a failure in either list keeps both from being stored.
bool RotaStore::SaveTeachersAndPlaces(const std::vector<Teacher>& teachers,
                                      const std::vector<RotaPlace>& places) {
    Transaction transaction(database_, Transaction::Kind::Write);
    return transaction.Begun() && MakeTables() && WriteTeachers(teachers) &&
           WritePlaces(kPlaces, places) && transaction.Commit();
}

// Needs the caller's open transaction and existing tables: the old list is deleted first, and a
// failed insert relies on the rollback to bring it back.
bool RotaStore::WriteTeachers(const std::vector<Teacher>& teachers) {
    if (!database_.Exec("DELETE FROM 教师名单")) return false;
    SqlStatement insert(
        database_.Handle(),
        "INSERT INTO 教师名单(序号,姓名,学科,任教班级,不监考科目,不监考场次,监考上限) "
        "VALUES(?,?,?,?,?,?,?)");
    // The position in the list, from 1, is stored as 序号, by which Load sorts.
    std::int64_t order = 0;
    for (const Teacher& t : teachers) {
        std::vector<std::string> sessions;
        for (const int number : t.excludedSessions) sessions.push_back(std::to_string(number));
        insert.Bind(1, ++order)
            .Bind(2, t.name)
            .Bind(3, ListText(t.subjects))
            .Bind(4, ListText(t.classes))
            .Bind(5, ListText(t.excludedSubjects))
            .Bind(6, ListText(sessions));
        // Both branches bind the parameter, because the statement is reused and the previous
        // teacher's cap must not carry over.
        if (t.cap) {
            insert.Bind(7, std::int64_t{*t.cap});
        } else {
            insert.BindNull(7);
        }
        if (!insert.Run()) return false;
    }
    return true;
}

// Replaces the whole table, within the caller's transaction. An empty list just clears it, which
// RestorePlacesBeforeAutomatic uses to drop the kept places.
bool RotaStore::WritePlaces(const char* table, const std::vector<RotaPlace>& places) {
    if (!database_.Exec(std::string("DELETE FROM ") + table)) return false;
    SqlStatement insert(database_.Handle(),
                        std::string("INSERT INTO ") + table +
                            "(场次,考场,监考老师,锁定,手工,强制) VALUES(?,?,?,?,?,?)");
    for (const RotaPlace& p : places) {
        if (!insert.Bind(1, p.session)
                 .Bind(2, p.room)
                 .Bind(3, ListText(p.names))
                 .Bind(4, std::int64_t{p.locked})
                 .Bind(5, std::int64_t{p.handSet})
                 .Bind(6, ListText(p.forced))
                 .Run()) {
            return false;
        }
    }
    return true;
}

// Whether hasUndo is null decides both the column list and the number of parameters, so it has to
// agree with the table given.
bool RotaStore::WriteOptions(const char* table, const RotaOptions& options, const bool* hasUndo) {
    SqlStatement insert(database_.Handle(),
                        std::string("INSERT INTO ") + table + "(每考场人数,本班回避,本学科回避" +
                            (hasUndo ? ",可撤销) VALUES(?,?,?,?)" : ") VALUES(?,?,?)"));
    insert.Bind(1, options.perRoom)
        .Bind(2, std::int64_t{options.classRule})
        .Bind(3, std::int64_t{options.subjectRule});
    if (hasUndo) insert.Bind(4, std::int64_t{*hasUndo});
    // Deleting before inserting keeps the table at one row, the only one ReadOptions looks at.
    return database_.Exec(std::string("DELETE FROM ") + table) && insert.Run();
}

bool RotaStore::SavePlaces(const std::vector<RotaPlace>& places) {
    Transaction transaction(database_, Transaction::Kind::Write);
    return transaction.Begun() && MakeTables() && WritePlaces(kPlaces, places) &&
           transaction.Commit();
}

// Only one step of undo is kept: if the places A are replaced by an automatic B and then by an
// automatic C, the undo tables hold B and A is gone.
bool RotaStore::SaveAutomaticPlaces(const std::vector<RotaPlace>& places,
                                    const RotaOptions& options) {
    Transaction transaction(database_, Transaction::Kind::Write);
    if (!transaction.Begun() || !MakeTables()) return false;
    const std::optional<std::vector<RotaPlace>> before = ReadPlaces(kPlaces);
    RotaOptions optionsBefore;
    // The present places and choices are read and copied to the undo tables before they are
    // overwritten. Without a stored row, the defaults of RotaOptions are kept as the earlier
    // choices.
    return before && ReadOptions(kOptions, optionsBefore, nullptr) &&
           WritePlaces(kPlacesBefore, *before) &&
           WriteOptions(kOptionsBefore, optionsBefore, nullptr) && WritePlaces(kPlaces, places) &&
           WriteOptions(kOptions, options, &kUndoable) && transaction.Commit();
}

bool RotaStore::RestorePlacesBeforeAutomatic() {
    // Load's read transaction ends when it returns, before the write transaction below begins. Its
    // records supply the undo flag and the present choices.
    const std::optional<RotaRecords> records = Load();
    if (!records || !records->hasUndo) return false;
    Transaction transaction(database_, Transaction::Kind::Write);
    if (!transaction.Begun()) return false;
    const std::optional<std::vector<RotaPlace>> before = ReadPlaces(kPlacesBefore);
    // The places come back with the choices they were made with; an undo an earlier version
    // recorded kept no choices, and the present ones stay.
    RotaOptions optionsBefore = records->options;
    // The order matters: MakeTables comes after the choices are read but before 监考选项撤销 is emptied,
    // as an older file may lack that table. The kept places are already in memory when their table
    // is cleared. Writing 可撤销 as 0 makes a second call return false at the check above.
    return before && ReadOptions(kOptionsBefore, optionsBefore, nullptr) && MakeTables() &&
           WritePlaces(kPlaces, *before) && WritePlaces(kPlacesBefore, {}) &&
           database_.Exec("DELETE FROM 监考选项撤销") &&
           WriteOptions(kOptions, optionsBefore, &kNotUndoable) && transaction.Commit();
}

}  // namespace quarnel
