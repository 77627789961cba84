#include "exam/RosterImport.h"

#include <array>
#include <string_view>
#include <unordered_set>

#include "base/WholeFile.h"
#include "exam/Exam.h"
#include "exam/ExamTexts.h"
#include "exam/PlanSync.h"
#include "exam/RosterHeader.h"
#include "exam/RosterOpenMessages.h"
#include "exam/RosterRowCleaning.h"
#include "exam/RosterTemplate.h"
#include "store/CommaList.h"
#include "xls/ReadLimits.h"
#include "xls/SheetAutomation.h"
#include "xls/SpreadsheetSession.h"

namespace quarnel {
namespace {

// Columns A to E, in the order of the header.
enum Column { kGradeColumn, kClassColumn, kNameColumn, kSeatColumn, kExamNumberColumn };

constexpr const char* kDatabaseUnusable = "无法打开本次考试的名册数据库mingce.mdb,名册没有导入!";
constexpr const char* kDatabaseWriteFailed =
    "名册写入数据库时出错,本次导入的学生已全部撤销,请重新导入!";
constexpr const char* kClassListNotSaved =
    "无法保存程序文件夹中的jilu.ini,本次导入的学生已全部撤销,请检查是否有写入权限后重新导入!";

// The text of one cell; row from 1, column from 0 (A).
std::string CellText(const SheetAutomation& sheets, int column, int row) {
    return std::string(sheets.ValueAt({row - 1, column}));
}

// The header message, empty when row 1 is the header.
std::string HeaderMismatch(SheetAutomation& sheets) {
    std::array<std::string, 5> firstRow;
    for (std::size_t i = 0; i < firstRow.size(); ++i) {
        firstRow[i] = CellText(sheets, static_cast<int>(i), 1);
    }
    return RosterHeaderMismatch(firstRow);
}

struct RowsRead {
    std::vector<RosterRecord> records;
    std::string composition;  // ClassLabelList in first-seen order
    std::string error;        // the first row error; empty when every row was good
};

// The student rows, from row 2 to the row before the first wholly blank row, read before
// anything is written.
RowsRead ReadStudentRows(SheetAutomation& sheets) {
    RowsRead result;
    std::unordered_set<std::string> seen;  // the labels in result.composition
    for (int r = 2; r <= kMaxReadRows; ++r) {
        RosterRowCells cells;
        cells.grade = CellText(sheets, kGradeColumn, r);
        cells.classNumber = CellText(sheets, kClassColumn, r);
        cells.name = CellText(sheets, kNameColumn, r);
        cells.seat = CellText(sheets, kSeatColumn, r);
        cells.examNumber = CellText(sheets, kExamNumberColumn, r);
        if (IsBlankRow(cells)) break;
        CleanedRosterRow row = CleanRosterRow(r, cells);
        if (!row.error.empty()) {
            result.error = std::move(row.error);
            break;
        }
        if (seen.insert(row.record.classLabel).second) {
            result.composition = CommaList::Append(result.composition, row.record.classLabel);
        }
        result.records.push_back(std::move(row.record));
    }
    return result;
}

// Appends the records in the open batch, through one prepared statement; false when an insert
// failed.
bool AppendRecords(RosterStore& store, const std::vector<RosterRecord>& records) {
    for (const RosterRecord& record : records) {
        if (!store.AppendRecord(
                {record.grade, record.classNumber, record.name, record.seat, record.examNumber})) {
            return false;
        }
    }
    return true;
}

// What an import writes besides the records, kept as it was to be put back: jilu.ini, set.ini
// and, for an exam the import makes, that its folder and database were not there.
struct Before {
    FileContent jilu;
    FileContent settings;
    bool folderExisted = false;
    bool databaseExisted = false;
};

std::optional<Before> Capture(const Exam& exam) {
    const std::optional<FileContent> jilu =
        CaptureFile(ExamWorkspace::JiluIni(exam.ProgramFolder()), SettingsFile::kSizeLimit);
    const std::optional<FileContent> settings = exam.CaptureSettings();
    if (!jilu || !settings) return std::nullopt;
    std::error_code ec;
    return Before{*jilu, *settings, std::filesystem::is_directory(exam.Folder(), ec),
                  std::filesystem::exists(exam.Database(), ec)};
}

// Puts back what the import wrote; false when a file could not be put back.
bool PutBack(Exam& exam, const Before& before) {
    bool restored = RestoreFile(ExamWorkspace::JiluIni(exam.ProgramFolder()), before.jilu) &&
                    exam.RestoreSettings(before.settings);
    std::error_code ec;
    if (!before.databaseExisted) {
        exam.Store().Disconnect();
        std::filesystem::remove(exam.Database(), ec);
        restored = !ec && restored;
    }
    if (!before.folderExisted) {
        std::filesystem::remove_all(exam.Folder(), ec);
        restored = !ec && restored;
    }
    exam.Forget();
    return restored;
}

}  // namespace

Outcome PrepareRosterImport(Exam& exam) {
    if (const std::string refusal = exam.NameRefusal(); !refusal.empty()) {
        return Outcome::Refused(refusal);
    }
    std::error_code ec;
    if (std::filesystem::exists(exam.Database(), ec)) {
        return exam.HasDatabase() ? Outcome::Done() : Outcome::Refused(kDatabaseUnusable);
    }
    // A new exam's folder is made only by an import that succeeds; whether it can be made at all
    // (a name too long for a folder, a file of that name) is known now, before the file is asked
    // for, by making it and taking it away again.
    if (std::filesystem::is_directory(exam.Folder(), ec)) return Outcome::Done();
    if (!std::filesystem::create_directory(exam.Folder(), ec)) {
        return Outcome::Refused(kDatabaseUnusable);
    }
    std::filesystem::remove(exam.Folder(), ec);
    return Outcome::Done();
}

RosterImported ImportRoster(Exam& exam, const std::filesystem::path& file) {
    RosterImported result;
    if (const Outcome prepared = PrepareRosterImport(exam); !prepared.ok) {
        result.outcome = prepared;
        return result;
    }
    RowsRead rows;
    {
        SpreadsheetSession reading;
        SheetAutomation& sheets = reading.sheets;
        const OpenResult opened = sheets.OpenWorkbook(file);
        if (opened != OpenResult::Opened) {
            result.outcome = Outcome::Refused(RosterOpenFailureMessage(opened));
            return result;
        }
        sheets.SelectSheet(1);
        if (const std::string wrongHeader = HeaderMismatch(sheets); !wrongHeader.empty()) {
            result.templateToOpen = ExamWorkspace::TemplateFile(exam.ProgramFolder());
            result.outcome = Outcome::Refused(wrongHeader);
            if (!WriteRosterTemplate(result.templateToOpen)) result.templateToOpen.clear();
            return result;
        }
        rows = ReadStudentRows(sheets);
    }
    // All or nothing: a row error changes nothing, and neither does a failed write, which puts
    // back what was written before it (a new exam's folder and database included).
    // A refusal after the rows were read shows the roster's count anew, as it now stands.
    result.countChanged = true;
    result.studentCount = exam.StudentCount();
    if (!rows.error.empty()) {
        result.outcome = Outcome::Refused("导入的表格有错误," + rows.error);
        return result;
    }
    const std::optional<Before> before = Capture(exam);
    if (!before) {
        result.outcome = Outcome::Refused(kClassListNotSaved);
        return result;
    }
    const bool firstRoster = !exam.HasRoster();
    const auto refuse = [&](const char* message) {
        result.outcome = Outcome::Refused(PutBack(exam, *before) ? message : exam::kNotPutBack);
        result.studentCount = exam.StudentCount();
        return result;
    };
    if (!exam.CreateRosterDatabase()) return refuse(kDatabaseUnusable);
    RosterStore& store = exam.Store();
    if (!store.BeginBatch()) return refuse(kDatabaseWriteFailed);
    // The class list (and, for the exam's first roster, the last exam) and set.ini are stored
    // before the records are committed, and put back when the commit fails. The classes of
    // earlier imports stay first, in the order they were first imported.
    std::string composition = exam.ExamRecord(exam::kClassComposition);
    for (const std::string& label : CommaList::Entries(rows.composition)) {
        if (!CommaList::Contains(composition, label)) {
            composition = CommaList::Append(composition, label);
        }
    }
    SettingsFile::Changes record;
    record.Set(exam.Name(), exam::kClassComposition, composition);
    if (firstRoster) record.Set(exam::kOperationRecord, exam::kLastExam, exam.Name());
    if (!SettingsFile::Apply(ExamWorkspace::JiluIni(exam.ProgramFolder()), record)) {
        store.RollbackBatch();
        return refuse(kClassListNotSaved);
    }
    if (!AppendRecords(store, rows.records) || !store.Update()) {
        store.RollbackBatch();
        return refuse(kDatabaseWriteFailed);
    }
    exam.Forget();
    // New students of a class already placed are in no range yet: the class is pending again.
    // The plan now counts the records of the open batch.
    if (const SettingsFile::Changes placed = PlacedClassesInLine(exam);
        !placed.Empty() && !exam.Write(placed)) {
        store.RollbackBatch();
        return refuse(exam::kSettingsNotSaved);
    }
    if (!store.CommitBatch()) return refuse(kDatabaseWriteFailed);
    exam.Forget();
    result.studentCount = exam.StudentCount();
    result.classes = exam.PendingClasses();
    result.outcome = Outcome::Done("导入完毕!");
    return result;
}

}  // namespace quarnel
