#include "exam/RosterImport.h"

#include <array>
#include <string_view>
#include <unordered_set>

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

struct RowsAppended {
    std::string composition;  // ClassLabelList in first-seen order
    std::string error;        // the first row error; empty when every row was good
    bool inserted = true;     // every record appended was inserted
};

// Appends one record per student row, from row 2 to the row before the first wholly blank row.
RowsAppended AppendStudentRows(SheetAutomation& sheets, RosterStore& store) {
    RowsAppended result;
    std::unordered_set<std::string> seen;  // the labels in result.composition
    for (int r = 2; r <= kMaxReadRows; ++r) {
        RosterRowCells cells;
        cells.grade = CellText(sheets, kGradeColumn, r);
        cells.classNumber = CellText(sheets, kClassColumn, r);
        cells.name = CellText(sheets, kNameColumn, r);
        cells.seat = CellText(sheets, kSeatColumn, r);
        cells.examNumber = CellText(sheets, kExamNumberColumn, r);
        if (IsBlankRow(cells)) break;
        const CleanedRosterRow row = CleanRosterRow(r, cells);
        if (!row.error.empty()) {
            result.error = row.error;
            break;
        }
        const RosterRecord& record = row.record;
        // After a failed insert the rows are still read, for their errors and classes.
        result.inserted = store.AppendRecord({record.grade, record.classNumber, record.name,
                                              record.seat, record.examNumber}) &&
                          result.inserted;
        if (seen.insert(record.classLabel).second) {
            result.composition = CommaList::Append(result.composition, record.classLabel);
        }
    }
    return result;
}

}  // namespace

Outcome PrepareRosterImport(Exam& exam) {
    if (const std::string refusal = exam.NameRefusal(); !refusal.empty()) {
        return Outcome::Refused(refusal);
    }
    if (!exam.CreateRosterDatabase()) return Outcome::Refused(kDatabaseUnusable);
    return Outcome::Done();
}

RosterImported ImportRoster(Exam& exam, const std::filesystem::path& file) {
    RosterImported result;
    RowsAppended rows;
    RosterStore& store = exam.Store();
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
            WriteRosterTemplate(result.templateToOpen);
            result.outcome = Outcome::Refused(wrongHeader);
            return result;
        }
        // All or nothing: a row error or a failed write leaves the records of earlier imports
        // alone and none of this one.
        if (!store.BeginBatch()) {
            result.outcome = Outcome::Refused(kDatabaseWriteFailed);
            return result;
        }
        rows = AppendStudentRows(sheets, store);
    }

    // The class list is stored before the records are committed: a crash in between leaves the
    // new class list over the earlier records, which importing again mends, rather than the new
    // records without their classes, which importing again would add a second time.
    // The classes of earlier imports stay, first, in the order they were first imported.
    const std::string earlierComposition = exam.ExamRecord(exam::kClassComposition);
    std::string composition = earlierComposition;
    for (const std::string& label : CommaList::Entries(rows.composition)) {
        if (!CommaList::Contains(composition, label)) {
            composition = CommaList::Append(composition, label);
        }
    }
    const bool classListSaved =
        rows.error.empty() && exam.WriteExamRecord(exam::kClassComposition, composition);
    const bool written = classListSaved && rows.inserted && store.Update() && store.CommitBatch();
    if (!written) {
        store.RollbackBatch();  // reloads the open set: the table as it now stands
        if (classListSaved) exam.WriteExamRecord(exam::kClassComposition, earlierComposition);
    }
    result.studentCount = exam.StudentCount();
    result.countChanged = true;

    if (!rows.error.empty()) {
        result.outcome = Outcome::Refused("导入的表格有错误," + rows.error);
    } else if (!classListSaved) {
        result.outcome = Outcome::Refused(kClassListNotSaved);
    } else if (!written) {
        result.outcome = Outcome::Refused(kDatabaseWriteFailed);
    } else {
        // New students of a class already placed are in no range yet: the class is pending again.
        // Should set.ini refuse the change, the next open of the exam makes it.
        BringPlacedClassesInLine(exam);
        result.classes = exam.PendingClasses();
        result.outcome = Outcome::Done("导入完毕!");
    }
    return result;
}

}  // namespace quarnel
