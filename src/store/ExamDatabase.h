// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one connection to an exam's database file (mingce.mdb): the check that the file is an
// SQLite database before SQLite may write a byte of it, the connection with its busy timeout, the
// running of the program's own statements and the transactions around them. The roster's table
// (RosterStore), the rota's tables (RotaStore), the roster's summary and the student notes are
// tables on it. Making one connects nothing; every operation on an unconnected database fails or
// reads as nothing, as it says.
#include <sqlite3.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace quarnel {

class ExamDatabase {
  public:
    ExamDatabase() = default;
    ExamDatabase(const ExamDatabase&) = delete;
    ExamDatabase& operator=(const ExamDatabase&) = delete;
    ~ExamDatabase() { Close(); }

    // Whether the file starts as an SQLite database does; an empty file is an empty database.
    // False for a folder, a missing file or one that cannot be read.
    static bool LooksLikeSqliteFile(const std::filesystem::path& path);
    // Makes an empty database file at path; false, with no effect, when a file is already there.
    [[nodiscard]] static bool CreateEmptyFile(const std::filesystem::path& path);

    // How a connection uses the file. A writer (holding the program folder's lock) reads and
    // writes. A reader beside it opens the file read-only and reads, in one read transaction
    // held until Close, the state the last commit left: a writer's commit waits for it (the
    // busy timeout), it waits for a commit under way, and it never writes a byte, not even to
    // roll back the journal a killed writer left (see ReadsCutOffWrite).
    enum class Access { ReadWrite, ReadOnly };

    // Connects to the file, replacing an earlier connection. A file that is not an SQLite
    // database (an Access .mdb) is never opened for writing and the database stays unconnected;
    // so it does when the file's header cannot be read. Connecting writes nothing.
    [[nodiscard]] bool Open(const std::filesystem::path& path, Access access = Access::ReadWrite);
    void Close();
    bool IsOpen() const { return db_ != nullptr; }
    // The connection for prepared statements (SqlStatement); nullptr when unconnected.
    sqlite3* Handle() const { return db_; }

    // Runs statements given by the program itself, never text from outside (values are bound
    // through SqlStatement); false when unconnected or SQLite refuses.
    [[nodiscard]] bool Exec(const char* sql) const;
    [[nodiscard]] bool Exec(const std::string& sql) const { return Exec(sql.c_str()); }
    // Whether the file has a table of that name; nullopt when the schema cannot be read.
    std::optional<bool> HasTable(std::string_view name) const;
    // A reader found the journal of a write that is not done (the writer was killed, or has not
    // finished putting the file back): it reads the state before that write, from a private copy
    // in memory, and leaves the file and the journal for the next writer to complete.
    bool ReadsCutOffWrite() const { return readsCutOffWrite_; }
    // Whether a transaction is open on the connection.
    bool InTransaction() const { return db_ != nullptr && sqlite3_get_autocommit(db_) == 0; }

    // A transaction begun on making (a read takes the file's shared lock for every query in it;
    // a write takes the write lock at once, so that it waits for another writer instead of
    // failing half way) and rolled back at the end of its scope unless Commit succeeded. A read
    // made inside a transaction already open (a reader's) reads in that one and ends nothing.
    class Transaction {
      public:
        enum class Kind { Read, Write };
        Transaction(const ExamDatabase& database, Kind kind);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        bool Begun() const { return begun_; }
        // False when the transaction was not begun or its commit failed (it is then rolled back).
        [[nodiscard]] bool Commit();

      private:
        const ExamDatabase& database_;
        bool joined_;  // read inside a transaction open before
        bool begun_;
        bool committed_ = false;
    };

  private:
    sqlite3* db_ = nullptr;
    bool readsCutOffWrite_ = false;
};

}  // namespace quarnel
