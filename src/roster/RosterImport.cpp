#include "roster/RosterImport.h"

#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "app/Controls.h"
#include "app/MainWindow.h"
#include "exam/ExamWorkspace.h"
#include "exam/RosterHeader.h"
#include "exam/RosterOpenMessages.h"
#include "exam/RosterRowCleaning.h"
#include "exam/RosterTemplate.h"
#include "store/CommaList.h"
#include "store/SettingsFile.h"
#include "xls/CellAddress.h"

namespace quarnel {
namespace {

// Columns A to E, in the order of the header.
enum Column { kGradeColumn, kClassColumn, kNameColumn, kSeatColumn, kExamNumberColumn };

constexpr const char* kDatabaseUnusable = "无法打开本次考试的名册数据库mingce.mdb,名册没有导入!";
constexpr const char* kDatabaseWriteFailed =
    "名册写入数据库时出错,本次导入的学生已全部撤销,请重新导入!";

// Creates the workspace and its database on first use, connects and opens the roster table.
// Returns false (after telling the operator) when the database cannot be used.
bool OpenExamDatabase(MainWindow& window, const std::string& exam) {
    std::error_code ec;
    std::filesystem::create_directories(ExamWorkspace::Folder(window.programFolder, exam), ec);
    const std::filesystem::path database =
        ExamWorkspace::RosterDatabase(window.programFolder, exam);
    RosterStore& store = window.记录集1;
    if (!std::filesystem::exists(database, ec)) store.CreateDatabase(database);
    store.Connect(database);
    // A database without a single page is new, or one whose making was cut short (the program
    // killed before its table was written; connecting rolled a half-written table back). Either
    // way it gets its table now, and only then becomes the exam the next start reopens.
    if (store.IsConnected() && std::filesystem::file_size(database, ec) == 0) {
        store.Execute(RosterStore::kCreateTableStatement);
        SettingsFile::WriteItem(ExamWorkspace::JiluIni(window.programFolder), "操作记录",
                                "最后操作考试", exam);
    }
    store.OpenTable(RosterStore::kTable);
    if (store.IsConnected()) return true;
    Message(window, kDatabaseUnusable);
    return false;
}

std::optional<std::filesystem::path> ChooseRosterFile(MainWindow& window) {
    FileDialogState& dialog = window.通用对话框1;
    dialog.mode = FileDialogState::Mode::Open;
    dialog.title = QStringLiteral("请选择名册文件");
    dialog.filter = QStringLiteral(
        "名册文件|*.xls;*.xlsx;*.ods|Excel "
        "97-2003工作簿|*.xls|Excel工作簿|*.xlsx|OpenDocument电子表格|*.ods");
    if (!window.desktop.RunFileDialog(&window, dialog) || dialog.fileName.isEmpty()) {
        return std::nullopt;
    }
    return LocalPath(dialog.fileName);
}

void EndSheetUse(SheetAutomation& sheets) {
    sheets.CloseWorkbook();
    sheets.ReleaseWorkbook();
    sheets.QuitApplication();
    sheets.ReleaseApplication();
}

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

struct RowsAppended {
    std::string composition;  // ClassLabelList in first-seen order
    std::string error;        // the first row error; empty when every row was good
};

// Appends one record per student row, from row 2 to the row before the first wholly blank row.
RowsAppended AppendStudentRows(SheetAutomation& sheets, RosterStore& store) {
    RowsAppended result;
    for (int r = 2; r <= kMaxRows; ++r) {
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
        store.AddRecord();
        store.WriteInt("年级", record.grade);
        store.WriteInt("班号", record.classNumber);
        store.WriteText("姓名", record.name);
        store.WriteText("座号", record.seat);
        store.WriteText("考号", record.examNumber);
        if (!CommaList::Contains(result.composition, record.classLabel)) {
            result.composition = CommaList::Append(result.composition, record.classLabel);
        }
    }
    return result;
}

void ShowTemplateForWrongHeader(MainWindow& window, const std::string& message) {
    Message(window, message);
    const std::filesystem::path templateFile = ExamWorkspace::TemplateFile(window.programFolder);
    WriteRosterTemplate(templateFile);
    window.desktop.OpenDocument(QFile::decodeName(templateFile.c_str()));
}

}  // namespace

void ImportRoster(MainWindow& window) {
    const std::string exam = window.ExamName();
    if (exam.empty()) {
        Message(window, "请填入本次考试的名称!");
        return;
    }
    if (!AcceptExamName(window)) return;
    if (!OpenExamDatabase(window, exam)) return;
    const std::optional<std::filesystem::path> file = ChooseRosterFile(window);
    if (!file) return;

    SheetAutomation& sheets = window.Excel程序1;
    sheets.StartApplication();
    sheets.BindWorkbook();
    sheets.NewWorkbook();
    const OpenResult opened = sheets.OpenWorkbook(*file);
    if (opened != OpenResult::Opened) {
        EndSheetUse(sheets);
        Message(window, RosterOpenFailureMessage(opened));
        return;
    }
    sheets.SelectSheet(1);
    if (const std::string wrongHeader = HeaderMismatch(sheets); !wrongHeader.empty()) {
        EndSheetUse(sheets);
        ShowTemplateForWrongHeader(window, wrongHeader);
        return;
    }

    // All or nothing: a row error or a failed write leaves the records of earlier imports alone
    // and none of this one.
    RosterStore& store = window.记录集1;
    if (!store.BeginBatch()) {
        EndSheetUse(sheets);
        Message(window, kDatabaseWriteFailed);
        return;
    }
    const RowsAppended rows = AppendStudentRows(sheets, store);
    EndSheetUse(sheets);

    // The class list is stored before the records are committed: a crash in between leaves the
    // new class list over the earlier records, which importing again mends, rather than the new
    // records without their classes, which importing again would add a second time.
    const std::string earlierComposition =
        ExamWorkspace::ReadExamRecord(window.programFolder, exam, "班级组成");
    if (rows.error.empty()) {
        ExamWorkspace::WriteExamRecord(window.programFolder, exam, "班级组成", rows.composition);
    }
    const bool written = rows.error.empty() && store.Update() && store.CommitBatch();
    if (!written) {
        store.RollbackBatch();  // reloads the open set: the table as it now stands
        if (rows.error.empty()) {
            ExamWorkspace::WriteExamRecord(window.programFolder, exam, "班级组成",
                                           earlierComposition);
        }
    }
    ShowRosterCount(window, store.RecordCount());

    if (!rows.error.empty()) {
        Message(window, "导入的表格有错误," + rows.error);
        return;
    }
    if (!written) {
        Message(window, kDatabaseWriteFailed);
        return;
    }
    window.列表框2->clear();
    for (const std::string& label : CommaList::Entries(rows.composition)) {
        window.列表框2->addItem(Qs(label));
    }
    Message(window, "导入完毕!");
}

}  // namespace quarnel
