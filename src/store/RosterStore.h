// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's one roster database connection with its one record set, over SQLite in the
// exam workspace's file mingce.mdb (table 基本情况). It keeps the record-set model the operations
// are written against: an open set in insertion order, a current record, and pending field writes
// that Update, AddRecord and every move save. Every operation is safe when nothing is connected:
// it does nothing and reads give empty results.
//
// Conditions are never SQL text: OpenWhere takes the values of a RosterFilter and binds them.
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "store/ExamDatabase.h"
#include "store/RosterStoreClassRuns.h"
#include "store/StudentNotes.h"

struct sqlite3;
struct sqlite3_stmt;

namespace quarnel {

// The fields of the roster's table 基本情况, in its column order: 序号, 姓名, 年级, 班号, 座号,
// 考号, 考场, and 考试状态 (kStatusField), a column only tables written by a later release have.
enum class RecordField { Serial, Name, Grade, ClassNumber, Seat, ExamNumber, Room, Status };

// Selects the records of one class (年级 and 班号 compared as numbers), optionally in one room
// or at some positions of the class.
struct RosterFilter {
    std::int64_t grade = 0;
    std::int64_t classNumber = 0;
    std::optional<std::string> room;  // 考场 equal to this text
    bool matchesNothing = false;      // the class text was not a plain decimal number
    // The records at these positions of the class (1-based, inclusive runs, ascending and
    // disjoint), counted in insertion order; ReadWhere only. Empty: no position condition.
    std::vector<std::pair<std::int64_t, std::int64_t>> positions;
};

// A class of the roster with its head count: the key its records carry and how many there are.
struct RosterClass {
    std::int64_t grade = 0;
    std::int64_t classNumber = 0;
    int headCount = 0;
    friend bool operator==(const RosterClass&, const RosterClass&) = default;
};

// A class as the roster's summary keeps it (store/RosterSummary.h): its head count and the
// allocation text its students' rooms follow (nullopt when no writer checked them).
struct ClassSummary {
    RosterClass counted;
    std::optional<std::string> roomsFollow;
    friend bool operator==(const ClassSummary&, const ClassSummary&) = default;
};

// The fields of one student as the roster import writes them.
struct NewStudentRecord {
    std::int64_t grade = 0;
    std::int64_t classNumber = 0;
    std::string_view name;
    std::string_view seat;
    std::string_view examNumber;
};

class RosterStore {
  public:
    static constexpr const char* kTable = "基本情况";
    static constexpr const char* kCreateTableStatement =
        "Create TABLE 基本情况(序号 INT,姓名 TEXT(8),年级 INT,班号 INT,座号 TEXT(10),考号 "
        "TEXT(20),考场 TEXT(20))";
    // A field the first release's table lacks: an exam made by it reads empty here until the
    // first write of the field adds the column (inside the write's transaction). The statement
    // above stays as it was, so that every release reads every exam's table.
    static constexpr const char* kStatusField = "考试状态";

    RosterStore() = default;
    RosterStore(const RosterStore&) = delete;
    RosterStore& operator=(const RosterStore&) = delete;
    ~RosterStore();

    // Creates the database file at path with the roster's tables (CreateTables), whole: made
    // under a temporary name beside it (which the next writer's start removes after a kill) and
    // renamed into place, so that no kill leaves a file without its tables. False, with no
    // effect, when a file is already there, but for an empty one: what a cut-off making left.
    [[nodiscard]] bool CreateDatabase(const std::filesystem::path& path);
    // Opens the file; a file that is not an SQLite database is left untouched and the store
    // stays unconnected. Replaces an earlier connection. Connecting writes nothing; a reader's
    // connection (ExamDatabase::Access::ReadOnly) writes nothing ever.
    [[nodiscard]] bool Connect(const std::filesystem::path& path,
                               ExamDatabase::Access access = ExamDatabase::Access::ReadWrite);
    bool IsConnected() const { return database_.IsOpen(); }
    // The connection the roster's table lives on, which the exam's other tables share.
    ExamDatabase& Database() { return database_; }
    // Closes the connection (a batch still open is rolled back); the store is then unconnected.
    void Disconnect();
    // Runs one statement given by the program itself (the CREATE TABLE above).
    [[nodiscard]] bool Execute(std::string_view sql);
    // Makes the roster's table, and with it the (empty) tables of its summary, in one
    // transaction: into a new database file.
    [[nodiscard]] bool CreateTables();
    // Adds the index that class lookups use when the table lacks it: a write, never made by
    // opening or reading. Besides the import, which calls it once its records are in, every
    // write of records (Update, a move, DeleteAll, KeepNotedSummary) adds it inside its own
    // transaction, so that it commits or rolls back with that write. Until then class lookups
    // read the table through runs learnt in one pass (RosterStoreClassRuns), writing nothing.
    [[nodiscard]] bool EnsureClassIndex();
    // Whether the table has that index.
    bool HasClassIndex();
    // Whether SQLite's own check finds the file sound (PRAGMA quick_check answers ok).
    bool PassesIntegrityCheck();

