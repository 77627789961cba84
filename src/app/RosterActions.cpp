// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/RosterActions.h"

#include <QFile>
#include <optional>

#include "app/ColumnMappingDialog.h"
#include "app/Controls.h"
#include "app/ExamNumbersDialog.h"
#include "app/ExamView.h"
#include "app/MainWindow.h"
#include "app/RosterDialog.h"
#include "app/SaveDialog.h"
#include "base/TextNumber.h"
#include "exam/Exam.h"
#include "exam/ExamTexts.h"
#include "exam/PrintChecks.h"
#include "exam/WorkbookWriting.h"
#include "roster/ExamNumbers.h"
#include "roster/RosterImport.h"
#include "roster/RosterTemplate.h"
#include "roster/RosterUpdate.h"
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

[[nodiscard]] bool RememberChoices(const Exam& exam, const RosterImportChoices& choices) {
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

constexpr const char* kChoicesNotSaved = "\n(所选的列没能保存,下次导入时需重新选择.)";
constexpr const char* kFixBeforePrinting = "请在生成标签和导出名册前改正.";

void ShowImported(MainWindow& window, const RosterImported& imported) {
    if (imported.countChanged) ShowRosterCount(window);
    if (imported.outcome.ok) ShowItems(window.列表框2, imported.classes);
    Message(window, imported.outcome.message);
}

void OpenTemplate(MainWindow& window, const std::filesystem::path& file) {
    if (!file.empty()) window.desktop.OpenDocument(QFile::decodeName(file.c_str()));
}

// 更新名册: the new roster chosen (its columns too, where their names do not tell), what it
// changes shown, and written on Yes.
void UpdateRoster(MainWindow& window, Exam& exam) {
    const std::optional<std::filesystem::path> file = ChooseRosterFile(window);
    if (!file) return;
    RosterUpdatePreview preview = PreviewRosterUpdate(exam, *file);
    std::optional<RosterImportChoices> chosen;
    if (preview.columnsToChoose) {
        chosen = ChooseColumns(window, *file, preview.outcome.message);
        if (chosen) preview = PreviewRosterUpdate(exam, *file, *chosen);
    }
    if (!preview.outcome.ok) {
        Message(window, preview.outcome.message);
        OpenTemplate(window, preview.templateToOpen);
        return;
    }
    if (preview.plan.ChangesNothing()) {
        const std::string kept = KeptPreviewText(preview.plan, kStudentsShown);
        Message(window, "新名册与本次考试的名册相同,没有需要更新的学生." +
                            (kept.empty() ? "" : "\n" + kept));
        return;
    }
    if (!window.desktop.AskYesNo(&window, Qs(UpdateQuestion(preview.plan, preview.warnings)))) {
        return;
    }
    RosterImported updated = ApplyRosterUpdate(exam, preview.plan, *file);
    if (updated.outcome.ok && chosen && !RememberChoices(exam, *chosen)) {
        updated.outcome.message += kChoicesNotSaved;
    }
    ShowImported(window, updated);
}

}  // namespace

void CreateRosterSheet(MainWindow& window) {
    const std::optional<QString> chosen =
        ChooseOutputFile(window, kRosterTemplateFile, QStringLiteral("请输入保存名册的文件名"));
    if (!chosen) return;
    if (const WriteResult saved = SaveRosterTemplate(window.programFolder, LocalPath(*chosen));
        !saved) {
        Message(window, SaveFailedMessage(ShownPath(*chosen), saved));
        return;
    }
    window.desktop.OpenDocument(*chosen);
}

void ImportRoster(MainWindow& window) {
    Exam& exam = window.CurrentExam();
    if (Outcome name = exam.CheckName(); !name.ok) {
        Message(window, name.message);
        return;
    }
    ImportMode mode = ImportMode::Append;
    if (const int students = exam.StudentCount(); students > 0) {
        const int choice = window.desktop.AskChoice(
            &window, Qs(ImportModeQuestion(students)),
            {QStringLiteral("更新名册"), QStringLiteral("追加"), QStringLiteral("取消")});
        if (choice != 0 && choice != 1) return;
        mode = choice == 0 ? ImportMode::Update : ImportMode::Append;
    }
    if (mode == ImportMode::Update) {
        UpdateRoster(window, exam);
        return;
    }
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
                imported.outcome.message += kChoicesNotSaved;
            }
        }
    }
    ShowImported(window, imported);
    if (imported.outcome.ok) RefreshExamNames(window);
    Message(window, WarningsText(imported.warnings, kFixBeforePrinting));
    OpenTemplate(window, imported.templateToOpen);
}

void OpenRosterWindow(MainWindow& window) {
    Exam& exam = window.CurrentExam();
    if (Outcome name = exam.CheckName(); !name.ok) {
        Message(window, name.message);
        return;
    }
    if (!exam.HasWorkspace()) {
        Message(window, exam::kNoRoster);
        return;
    }
    RosterDialog dialog(window);
    window.desktop.RunModal(dialog);
}

void OpenExamNumbersWindow(MainWindow& window) {
    Exam& exam = window.CurrentExam();
    if (Outcome name = exam.CheckName(); !name.ok) {
        Message(window, name.message);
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
