// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/RosterStore.h"

#include <sqlite3.h>

#include <algorithm>

#include "base/WholeFile.h"
#include "store/RosterSummary.h"
#include "store/SqlStatement.h"

namespace quarnel {
namespace {

// The fields of 基本情况 in table order; only these names ever reach an SQL statement. The last,
// the status, is a column only tables written by a later release have.
constexpr std::array<std::string_view, 8> kFields = {
    "序号", "姓名", "年级", "班号", "座号", "考号", "考场", RosterStore::kStatusField};
constexpr std::size_t kStatusIndex = kFields.size() - 1;
constexpr const char* kMakeClassIndex =
    "CREATE INDEX IF NOT EXISTS 基本情况_年级班号 ON 基本情况(年级,班号)";

static_assert(kFields.size() == static_cast<std::size_t>(RecordField::Status) + 1);

constexpr std::size_t FieldIndex(RecordField field) { return static_cast<std::size_t>(field); }

std::string FieldList(unsigned fieldMask, std::string_view suffix) {
    std::string list;
    for (std::size_t i = 0; i < kFields.size(); ++i) {
        if ((fieldMask & (1u << i)) == 0) continue;
        if (!list.empty()) list += ",";
        list += kFields[i];
        list += suffix;
    }
    return list;
}

// Resets a cached statement when the step is done, so it can be bound again.
class StatementUse {
  public:
    explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
    ~StatementUse() {
        if (statement_ != nullptr) {
            sqlite3_reset(statement_);
        }
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

  private:
    sqlite3_stmt* statement_;
};

// The text of column from SQLite's own conversion; empty for NULL.
std::string ColumnTextOf(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (text == nullptr) return {};
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

// The condition of a class's records: 年级 and 班号 bound as ?1 and ?2, and without the class
// index a run of row ids bound as ?3 and ?4 (RosterStoreClassRuns).
const char* ClassWhere(bool indexed) {
    return indexed ? "年级=?1 AND 班号=?2" : "rowid BETWEEN ?3 AND ?4 AND 年级=?1 AND 班号=?2";
}

// Steps query, prepared with ClassWhere, through every record of the class in row-id order,
// calling onRecord at each: once with the class index (runs nullptr), else once per run. The
// bindings of other parameters stay. False when a step fails.
bool StepThroughClass(sqlite3_stmt* query, const RosterStoreClassRuns* runs,
                      const RosterStoreClassRuns::ClassKey& key,
                      const std::function<void()>& onRecord) {
    const auto stepAll = [&] {
        int rc = SQLITE_ROW;
        while ((rc = sqlite3_step(query)) == SQLITE_ROW) onRecord();
        sqlite3_reset(query);
        return rc == SQLITE_DONE;
    };
    sqlite3_bind_int64(query, 1, key.first);
    sqlite3_bind_int64(query, 2, key.second);
    if (runs == nullptr) return stepAll();
    for (const RosterStoreClassRuns::Run& run : runs->RunsOf(key)) {
        sqlite3_bind_int64(query, 3, run.first);
        sqlite3_bind_int64(query, 4, run.last);
        if (!stepAll()) return false;
    }
    return true;
}

}  // namespace

void RosterStore::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

RosterStore::~RosterStore() { Disconnect(); }

bool RosterStore::CreateDatabase(const std::filesystem::path& path) {
    std::error_code ec;
    const bool emptyFileThere =
        std::filesystem::is_regular_file(path, ec) && std::filesystem::file_size(path, ec) == 0;
    if (!emptyFileThere && std::filesystem::exists(std::filesystem::symlink_status(path, ec))) {
        return false;
    }
    WholeFileWriter writer(path);
    bool built = false;
    if (!writer.TemporaryPath().empty()) {
        RosterStore building;
        // The journal kept in memory: a kill leaves the temporary file alone, nothing beside it.
        built = building.Connect(writer.TemporaryPath()) &&
                building.Execute("PRAGMA journal_mode=MEMORY") && building.CreateTables();
    }
    if (!built) {
        (void)writer.Abandon();
        return false;
    }
    // A journal beside an empty file covers no page of it; left there, SQLite would roll it
    // into the new database.
    std::filesystem::remove(path.string() + "-journal", ec);
    return !ec && writer.Commit();
}

bool RosterStore::Connect(const std::filesystem::path& path, ExamDatabase::Access access) {
    Disconnect();
    if (!database_.Open(path, access)) return false;
    readFailed_ = false;
    ReadColumns();
    return true;
}

void RosterStore::ReadColumns() {
    sqlite3_stmt* raw = nullptr;
    const std::string sql = std::string("SELECT ") + kStatusField + " FROM 基本情况 LIMIT 0";
    const bool has = sqlite3_prepare_v2(Db(), sql.c_str(), -1, &raw, nullptr) == SQLITE_OK;
    sqlite3_finalize(raw);
    if (has == hasStatusColumn_) return;
    hasStatusColumn_ = has;
    openStatements_ = {};
    readWhereStatements_.clear();
    selectStatement_.reset();
}

// Inside the write's transaction: rolled back with it, the column is gone again.
bool RosterStore::EnsureStatusColumn() {
    if (hasStatusColumn_) return true;
    const std::string sql =
        std::string("ALTER TABLE 基本情况 ADD COLUMN ") + kStatusField + " TEXT(10)";
    if (!Run(sql.c_str())) return false;
    ReadColumns();
    return hasStatusColumn_;
}

std::string RosterStore::SelectedFields(unsigned fieldMask) const {
    std::string list;
    for (std::size_t i = 0; i < kFields.size(); ++i) {
        if ((fieldMask & (1u << i)) == 0) continue;
        if (!list.empty()) list += ",";
        list += i == kStatusIndex && !hasStatusColumn_ ? std::string_view("NULL") : kFields[i];
    }
    return list;
}

// Class lookups (OpenWhere, ReadWhere) go through this index instead of scanning the table.
bool RosterStore::EnsureClassIndex() {
    if (Db() == nullptr) return false;
    SavePending();
    FinishImplicit();
    EndReadTransaction();
    classLookup_.reset();
    return Run(kMakeClassIndex);
}

bool RosterStore::IndexWithWrite() {
    if (indexedInTransaction_) return true;
    if (!HasClassIndex()) {
        if (!Run(kMakeClassIndex)) return false;
        classLookup_.reset();
    }
    indexedInTransaction_ = true;
    return true;
}

const RosterStore::ClassLookup* RosterStore::CurrentClassLookup() {
    const std::int64_t changes = sqlite3_total_changes64(Db());
    const std::int64_t version = DataVersion();
    if (classLookup_ && classLookup_->atChanges == changes && classLookup_->atVersion == version) {
        return &*classLookup_;
    }
    classLookup_.reset();
    ClassLookup lookup;
    lookup.indexed = HasClassIndex();
    if (!lookup.indexed && !lookup.runs.Read(Db())) return nullptr;
    lookup.atChanges = changes;
    lookup.atVersion = version;
    return &classLookup_.emplace(std::move(lookup));
}

bool RosterStore::HasClassIndex() {
    if (Db() == nullptr) return false;
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(Db(),
                           "SELECT 1 FROM sqlite_master WHERE type='index' AND "
                           "name='基本情况_年级班号'",
                           -1, &raw, nullptr) != SQLITE_OK) {
        sqlite3_finalize(raw);
        return false;
    }
    const Statement check(raw);
    return sqlite3_step(raw) == SQLITE_ROW;
}

bool RosterStore::PassesIntegrityCheck() {
    if (Db() == nullptr) return false;
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(Db(), "PRAGMA quick_check", -1, &raw, nullptr) != SQLITE_OK) {
        sqlite3_finalize(raw);
        return false;
    }
    const Statement check(raw);
    // One row "ok" when sound; otherwise one row per problem found.
    return sqlite3_step(raw) == SQLITE_ROW && ColumnTextOf(raw, 0) == "ok" &&
           sqlite3_step(raw) == SQLITE_DONE;
}

std::optional<int> RosterStore::CountRecords() {
    if (Db() == nullptr) return 0;
    SavePending();
    FinishImplicit();
    sqlite3_stmt* query =
        Prepared(countStatement_, [] { return std::string("SELECT COUNT(*) FROM 基本情况"); });
    if (query == nullptr) return std::nullopt;
    EnsureReadTransaction();
    StatementUse use(query);
    if (sqlite3_step(query) != SQLITE_ROW) return std::nullopt;
    return static_cast<int>(sqlite3_column_int64(query, 0));
}

std::optional<int> RosterStore::CountWithStatus(std::string_view status) {
    if (Db() == nullptr || !hasStatusColumn_) return 0;
    SavePending();
    FinishImplicit();
    SqlStatement query(Db(),
                       std::string("SELECT COUNT(*) FROM 基本情况 WHERE ") + kStatusField + "=?");
    query.Bind(1, status);
    EnsureReadTransaction();
    if (!query.Next()) return std::nullopt;
    return static_cast<int>(query.Int(0));
}

std::optional<std::vector<RosterClass>> RosterStore::CountClasses() {
    std::vector<RosterClass> classes;
    if (Db() == nullptr) return classes;
    if (const std::optional<std::vector<ClassSummary>> summary = ReadSummary()) {
        for (const ClassSummary& entry : *summary) classes.push_back(entry.counted);
        return classes;
    }
    // Without the class index the runs of one pass count the classes too, with no sort.
    SavePending();
    FinishImplicit();
    EnsureReadTransaction();
    if (const ClassLookup* lookup = CurrentClassLookup();
        lookup != nullptr && !lookup->indexed && lookup->runs.Counted()) {
        for (const auto& [key, count] : *lookup->runs.Counted()) {
            classes.push_back({key.first, key.second, count});
        }
        return classes;
    }
    sqlite3_stmt* query = Prepared(classCountStatement_, [] {
        return std::string(
            "SELECT 年级,班号,COUNT(*) FROM 基本情况 GROUP BY 年级,班号 ORDER BY MIN(rowid)");
    });
    if (query == nullptr) return std::nullopt;
    EnsureReadTransaction();
    StatementUse use(query);
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(query)) == SQLITE_ROW) {
        classes.push_back({sqlite3_column_int64(query, 0), sqlite3_column_int64(query, 1),
                           static_cast<int>(sqlite3_column_int64(query, 2))});
    }
    if (rc != SQLITE_DONE) return std::nullopt;
    return classes;
}