    // Counts without touching the open set: every record of the table, and the classes the
    // records name, in the order of their first record, each with its head count. nullopt when
    // the table cannot be read.
    std::optional<int> CountRecords();
    // The records whose status (kStatusField) is this text; 0 for a table without the column.
    std::optional<int> CountWithStatus(std::string_view status);
    // The classes come from the roster's summary when it holds a true one.
    std::optional<std::vector<RosterClass>> CountClasses();
    // The summary the writers keep of the roster (store/RosterSummary.h), or the one noted below
    // while it is still true; nullopt when there is none that is true now. A summary read is
    // noted too, so that it is read once.
    std::optional<std::vector<ClassSummary>> ReadSummary();
    // A summary a check found true without writing anything (a command that may yet refuse
    // changes no byte): kept in memory, true while this connection changes nothing and no other
    // commits. KeepNotedSummary writes it, when still true and the file holds another or none, in a
    // transaction of its own (rooms written by it drop the summary the file held). A write that
    // fails is rolled back and needs no report: the summary only spares reads, and the next command
    // checks the roster again.
    void NoteSummary(std::vector<ClassSummary> summary);
    void KeepNotedSummary();

    void OpenTable(std::string_view table);
    void OpenWhere(std::string_view table, const RosterFilter& filter);
    // Opens a set of no records of the table, to add records to (AddRecord) without reading
    // the records there.
    void OpenForAdding() { Open(RosterFilter{.matchesNothing = true}); }
    int RecordCount() const;

    // The texts of `fields` of every record of
    // each filter: filter by filter, each in insertion order, as OpenWhere per filter would give
    // them, but from one query per class however many filters name it, and without the fields
    // not asked for. Saves the pending writes as an open does; the open set stays as it is.
    // A query that fails (a damaged file) gives what was read and makes ReadFailed() true.
    using RecordTexts = std::vector<std::string>;
    // Whether a store may be used from a thread other than the one that connected it, one thread
    // at a time: whether SQLite was built thread-safe.
    static bool UsableFromAnotherThread();
    std::vector<std::vector<RecordTexts>> ReadWhere(std::span<const RosterFilter> filters,
                                                    std::span<const RecordField> fields);
    // The texts of `fields` of every record whose field `field` holds exactly `text`, in
    // insertion order, past the open set (which stays as it is); a failed query gives what was
    // read and makes ReadFailed() true. For the few records of one value (an exam number).
    std::vector<RecordTexts> ReadWithText(RecordField field, std::string_view text,
                                          std::span<const RecordField> fields);
    // Whether a read since connecting failed part way: what it gave is not the whole roster.
    bool ReadFailed() const { return readFailed_; }

    // AddRecord and the moves first save the pending writes of the current record; false when
    // they cannot be saved (the writes are dropped; inside a batch, the batch then commits
    // nothing). DeleteAll drops the pending writes and deletes the open set's records; false
    // when they cannot be deleted.
    [[nodiscard]] bool AddRecord();
    void WriteText(RecordField field, std::string_view text);
    void WriteInt(RecordField field, std::int64_t value);
    [[nodiscard]] bool Update();
    [[nodiscard]] bool DeleteAll();

    [[nodiscard]] bool MoveFirst();
    [[nodiscard]] bool MoveNext();
    [[nodiscard]] bool Skip(int n);
    // The current record's field as text; empty for an empty field or no current record.
    std::string ReadText(RecordField field) const;

    // One transaction around many AddRecord/Write calls (the roster import). RollbackBatch drops
    // every change since BeginBatch and reloads the open set from the table. A batch still open
    // when the store is closed is rolled back.
    [[nodiscard]] bool BeginBatch();
    [[nodiscard]] bool CommitBatch();
    void RollbackBatch();
    // Inserts the records in their order inside the open batch through statements prepared
    // once, past the record set: no current record, no pending writes, the open set read again
    // when the batch ends. For many records at a time (the roster import). False when no batch
    // is open or an insert fails; the batch then accepts no more writes and commits nothing.
    [[nodiscard]] bool AppendRecords(std::span<const NewStudentRecord> records);

    // The notes kept beside the roster (store/StudentNotes.h): read without touching the open set
    // (nullopt when they cannot be read), and written inside the open batch (false when no batch
    // is open or a write fails; the batch then commits nothing).
    std::optional<std::vector<StudentNote>> ReadStudentNotes();
    [[nodiscard]] bool WriteStudentNotes(std::span<const StudentNote> notes);

    // The reads of one operation that reads many times (the label workbook, the roster export)
    // share one read transaction, begun by the first: SQLite then locks the file and looks for a
    // hot journal once instead of at every query. A write first ends it and then commits as it
    // would without; the end of the scope ends it. Never held across operations.
    class ReadScope {
      public:
        explicit ReadScope(RosterStore& store) : store_(store) { store_.readScope_ = true; }
        ~ReadScope() {
            store_.readScope_ = false;
            store_.EndReadTransaction();
        }
        ReadScope(const ReadScope&) = delete;
        ReadScope& operator=(const ReadScope&) = delete;

