#include "app/RosterActions.h"

#include <QDir>
#include <QFile>
#include <optional>

#include "app/ColumnMappingDialog.h"
#include "app/Controls.h"
#include "app/ExamNumbersDialog.h"
#include "app/ExamView.h"
#include "app/MainWindow.h"
#include "base/TextNumber.h"
#include "exam/Exam.h"
#include "exam/ExamNumbers.h"
#include "exam/RosterImport.h"
#include "exam/RosterTemplate.h"
#include "exam/WorkbookWriting.h"
#include "xls/WorkbookFile.h"

namespace quarnel::actions {
namespace {

std::optional<std::filesystem::path> ChooseRosterFile(MainWindow& window) {
    FileDialogState& dialog = window.通用对话框1;
    dialog.mode = FileDialogState::Mode::Open;
    dialog.title = QStringLiteral("请选择名册文件");
    dialog.filter = QStringLiteral(
        "名册文件|*.xls;*.xlsx;*.ods;*.csv|Excel "
        "97-2003工作簿|*.xls|Excel工作簿|*.xlsx|OpenDocument电子表格|*.ods|文本名单|*.csv;*.txt");
    if (!window.desktop.RunFileDialog(&window, dialog) || dialog.fileName.isEmpty()) {
        return std::nullopt;
    }
    return LocalPath(dialog.fileName);
}

// jilu.ini keys of the exam: the columns, header row and class last chosen for its roster.
constexpr const char* kChosenColumns = "列对应";
constexpr const char* kChosenHeaderRow = "表头行";
constexpr const char* kChosenClass = "名单班级";

RosterImportChoices RememberedChoices(const Exam& exam) {
    RosterImportChoices choices;
    // A remembered text that no longer reads is simply not offered.
    if (!ParseColumnMapping(exam.ExamRecord(kChosenColumns), choices.columns).empty()) {
        choices.columns.headers.clear();
    }
    const std::int64_t row = TextToInteger(exam.ExamRecord(kChosenHeaderRow));
    choices.columns.headerRow = row >= 1 && row <= kHeaderRowsLookedAt ? static_cast<int>(row) : 0;
    choices.className = exam.ExamRecord(kChosenClass);
    return choices;
}

bool RememberChoices(const Exam& exam, const RosterImportChoices& choices) {
    return exam.WriteExamRecord(kChosenColumns, FormatColumnMapping(choices.columns)) &&
           exam.WriteExamRecord(kChosenHeaderRow, std::to_string(choices.columns.headerRow)) &&
           exam.WriteExamRecord(kChosenClass, choices.className);
}

// The column-mapping window over the file; the choices when the operator confirms them.
std::optional<RosterImportChoices> ChooseColumns(MainWindow& window,
                                                 const std::filesystem::path& file,
                                                 const std::string& problem) {
    XlsReadResult read = ReadRosterFile(file);
    if (read.outcome != OpenResult::Opened) return std::nullopt;
    ColumnMappingDialog dialog(window, std::move(read.sheets),
                               RememberedChoices(window.CurrentExam()), problem);
    window.desktop.RunModal(dialog);
    if (dialog.result() != QDialog::Accepted) return std::nullopt;
    return dialog.Choices();
}

}  // namespace

void CreateRosterSheet(MainWindow& window) {
    FileDialogState& dialog = window.通用对话框1;
    dialog.mode = FileDialogState::Mode::Save;
    dialog.initialFolder = QDir::homePath();
    dialog.filter = QStringLiteral("*.xls|*.xls");
    dialog.title = QStringLiteral("请输入保存名册的文件名");
    if (!window.desktop.RunFileDialog(&window, dialog) || dialog.fileName.isEmpty()) return;
    const QString chosen = dialog.fileName;
    if (!SaveRosterTemplate(window.programFolder, LocalPath(chosen))) {
        Message(window, SaveFailedMessage(ShownPath(chosen)));
        return;
    }
    window.desktop.OpenDocument(chosen);
}

void ImportRoster(MainWindow& window) {
    Exam& exam = window.CurrentExam();
    if (const Outcome prepared = PrepareRosterImport(exam); !prepared.ok) {
        Message(window, prepared.message);
        return;
    }
    const std::optional<std::filesystem::path> file = ChooseRosterFile(window);
    if (!file) return;

    RosterImported imported = quarnel::ImportRoster(exam, *file);
    if (imported.columnsToChoose) {
        if (const auto chosen = ChooseColumns(window, *file, imported.outcome.message)) {
            imported = quarnel::ImportRoster(exam, *file, *chosen);
            if (imported.outcome.ok && !RememberChoices(exam, *chosen)) {
                imported.outcome.message += "\n(所选的列没能保存,下次导入时需重新选择.)";
            }
        }
    }
    if (imported.countChanged) ShowRosterCount(window, imported.studentCount);
    if (imported.outcome.ok) ShowItems(window.列表框2, imported.classes);
    Message(window, imported.outcome.message);
    if (!imported.templateToOpen.empty()) {
        window.desktop.OpenDocument(QFile::decodeName(imported.templateToOpen.c_str()));
    }
}

void OpenExamNumbersWindow(MainWindow& window) {
    Exam& exam = window.CurrentExam();
    if (const std::string refusal = exam.NameRefusal(); !refusal.empty()) {
        Message(window, refusal);
        return;
    }
    if (!exam.HasRoster()) {
        Message(window, kNoRosterForNumbers);
        return;
    }
    ExamNumbersDialog dialog(window);
    window.desktop.RunModal(dialog);
}

}  // namespace quarnel::actions