std::optional<std::vector<ClassSummary>> RosterStore::ReadSummary() {
    if (Db() == nullptr) return std::nullopt;
    SavePending();
    FinishImplicit();
    EnsureReadTransaction();
    // The summary read or noted last, while nothing has been written since: read once.
    if (NotedSummaryHolds()) return notedSummary_;
    std::optional<std::vector<ClassSummary>> stored = roster_summary::Read(database_);
    if (stored) {
        NoteSummary(*stored);
        notedIsStored_ = true;
    }
    return stored;
}

std::int64_t RosterStore::DataVersion() {
    sqlite3_stmt* version =
        Prepared(dataVersionStatement_, [] { return std::string("PRAGMA data_version"); });
    if (version == nullptr) return -1;
    StatementUse use(version);
    return sqlite3_step(version) == SQLITE_ROW ? sqlite3_column_int64(version, 0) : -1;
}

bool RosterStore::NotedSummaryHolds() {
    return notedSummary_ && sqlite3_total_changes64(Db()) == notedAtChanges_ &&
           DataVersion() == notedAtVersion_;
}

void RosterStore::NoteSummary(std::vector<ClassSummary> summary) {
    if (Db() == nullptr) return;
    SavePending();
    FinishImplicit();
    notedSummary_ = std::move(summary);
    notedIsStored_ = false;
    notedAtChanges_ = sqlite3_total_changes64(Db());
    notedAtVersion_ = DataVersion();
}

