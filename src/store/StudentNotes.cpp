// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/StudentNotes.h"

#include <sqlite3.h>

#include <array>
#include <string_view>

#include "store/SqlStatement.h"

namespace quarnel::student_notes {
namespace {

// Loads and stores one SQLite table that holds one row per student, keyed by grade, class and
// position. Read turns the rows into notes, keeping "no table" (an empty list) apart from "cannot
// be read" (nullopt). Write makes the table on demand, then replaces or deletes one row per note.
// Both ways, a change made by hand is stored as a word of kHandWords, whose index is the
// HandChange value.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS 学生附加信息(年级 INT,班号 INT,位置 INT,学号 TEXT,手工变更 "
    "TEXT,PRIMARY KEY(年级,班号,位置))";

// The stored words of the changes, in HandChange's order.
constexpr std::array<std::string_view, 4> kHandWords = {"", "添加", "恢复", "退出"};

// An empty or unknown word falls through to None, so the search can start at 1; "恢复" is found at
// index 2, Restored.
HandChange HandOfWord(std::string_view word) {
    for (std::size_t i = 1; i < kHandWords.size(); ++i) {
        if (kHandWords[i] == word) return static_cast<HandChange>(i);
    }
    return HandChange::None;
}

}  // namespace

std::optional<std::vector<StudentNote>> Read(const ExamDatabase& database) {
    std::vector<StudentNote> notes;
    if (!database.IsOpen()) return notes;
    const std::optional<bool> has = database.HasTable("学生附加信息");
    if (!has) return std::nullopt;
    if (!*has) return notes;
    SqlStatement query(database.Handle(), "SELECT 年级,班号,位置,学号,手工变更 FROM 学生附加信息");
    while (query.Next()) {
        notes.push_back({query.Int(0), query.Int(1), static_cast<int>(query.Int(2)), query.Text(3),
                         HandOfWord(query.Text(4))});
    }
    // Next returns false at the end and on an error alike, so a list cut short by an error must be
    // dropped here.
    if (query.Failed()) return std::nullopt;
    return notes;
}

bool Write(const ExamDatabase& database, std::span<const StudentNote> notes) {
    if (notes.empty()) return true;
    if (!database.Exec(kCreateTable)) return false;
    // Prepared after the table is made, since SQLite cannot prepare a statement on a missing
    // table.
    SqlStatement replace(database.Handle(),
                         "INSERT OR REPLACE INTO 学生附加信息(年级,班号,位置,学号,手工变更) "
                         "VALUES(?,?,?,?,?)");
    SqlStatement remove(database.Handle(),
                        "DELETE FROM 学生附加信息 WHERE 年级=? AND 班号=? AND 位置=?");
    for (const StudentNote& note : notes) {
        const bool empty = note.studentId.empty() && note.hand == HandChange::None;
        SqlStatement& statement = empty ? remove : replace;
        // Both statements number the key columns 1 to 3 alike, so this binding serves either.
        statement.Bind(1, note.grade)
            .Bind(2, note.classNumber)
            .Bind(3, std::int64_t{note.position});
        if (!empty) {
            statement.Bind(4, std::string_view(note.studentId))
                .Bind(5, kHandWords[static_cast<std::size_t>(note.hand)]);
        }
        // Run also resets the statement for the next note. After a failure the earlier notes stay
        // written until the caller rolls back.
        if (!statement.Run()) return false;
    }
    return true;
}

}  // namespace quarnel::student_notes