      private:
        RosterStore& store_;
    };

  private:
    static constexpr std::size_t kFieldCount = 8;
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;
    using FieldValue = std::variant<std::int64_t, std::string>;
    using Fields = std::array<std::string, kFieldCount>;
    enum class Transaction { None, Read, Implicit, Batch };
    // One record of the open set: its row id (0 until a new record is inserted) and its fields
    // as the set was read; nullopt once a write may have changed them, so they are read again.
    struct OpenRecord {
        std::int64_t rowid = 0;
        std::optional<Fields> fields;
    };

    bool HasCurrent() const { return current_ < records_.size(); }
    void Open(std::optional<RosterFilter> filter);
    void LoadOpenSet();
    void DropPending();
    bool SavePending();
    // The statement in slot, prepared from makeSql() on first use.
    sqlite3_stmt* Prepared(Statement& slot, const std::function<std::string()>& makeSql) const;
    bool SaveNewRecord(unsigned fieldMask);
    bool SaveChangedFields(unsigned fieldMask);
    bool EnsureTransaction();
    void EnsureReadTransaction();
    void EndReadTransaction();
    bool FinishImplicit();
    void NoteWriteFailure();
    bool Run(const char* sql);
    // Whether the table has the status column, read from the schema; when that changes, the
    // statements prepared for the other shape of the table are dropped.
    void ReadColumns();
    bool EnsureStatusColumn();
    // A field as a select list names it: NULL for the status column while the table lacks it.
    std::string SelectedFields(unsigned fieldMask) const;
    void ForgetFields();

    sqlite3* Db() const { return database_.Handle(); }
    ExamDatabase database_;
    // The open set: whether one is open, which records it asked for (nullopt: the whole table)
    // and its records in insertion order.
    bool setOpen_ = false;
    std::optional<RosterFilter> openFilter_;
    std::vector<OpenRecord> records_;
    std::size_t current_ = 0;    // index into records_; == size() means no current record
    bool currentIsNew_ = false;  // added by AddRecord, inserted when its writes are saved
    std::array<std::optional<FieldValue>, kFieldCount> pending_;
    // Saved writes outside a batch gather in an implicit transaction that Update, the next open
    // and closing the store commit: one commit per operation instead of one per record.
    Transaction transaction_ = Transaction::None;
    bool batchFailed_ = false;  // a write of the batch failed; it can only be rolled back
    bool appended_ = false;     // AppendRecord inserted records the open set does not hold
    bool readScope_ = false;    // a ReadScope is open: reads begin a read transaction
    bool readFailed_ = false;   // a ReadWhere query ended in an error
    bool hasStatusColumn_ = false;
    // The summary NoteSummary keeps, with the connection's change count and the file's data
    // version when it was noted.
    std::optional<std::vector<ClassSummary>> notedSummary_;
    std::int64_t notedAtChanges_ = 0;
    std::int64_t notedAtVersion_ = 0;
    bool notedIsStored_ = false;  // the noted summary is the one the file holds
    std::int64_t DataVersion();
    bool NotedSummaryHolds();
    // How class lookups find a class's records in the file as it is now: through the class
    // index, or through runs learnt in one pass when the table has none. Kept while this
    // connection changes nothing and no other commits (as the noted summary); dropped when the
    // schema may have changed (an index made, a rollback). nullptr when the table cannot be read.
    struct ClassLookup {
        bool indexed = false;
        RosterStoreClassRuns runs;
        std::int64_t atChanges = 0;
        std::int64_t atVersion = 0;
    };
    const ClassLookup* CurrentClassLookup();
    std::optional<ClassLookup> classLookup_;
    // Inside a write transaction, before its first write of records: makes the class index
    // there when the table lacks it. False when it cannot be made (the write is then refused).
    bool IndexWithWrite();
    bool indexedInTransaction_ = false;  // the open write transaction has the index
    // Prepared once per set of written fields (bit i: field i) and reused.
    std::array<Statement, 1u << kFieldCount> insertStatements_;
    std::array<Statement, 1u << kFieldCount> updateStatements_;
    // The open set's query: whole table, one class, one class in one room; the last two again
    // for a table without the class index.
    std::array<Statement, 5> openStatements_;
    // ReadWhere's queries, by their text.
    std::map<std::string, Statement> readWhereStatements_;
    // AppendRecords's: one record, and kRowsPerAppend records.
    static constexpr std::size_t kRowsPerAppend = 64;
    Statement appendStatement_;
    Statement appendRowsStatement_;
    Statement countStatement_;
    Statement classCountStatement_;
    Statement deleteStatement_;
    Statement dataVersionStatement_;
    mutable Statement selectStatement_;
};

}  // namespace quarnel