void RosterStore::KeepNotedSummary() {
    if (Db() == nullptr || !notedSummary_ || (notedIsStored_ && NotedSummaryHolds()) ||
        !BeginBatch()) {
        return;
    }
    // Checked inside the transaction, with the file locked for reading: nothing comes between.
    if (roster_summary::Read(database_) == notedSummary_ || !NotedSummaryHolds()) {
        notedSummary_.reset();
        RollbackBatch();  // read only: nothing to commit
        return;
    }
    const std::vector<ClassSummary> noted = std::move(*notedSummary_);
    notedSummary_.reset();
    if (!IndexWithWrite() || !roster_summary::Write(database_, noted) || !CommitBatch())
        RollbackBatch();
}

void RosterStore::Disconnect() {
    if (Db() == nullptr) return;
    if (transaction_ == Transaction::Batch) {
        RollbackBatch();
    } else {
        SavePending();
        FinishImplicit();
        EndReadTransaction();
    }
    insertStatements_ = {};
    updateStatements_ = {};
    openStatements_ = {};
    readWhereStatements_.clear();
    appendStatement_.reset();
    appendRowsStatement_.reset();
    countStatement_.reset();
    classCountStatement_.reset();
    deleteStatement_.reset();
    selectStatement_.reset();
    dataVersionStatement_.reset();
    classLookup_.reset();
    database_.Close();
    notedSummary_.reset();
    hasStatusColumn_ = false;
    setOpen_ = false;
    openFilter_.reset();
    records_.clear();
    current_ = 0;
    DropPending();
}

