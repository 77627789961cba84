// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/ExamDatabase.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "store/SqlStatement.h"
#include "support/FullDisk.h"
#include "support/TempFolder.h"

namespace quarnel {
namespace {

using test::ReadFileBytes;
using test::TempFolder;
using test::WriteFileBytes;

// A database file with one table t(v) holding the values 1 and 2.
std::filesystem::path MakeDatabase(const TempFolder& folder) {
    const auto path = folder / "mingce.mdb";
    EXPECT_TRUE(ExamDatabase::CreateEmptyFile(path));
    ExamDatabase database;
    EXPECT_TRUE(database.Open(path));
    EXPECT_TRUE(database.Exec("CREATE TABLE t(v INT)"));
    EXPECT_TRUE(database.Exec("INSERT INTO t VALUES(1),(2)"));
    return path;
}

std::int64_t RowsOf(const ExamDatabase& database) {
    SqlStatement count(database.Handle(), "SELECT COUNT(*) FROM t");
    return count.Next() ? count.Int(0) : -1;
}

TEST(ExamDatabase, OpensOnlyWhatIsAnSqliteDatabaseAndLeavesEveryOtherFileAsItIs) {
    const TempFolder folder;
    const std::string sqliteHeader("SQLite format 3\0", 16);
    const struct {
        const char* name;
        std::string bytes;  // empty name: no file at all
        bool looksLikeSqlite;
        bool opens;
    } cases[] = {
        {"empty.mdb", "", true, true},
        {"access.mdb", std::string("\0\1\0\0Standard Jet DB\0", 20) + std::string(2048, 'x'), false,
         false},
        {"short.mdb", "SQLite", false, false},
        // The right start, but a header SQLite cannot read: refused before anything writes.
        {"torn.mdb", sqliteHeader + std::string(84, '\xff'), true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = folder / c.name;
        WriteFileBytes(path, c.bytes);
        EXPECT_EQ(ExamDatabase::LooksLikeSqliteFile(path), c.looksLikeSqlite);
        ExamDatabase database;
        EXPECT_EQ(database.Open(path), c.opens);
        EXPECT_EQ(database.IsOpen(), c.opens);
        database.Close();
        EXPECT_EQ(ReadFileBytes(path), c.bytes);
    }
    ExamDatabase database;
    EXPECT_FALSE(ExamDatabase::LooksLikeSqliteFile(folder / "missing.mdb"));
    EXPECT_FALSE(database.Open(folder / "missing.mdb"));
    EXPECT_FALSE(std::filesystem::exists(folder / "missing.mdb"));
    EXPECT_FALSE(database.Open(folder.path()));
    // Unconnected, every statement fails and no table is there to be found.
    EXPECT_FALSE(database.Exec("CREATE TABLE t(v INT)"));
    EXPECT_FALSE(database.HasTable("t").has_value());
    EXPECT_FALSE(database.InTransaction());
}

TEST(ExamDatabase, MakesAnEmptyFileOnlyWhereThereIsNone) {
    const TempFolder folder;
    const auto path = folder / "mingce.mdb";
    ASSERT_TRUE(ExamDatabase::CreateEmptyFile(path));
    EXPECT_EQ(std::filesystem::file_size(path), 0u);
    WriteFileBytes(path, "kept");
    EXPECT_FALSE(ExamDatabase::CreateEmptyFile(path));
    EXPECT_EQ(ReadFileBytes(path), "kept");
    EXPECT_FALSE(ExamDatabase::CreateEmptyFile(folder / "no such folder" / "mingce.mdb"));
}

TEST(ExamDatabase, FindsTablesByTheirExactName) {
    const TempFolder folder;
    ExamDatabase database;
    ASSERT_TRUE(database.Open(MakeDatabase(folder)));
    EXPECT_EQ(database.HasTable("t"), true);
    // The name is bound, never pasted: a name shaped like SQL finds nothing.
    for (const char* name : {"t2", "t' OR '1'='1", ""}) EXPECT_EQ(database.HasTable(name), false);
}

// A transaction ends committed only by a Commit that succeeded; every other way out rolls back.
TEST(ExamDatabase, ATransactionKeepsItsWritesOnlyWhenItsCommitSucceeds) {
    const TempFolder folder;
    const auto path = MakeDatabase(folder);
    ExamDatabase database;
    ASSERT_TRUE(database.Open(path));
    {
        ExamDatabase::Transaction dropped(database, ExamDatabase::Transaction::Kind::Write);
        ASSERT_TRUE(dropped.Begun());
        EXPECT_TRUE(database.InTransaction());
        ASSERT_TRUE(database.Exec("DELETE FROM t"));
        EXPECT_EQ(RowsOf(database), 0);
    }
    EXPECT_FALSE(database.InTransaction());
    EXPECT_EQ(RowsOf(database), 2);
    {
        ExamDatabase::Transaction kept(database, ExamDatabase::Transaction::Kind::Write);
        ASSERT_TRUE(database.Exec("INSERT INTO t VALUES(3)"));
        EXPECT_TRUE(kept.Commit());
    }
    ExamDatabase other;
    ASSERT_TRUE(other.Open(path));
    EXPECT_EQ(RowsOf(other), 3);

    // One transaction at a time on a connection: a second is not begun and commits nothing.
    ExamDatabase::Transaction outer(database, ExamDatabase::Transaction::Kind::Read);
    ASSERT_TRUE(outer.Begun());
    ExamDatabase::Transaction inner(database, ExamDatabase::Transaction::Kind::Write);
    EXPECT_FALSE(inner.Begun());
    EXPECT_FALSE(inner.Commit());
    EXPECT_TRUE(outer.Commit());
}

// Another connection's write transaction holds the file: a write waits for it (the busy
// timeout) and, when it does not end, is refused rather than run half way.
TEST(ExamDatabase, AWriteBesideAnotherWriterIsRefusedWhole) {
    const TempFolder folder;
    const auto path = MakeDatabase(folder);
    ExamDatabase first;
    ExamDatabase second;
    ASSERT_TRUE(first.Open(path));
    ASSERT_TRUE(second.Open(path));
    ExamDatabase::Transaction holding(first, ExamDatabase::Transaction::Kind::Write);
    ASSERT_TRUE(holding.Begun());
    ExamDatabase::Transaction refused(second, ExamDatabase::Transaction::Kind::Write);
    EXPECT_FALSE(refused.Begun());
    EXPECT_FALSE(refused.Commit());
}

// A commit that cannot write the file fails, and the transaction's writes are gone.
TEST(ExamDatabase, ACommitOnAFullDiskFailsAndKeepsNothing) {
    const TempFolder folder;
    const auto path = MakeDatabase(folder);
    const std::string before = ReadFileBytes(path);
    ExamDatabase database;
    ASSERT_TRUE(database.Open(path));
    {
        ExamDatabase::Transaction transaction(database, ExamDatabase::Transaction::Kind::Write);
        ASSERT_TRUE(transaction.Begun());
        ASSERT_TRUE(database.Exec("INSERT INTO t SELECT v FROM t"));
        const test::FullDisk full;
        bool written = database.Exec("INSERT INTO t VALUES(zeroblob(200000))");
        written = written && transaction.Commit();
        EXPECT_FALSE(written);
    }
    EXPECT_FALSE(database.InTransaction());
    EXPECT_EQ(RowsOf(database), 2);
    database.Close();
    EXPECT_EQ(ReadFileBytes(path), before);
}

// A writer killed mid-write (a child that spills its changes into the file and ends without
// committing) leaves a hot journal: a reader reads the state before that write, says so, and
// leaves the file and the journal as they are; a writer then rolls the journal back.
TEST(ExamDatabase, AReaderReadsTheCommittedStateBesideAKilledWritersJournal) {
    const TempFolder folder;
    const auto path = MakeDatabase(folder);
    const std::filesystem::path journal = path.string() + "-journal";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_exec(db,
                     "PRAGMA cache_size=1; BEGIN; DELETE FROM t; WITH RECURSIVE n(v) AS (SELECT 1 "
                     "UNION ALL SELECT v+1 FROM n WHERE v<20000) INSERT INTO t SELECT v FROM n",
                     nullptr, nullptr, nullptr);
        ::_exit(0);  // no commit, no rollback, as a kill
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(std::filesystem::exists(journal));
    const std::string file = ReadFileBytes(path);
    const std::string written = ReadFileBytes(journal);
    {
        ExamDatabase reader;
        ASSERT_TRUE(reader.Open(path, ExamDatabase::Access::ReadOnly));
        EXPECT_TRUE(reader.ReadsCutOffWrite());
        EXPECT_EQ(RowsOf(reader), 2);
        EXPECT_FALSE(reader.Exec("INSERT INTO t VALUES(3)"));
    }
    EXPECT_EQ(ReadFileBytes(path), file);
    EXPECT_EQ(ReadFileBytes(journal), written);

    ExamDatabase writer;
    ASSERT_TRUE(writer.Open(path));
    EXPECT_FALSE(writer.ReadsCutOffWrite());
    EXPECT_EQ(RowsOf(writer), 2);
    EXPECT_FALSE(std::filesystem::exists(journal));
    writer.Close();
    ExamDatabase reader;
    ASSERT_TRUE(reader.Open(path, ExamDatabase::Access::ReadOnly));
    EXPECT_FALSE(reader.ReadsCutOffWrite());
    EXPECT_EQ(RowsOf(reader), 2);
}

}  // namespace
}  // namespace quarnel
