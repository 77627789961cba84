#include "exam/RosterImport.h"

#include <array>
#include <string_view>
#include <unordered_set>

#include "exam/Exam.h"
#include "exam/ExamTexts.h"
#include "exam/PlanSync.h"
#include "exam/PrintChecks.h"
#include "exam/RosterHeader.h"
#include "exam/RosterOpenMessages.h"
#include "exam/RosterRowCleaning.h"
#include "exam/RosterTemplate.h"
#include "store/CommaList.h"
#include "xls/CellAddress.h"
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
std::string CellText(SheetAutomation& sheets, int column, int row) {
    const std::string cell = FormatCellAddress({row - 1, column});
    sheets.SetRange(cell, cell);
    return sheets.Value();
}

// The header message, empty when row 1 is the header.
std::string HeaderMismatch(SheetAutomation& sheets) {
    std::array<std::string, 5> firstRow;
    for (std::size_t i = 0; i < firstRow.size(); ++i) {
        firstRow[i] = CellText(sheets, static_cast<int>(i), 1);
    }
    return RosterHeaderMismatch(firstRow);
}

// Reads the student rows, from row 2 to the row before the first wholly blank row; a row error
// ends the reading with its message.
void ReadStudentRows(SheetAutomation& sheets, RosterRowsRead& read) {
    std::unordered_set<std::string> seen;  // the labels in read.composition
    for (int r = 2; r <= kMaxRows; ++r) {
        RosterRowCells cells;
        cells.grade = CellText(sheets, kGradeColumn, r);
        cells.classNumber = CellText(sheets, kClassColumn, r);
        cells.name = CellText(sheets, kNameColumn, r);
        cells.seat = CellText(sheets, kSeatColumn, r);
        cells.examNumber = CellText(sheets, kExamNumberColumn, r);
        if (IsBlankRow(cells)) break;
        CleanedRosterRow row = CleanRosterRow(r, cells);
        if (!row.error.empty()) {
            read.outcome = Outcome::Refused("导入的表格有错误," + row.error);
            return;
        }
        if (seen.insert(row.record.classLabel).second) {
            read.composition.push_back(row.record.classLabel);
        }
        read.rows.push_back({r, std::move(row.record)});
    }
}

void AppendStudentRows(RosterStore& store, const std::vector<RosterRow>& rows) {
    for (const RosterRow& row : rows) {
        const RosterRecord& record = row.record;
        store.AddRecord();
        store.WriteInt("年级", record.grade);
        store.WriteInt("班号", record.classNumber);
        store.WriteText("姓名", record.name);
        store.WriteText("座号", record.seat);
        store.WriteText("考号", record.examNumber);
    }
}

}  // namespace

Outcome PrepareRosterImport(Exam& exam) {
    if (const std::string refusal = exam.NameRefusal(); !refusal.empty()) {
        return Outcome::Refused(refusal);
    }
    if (!exam.CreateRosterDatabase()) return Outcome::Refused(kDatabaseUnusable);
    return Outcome::Done();
}

std::vector<std::string> RosterRowWarnings(const std::vector<RosterRow>& rows) {
    std::vector<CheckedStudent> students;
    students.reserve(rows.size());
    for (const RosterRow& row : rows) {
        students.push_back({"第" + std::to_string(row.row) + "行", row.record.classLabel,
                            row.record.name, row.record.examNumber});
    }
    return StudentWarnings(students);
}

RosterRowsRead ReadRosterRows(const Exam& exam, const std::filesystem::path& file) {
    RosterRowsRead read;
    SpreadsheetSession reading;
    SheetAutomation& sheets = reading.sheets;
    const OpenResult opened = sheets.OpenWorkbook(file);
    if (opened != OpenResult::Opened) {
        read.outcome = Outcome::Refused(RosterOpenFailureMessage(opened));
        return read;
    }
    sheets.SelectSheet(1);
    if (const std::string wrongHeader = HeaderMismatch(sheets); !wrongHeader.empty()) {
        read.templateToOpen = ExamWorkspace::TemplateFile(exam.ProgramFolder());
        WriteRosterTemplate(read.templateToOpen);
        read.outcome = Outcome::Refused(wrongHeader);
        return read;
    }
    read.headerRead = true;
    ReadStudentRows(sheets, read);
    return read;
}

RosterImported ImportRoster(Exam& exam, const std::filesystem::path& file) {
    RosterImported result;
    RosterRowsRead read = ReadRosterRows(exam, file);
    result.templateToOpen = std::move(read.templateToOpen);
    if (!read.outcome.ok) {
        result.outcome = std::move(read.outcome);
        // A row error reports the students as they stand, as an import cut short would.
        result.studentCount = exam.StudentCount();
        result.countChanged = read.headerRead;
        return result;
    }
    // All or nothing: a failed write leaves the records of earlier imports alone and none of
    // this one.
    RosterStore& store = exam.Store();
    if (!store.BeginBatch()) {
        result.outcome = Outcome::Refused(kDatabaseWriteFailed);
        return result;
    }
    AppendStudentRows(store, read.rows);

    // The class list is stored before the records are committed: a crash in between leaves the
    // new class list over the earlier records, which importing again mends, rather than the new
    // records without their classes, which importing again would add a second time.
    // The classes of earlier imports stay, first, in the order they were first imported.
    const std::string earlierComposition = exam.ExamRecord(exam::kClassComposition);
    std::string composition = earlierComposition;
    for (const std::string& label : read.composition) {
        if (!CommaList::Contains(composition, label)) {
            composition = CommaList::Append(composition, label);
        }
    }
    const bool classListSaved = exam.WriteExamRecord(exam::kClassComposition, composition);
    const bool written = classListSaved && store.Update() && store.CommitBatch();
    if (!written) {
        store.RollbackBatch();  // reloads the open set: the table as it now stands
        if (classListSaved) exam.WriteExamRecord(exam::kClassComposition, earlierComposition);
    }
    result.studentCount = exam.StudentCount();
    result.countChanged = true;

    if (!classListSaved) {
        result.outcome = Outcome::Refused(kClassListNotSaved);
    } else if (!written) {
        result.outcome = Outcome::Refused(kDatabaseWriteFailed);
    } else {
        // New students of a class already placed are in no range yet: the class is pending again.
        // Should set.ini refuse the change, the next open of the exam makes it.
        BringPlacedClassesInLine(exam);
        result.classes = exam.PendingClasses();
        result.warnings = RosterRowWarnings(read.rows);
        result.outcome = Outcome::Done("导入完毕!");
    }
    return result;
}

}  // namespace quarnel