bool RosterStore::Execute(std::string_view sql) {
    if (Db() == nullptr) return false;
    SavePending();
    FinishImplicit();
    EndReadTransaction();
    sqlite3_stmt* raw = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(Db(), sql.data(), static_cast<int>(sql.size()), &raw, &tail) !=
        SQLITE_OK) {
        sqlite3_finalize(raw);
        return false;
    }
    Statement statement(raw);
    // One statement only: anything after it but blanks and a ";" is refused.
    for (const char* p = tail; p != nullptr && p < sql.data() + sql.size(); ++p) {
        if (*p != ' ' && *p != '\t' && *p != '\r' && *p != '\n' && *p != ';') return false;
    }
    if (raw == nullptr) return false;
    int rc = SQLITE_ROW;
    while (rc == SQLITE_ROW) rc = sqlite3_step(raw);
    ForgetFields();
    classLookup_.reset();
    if (rc != SQLITE_DONE) return false;
    ReadColumns();
    return true;
}

bool RosterStore::CreateTables() {
    if (!BeginBatch()) return false;
    if (!Run(kCreateTableStatement) || !roster_summary::MakeTables(database_) || !CommitBatch()) {
        RollbackBatch();
        return false;
    }
    classLookup_.reset();
    ReadColumns();
    return true;
}

sqlite3_stmt* RosterStore::Prepared(Statement& slot,
                                    const std::function<std::string()>& makeSql) const {
    if (!slot) {
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v3(Db(), makeSql().c_str(), -1, SQLITE_PREPARE_PERSISTENT, &raw,
                               nullptr) != SQLITE_OK) {
            sqlite3_finalize(raw);
            return nullptr;
        }
        slot.reset(raw);
    }
    return slot.get();
}

void RosterStore::OpenTable(std::string_view table) {
    if (table != kTable) {
        SavePending();
        FinishImplicit();
        setOpen_ = false;
        records_.clear();
        current_ = 0;
        return;
    }
    Open(std::nullopt);
}

void RosterStore::OpenWhere(std::string_view table, const RosterFilter& filter) {
    if (table != kTable) {
        OpenTable(table);
        return;
    }
    Open(filter);
}

void RosterStore::Open(std::optional<RosterFilter> filter) {
    SavePending();
    FinishImplicit();
    setOpen_ = true;
    openFilter_ = std::move(filter);
    LoadOpenSet();
    current_ = 0;
}

// Reads the open set's row ids and fields in one statement (one per run of the class without
// the class index), so reads need no query of their own.
void RosterStore::LoadOpenSet() {
    records_.clear();
    current_ = 0;
    currentIsNew_ = false;
    pending_ = {};
    if (Db() == nullptr || !setOpen_ || (openFilter_ && openFilter_->matchesNothing)) return;
    EnsureReadTransaction();
    const ClassLookup* lookup = openFilter_ ? CurrentClassLookup() : nullptr;
    if (openFilter_ && lookup == nullptr) return;
    const bool inRoom = openFilter_ && openFilter_->room;
    const bool indexed = lookup == nullptr || lookup->indexed;
    // Slots: the whole table; one class; one class in one room; the same two by runs.
    const std::size_t shape = !openFilter_ ? 0 : (inRoom ? 2 : 1) + (indexed ? 0 : 2);
    sqlite3_stmt* query = Prepared(openStatements_[shape], [&] {
        std::string sql = "SELECT rowid,";
        sql += SelectedFields((1u << kFieldCount) - 1);
        sql += " FROM 基本情况";
        if (openFilter_) sql += std::string(" WHERE ") + ClassWhere(indexed);
        if (inRoom) sql += " AND 考场=?5";
        sql += " ORDER BY rowid";
        return sql;
    });
    if (query == nullptr) return;
    const auto take = [&] {
        OpenRecord& record = records_.emplace_back();
        record.rowid = sqlite3_column_int64(query, 0);
        record.fields.emplace();
        for (std::size_t i = 0; i < kFieldCount; ++i) {
            (*record.fields)[i] = ColumnTextOf(query, static_cast<int>(i) + 1);
        }
    };
    if (!openFilter_) {
        StatementUse use(query);
        while (sqlite3_step(query) == SQLITE_ROW) take();
        return;
    }
    if (inRoom) {
        sqlite3_bind_text(query, 5, openFilter_->room->data(),
                          static_cast<int>(openFilter_->room->size()), SQLITE_TRANSIENT);
    }
    (void)StepThroughClass(query, indexed ? nullptr : &lookup->runs,
                           {openFilter_->grade, openFilter_->classNumber}, take);
}

