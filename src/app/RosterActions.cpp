#include "app/RosterActions.h"

#include <QDir>
#include <QFile>
#include <optional>

#include "app/Controls.h"
#include "app/ExamNumbersDialog.h"
#include "app/ExamView.h"
#include "app/MainWindow.h"
#include "exam/ExamNumbers.h"
#include "exam/RosterImport.h"
#include "exam/RosterTemplate.h"
#include "exam/WorkbookWriting.h"

namespace quarnel::actions {
namespace {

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

    const RosterImported imported = quarnel::ImportRoster(exam, *file);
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