namespace {

// Whether the record at position (1-based, in insertion order) of its class, whose 考场 is
// column `column` of statement, belongs to filter: it must stand at one of the filter's
// positions when it names any, and in its room when it names one: a 考场 that is a text of the
// same bytes, as SQLite's 考场=? compares a TEXT column with a bound text (no other kind of
// value equals one).
bool InFilter(sqlite3_stmt* statement, int column, std::int64_t position,
              const RosterFilter& filter) {
    if (!filter.positions.empty() &&
        std::none_of(filter.positions.begin(), filter.positions.end(), [&](const auto& run) {
            return run.first <= position && position <= run.second;
        })) {
        return false;
    }
    if (!filter.room) return true;
    if (sqlite3_column_type(statement, column) != SQLITE_TEXT) return false;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    const auto size = static_cast<std::size_t>(sqlite3_column_bytes(statement, column));
    return std::string_view(text, size) == *filter.room;
}

}  // namespace

// One query per class for all the filters of that class, so that a class split over several
// rooms is read once however many of its rooms are asked for; the room of each record is
// compared here. The records come in insertion order: the class index holds a class's records
// by row id, and ORDER BY rowid keeps that order without a sort when the index is used; without
// the index the class is read run by run along the row ids (ClassLookup).
std::vector<std::vector<RosterStore::RecordTexts>> RosterStore::ReadWhere(
    std::span<const RosterFilter> filters, std::span<const RecordField> fields) {
    // The queries of one call read one snapshot under one lock, however many classes they read.
    if (!readScope_) {
        const ReadScope scope(*this);
        return ReadWhere(filters, fields);
    }
    std::vector<std::vector<RecordTexts>> groups(filters.size());
    if (Db() == nullptr) return groups;
    SavePending();
    FinishImplicit();
    std::string columns;
    for (const RecordField field : fields) {
        columns += ",";
        columns += SelectedFields(1u << FieldIndex(field));
    }
    EnsureReadTransaction();
    const ClassLookup* lookup = CurrentClassLookup();
    sqlite3_stmt* query =
        lookup == nullptr ? nullptr
                          : Prepared(readWhereStatements_[columns + (lookup->indexed ? "" : "*")],
                                     [&columns, lookup] {
                                         return "SELECT 考场" + columns + " FROM 基本情况 WHERE " +
                                                ClassWhere(lookup->indexed) + " ORDER BY rowid";
                                     });
    if (query == nullptr) {
        readFailed_ = true;
        return groups;
    }
    using ClassKey = RosterStoreClassRuns::ClassKey;
    // The filters of each class, in the order they were given.
    std::map<ClassKey, std::vector<std::size_t>> byClass;
    for (std::size_t i = 0; i < filters.size(); ++i) {
        if (!filters[i].matchesNothing) {
            byClass[{filters[i].grade, filters[i].classNumber}].push_back(i);
        }
    }
    const auto fieldCount = static_cast<int>(fields.size());
    std::vector<std::size_t> matched;
    for (const auto& entry : byClass) {
        // Named apart: clang before 16 cannot capture a structured binding in a lambda.
        const auto& classKey = entry.first;
        const auto& classFilters = entry.second;
        std::int64_t position = 0;
        const auto take = [&] {
            ++position;
            matched.clear();
            for (const std::size_t i : classFilters) {
                if (InFilter(query, 0, position, filters[i])) matched.push_back(i);
            }
            if (matched.empty()) return;
            RecordTexts record;
            record.reserve(fields.size());
            for (int f = 0; f < fieldCount; ++f) record.push_back(ColumnTextOf(query, f + 1));
            for (std::size_t k = 0; k + 1 < matched.size(); ++k) {
                groups[matched[k]].push_back(record);
            }
            groups[matched.back()].push_back(std::move(record));
        };
        if (!StepThroughClass(query, lookup->indexed ? nullptr : &lookup->runs, classKey, take)) {
            readFailed_ = true;
        }
    }
    return groups;
}

std::vector<RosterStore::RecordTexts> RosterStore::ReadWithText(
    RecordField field, std::string_view text, std::span<const RecordField> fields) {
    std::vector<RecordTexts> records;
    if (Db() == nullptr) return records;
    SavePending();
    FinishImplicit();
    std::string sql = "SELECT ";
    for (std::size_t f = 0; f < fields.size(); ++f) {
        if (f > 0) sql += ",";
        sql += SelectedFields(1u << FieldIndex(fields[f]));
    }
    if (fields.empty()) sql += "NULL";
    sql += " FROM 基本情况 WHERE " + SelectedFields(1u << FieldIndex(field)) + "=?1 ORDER BY rowid";
    EnsureReadTransaction();
    SqlStatement query(Db(), sql);
    query.Bind(1, text);
    while (query.Next()) {
        RecordTexts& record = records.emplace_back();
        for (std::size_t f = 0; f < fields.size(); ++f) {
            record.push_back(query.Text(static_cast<int>(f)));
        }
    }
    if (query.Failed()) readFailed_ = true;
    return records;
}

bool RosterStore::UsableFromAnotherThread() { return sqlite3_threadsafe() != 0; }

void RosterStore::ForgetFields() {
    for (OpenRecord& record : records_) record.fields.reset();
}

int RosterStore::RecordCount() const { return static_cast<int>(records_.size()); }

bool RosterStore::AddRecord() {
    if (Db() == nullptr) return false;
    const bool saved = SavePending();
    records_.emplace_back();  // the row id is known once the record is inserted
    current_ = records_.size() - 1;
    currentIsNew_ = true;
    return saved;
}

void RosterStore::WriteText(RecordField field, std::string_view text) {
    if (Db() == nullptr || !HasCurrent()) return;
    pending_[FieldIndex(field)] = std::string(text);
}

void RosterStore::WriteInt(RecordField field, std::int64_t value) {
    if (Db() == nullptr || !HasCurrent()) return;
    pending_[FieldIndex(field)] = value;
}

bool RosterStore::Update() {
    if (Db() == nullptr) return false;
    bool saved = SavePending();
    if (transaction_ == Transaction::Implicit) saved = FinishImplicit() && saved;
    return saved && !batchFailed_;
}

void RosterStore::DropPending() {
    pending_ = {};
    if (currentIsNew_ && HasCurrent()) {
        records_.erase(records_.begin() + static_cast<std::ptrdiff_t>(current_));
    }
    currentIsNew_ = false;
}

bool RosterStore::SavePending() {
    if (Db() == nullptr || !HasCurrent()) return true;
    unsigned fieldMask = 0;
    for (std::size_t i = 0; i < kFieldCount; ++i) {
        if (pending_[i]) fieldMask |= 1u << i;
    }
    if (!currentIsNew_ && fieldMask == 0) return true;
    if (batchFailed_ || !EnsureTransaction()) {
        DropPending();
        return false;
    }
    // Adding the status column is the record's first write: when it fails, so does the record,
    // and a batch commits nothing.
    if (((fieldMask & (1u << kStatusIndex)) != 0 && !EnsureStatusColumn()) || !IndexWithWrite()) {
        DropPending();
        NoteWriteFailure();
        return false;
    }
    const bool saved = currentIsNew_ ? SaveNewRecord(fieldMask) : SaveChangedFields(fieldMask);
    if (!saved) {
        DropPending();
        NoteWriteFailure();
        return false;
    }
    pending_ = {};
    currentIsNew_ = false;
    return true;
}

namespace {

// Binds the pending values of the fields in fieldMask to parameters 1, 2, ...; returns the next.
template <typename Values>
int BindFields(sqlite3_stmt* statement, const Values& values, unsigned fieldMask) {
    int parameter = 1;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if ((fieldMask & (1u << i)) == 0) continue;
        const auto& value = *values[i];
        if (const auto* number = std::get_if<std::int64_t>(&value)) {
            sqlite3_bind_int64(statement, parameter, *number);
        } else {
            const std::string& text = std::get<std::string>(value);
            sqlite3_bind_text(statement, parameter, text.data(), static_cast<int>(text.size()),
                              SQLITE_STATIC);
        }
        ++parameter;
    }
    return parameter;
}

}  // namespace

bool RosterStore::SaveNewRecord(unsigned fieldMask) {
    sqlite3_stmt* statement = Prepared(insertStatements_[fieldMask], [fieldMask] {
        if (fieldMask == 0) return std::string("INSERT INTO 基本情况 DEFAULT VALUES");
        std::string sql = "INSERT INTO 基本情况(";
        sql += FieldList(fieldMask, "");
        sql += ") VALUES(?";
        for (unsigned rest = fieldMask & (fieldMask - 1); rest != 0; rest &= rest - 1) sql += ",?";
        sql += ")";
        return sql;
    });
    if (statement == nullptr) return false;
    StatementUse use(statement);
    BindFields(statement, pending_, fieldMask);
    if (sqlite3_step(statement) != SQLITE_DONE) return false;
    records_[current_].rowid = sqlite3_last_insert_rowid(Db());
    return true;
}

bool RosterStore::SaveChangedFields(unsigned fieldMask) {
    sqlite3_stmt* statement = Prepared(updateStatements_[fieldMask], [fieldMask] {
        std::string sql = "UPDATE 基本情况 SET ";
        sql += FieldList(fieldMask, "=?");
        sql += " WHERE rowid=?";
        return sql;
    });
    if (statement == nullptr) return false;
    StatementUse use(statement);
    const int rowidParameter = BindFields(statement, pending_, fieldMask);
    sqlite3_bind_int64(statement, rowidParameter, records_[current_].rowid);
    // The stored values are SQLite's conversion of the written ones: read them again.
    records_[current_].fields.reset();
    return sqlite3_step(statement) == SQLITE_DONE;
}

bool RosterStore::Run(const char* sql) { return database_.Exec(sql); }

bool RosterStore::EnsureTransaction() {
    EndReadTransaction();
    if (transaction_ != Transaction::None) return true;
    if (!Run("BEGIN")) return false;
    transaction_ = Transaction::Implicit;
    indexedInTransaction_ = false;
    return true;
}

void RosterStore::EnsureReadTransaction() {
    if (readScope_ && transaction_ == Transaction::None && Run("BEGIN")) {
        transaction_ = Transaction::Read;
    }
}

void RosterStore::EndReadTransaction() {
    if (Db() == nullptr || transaction_ != Transaction::Read) return;
    transaction_ = Transaction::None;
    if (!Run("COMMIT") && !sqlite3_get_autocommit(Db())) Run("ROLLBACK");
}

bool RosterStore::FinishImplicit() {
    if (Db() == nullptr || transaction_ != Transaction::Implicit) return true;
    transaction_ = Transaction::None;
    if (Run("COMMIT")) return true;
    if (!sqlite3_get_autocommit(Db())) Run("ROLLBACK");
    classLookup_.reset();
    ReadColumns();
    LoadOpenSet();
    return false;
}

// After a failed write SQLite may have rolled the whole transaction back on its own. A batch then
// accepts no more writes (they would each commit alone); an implicit transaction just ends.
void RosterStore::NoteWriteFailure() {
    if (transaction_ == Transaction::Batch) {
        batchFailed_ = true;
        ForgetFields();
    } else if (transaction_ == Transaction::Implicit && sqlite3_get_autocommit(Db())) {
        transaction_ = Transaction::None;
        classLookup_.reset();
        ReadColumns();
        LoadOpenSet();
    }
}

bool RosterStore::DeleteAll() {
    if (Db() == nullptr) return false;
    DropPending();
    bool deleted = false;
    if (!batchFailed_ && EnsureTransaction()) {
        sqlite3_stmt* statement = Prepared(
            deleteStatement_, [] { return std::string("DELETE FROM 基本情况 WHERE rowid=?"); });
        deleted = statement != nullptr && IndexWithWrite();
        for (std::size_t i = 0; deleted && i < records_.size(); ++i) {
            StatementUse use(statement);
            sqlite3_bind_int64(statement, 1, records_[i].rowid);
            deleted = sqlite3_step(statement) == SQLITE_DONE;
        }
        if (!deleted) NoteWriteFailure();
        deleted = FinishImplicit() && deleted;
    }
    LoadOpenSet();
    return deleted;
}

bool RosterStore::MoveFirst() {
    const bool saved = SavePending();
    current_ = 0;
    return saved;
}

bool RosterStore::MoveNext() {
    const bool saved = SavePending();
    if (HasCurrent()) ++current_;
    return saved;
}

bool RosterStore::Skip(int n) {
    const bool saved = SavePending();
    const auto target = static_cast<std::int64_t>(current_) + n;
    current_ = target < 0 || target > static_cast<std::int64_t>(records_.size())
                   ? records_.size()
                   : static_cast<std::size_t>(target);
    return saved;
}

std::string RosterStore::ReadText(RecordField field) const {
    if (Db() == nullptr || !HasCurrent()) return {};
    const std::size_t index = FieldIndex(field);
    if (const auto& value = pending_[index]) {
        if (const auto* number = std::get_if<std::int64_t>(&*value)) return std::to_string(*number);
        return std::get<std::string>(*value);
    }
    if (currentIsNew_) return {};
    const OpenRecord& record = records_[current_];
    if (record.fields) return (*record.fields)[index];
    sqlite3_stmt* statement = Prepared(selectStatement_, [this] {
        std::string sql = "SELECT ";
        sql += SelectedFields((1u << kFieldCount) - 1);
        sql += " FROM 基本情况 WHERE rowid=?";
        return sql;
    });
    if (statement == nullptr) return {};
    StatementUse use(statement);
    sqlite3_bind_int64(statement, 1, record.rowid);
    if (sqlite3_step(statement) != SQLITE_ROW) return {};
    return ColumnTextOf(statement, static_cast<int>(index));
}

bool RosterStore::BeginBatch() {
    if (Db() == nullptr || transaction_ == Transaction::Batch) return false;
    SavePending();
    FinishImplicit();
    EndReadTransaction();
    // The pages a batch changes stay in memory until it commits, instead of spilling into the
    // file half way (which syncs the journal an extra time and writes pages twice). Memory grows
    // only with what the batch writes.
    if (!Run("PRAGMA cache_size=-262144") || !Run("BEGIN")) return false;
    transaction_ = Transaction::Batch;
    batchFailed_ = false;
    indexedInTransaction_ = false;
    return true;
}

bool RosterStore::CommitBatch() {
    if (Db() == nullptr || transaction_ != Transaction::Batch) return false;
    SavePending();
    if (!batchFailed_ && Run("COMMIT")) {
        transaction_ = Transaction::None;
        if (appended_) {
            appended_ = false;
            const std::size_t current = current_;
            LoadOpenSet();
            current_ = std::min(current, records_.size());
        }
        return true;
    }
    RollbackBatch();
    return false;
}

void RosterStore::RollbackBatch() {
    if (Db() == nullptr || transaction_ != Transaction::Batch) return;
    DropPending();
    if (!sqlite3_get_autocommit(Db())) Run("ROLLBACK");
    transaction_ = Transaction::None;
    batchFailed_ = false;
    classLookup_.reset();
    ReadColumns();
    appended_ = false;
    const std::int64_t currentRowid = HasCurrent() ? records_[current_].rowid : 0;
    LoadOpenSet();
    for (std::size_t i = 0; i < records_.size(); ++i) {
        if (records_[i].rowid == currentRowid) current_ = i;
    }
}

std::optional<std::vector<StudentNote>> RosterStore::ReadStudentNotes() {
    if (Db() == nullptr) return std::vector<StudentNote>();
    SavePending();
    FinishImplicit();
    EnsureReadTransaction();
    return student_notes::Read(database_);
}

bool RosterStore::WriteStudentNotes(std::span<const StudentNote> notes) {
    if (Db() == nullptr || transaction_ != Transaction::Batch || batchFailed_) return false;
    SavePending();
    if (student_notes::Write(database_, notes)) return true;
    NoteWriteFailure();
    return false;
}

bool RosterStore::AppendRecords(std::span<const NewStudentRecord> records) {
    if (Db() == nullptr || transaction_ != Transaction::Batch || batchFailed_) return false;
    SavePending();
    while (!records.empty()) {
        // Many rows to a statement: SQLite's work per statement is paid once per many records.
        const std::size_t rows = records.size() >= kRowsPerAppend ? kRowsPerAppend : 1;
        sqlite3_stmt* statement =
            Prepared(rows == 1 ? appendStatement_ : appendRowsStatement_, [rows] {
                std::string sql = "INSERT INTO 基本情况(年级,班号,姓名,座号,考号) VALUES";
                for (std::size_t i = 0; i < rows; ++i)
                    sql += i == 0 ? "(?,?,?,?,?)" : ",(?,?,?,?,?)";
                return sql;
            });
        if (statement == nullptr) {
            NoteWriteFailure();
            return false;
        }
        StatementUse use(statement);
        for (std::size_t i = 0; i < rows; ++i) {
            const NewStudentRecord& record = records[i];
            const int first = static_cast<int>(5 * i) + 1;
            sqlite3_bind_int64(statement, first, record.grade);
            sqlite3_bind_int64(statement, first + 1, record.classNumber);
            const std::string_view texts[] = {record.name, record.seat, record.examNumber};
            for (int t = 0; t < 3; ++t) {
                // An empty text is stored as one, as WriteText stores it, never as NULL.
                const char* text = texts[t].empty() ? "" : texts[t].data();
                sqlite3_bind_text(statement, first + 2 + t, text, static_cast<int>(texts[t].size()),
                                  SQLITE_STATIC);
            }
        }
        appended_ = true;
        if (sqlite3_step(statement) != SQLITE_DONE) {
            NoteWriteFailure();
            return false;
        }
        records = records.subspan(rows);
    }
    return true;
}

}  // namespace quarnel
