#include "roster/CreateRosterSheet.h"

#include <QDir>
#include <filesystem>
#include <string>

#include "app/Controls.h"
#include "app/MainWindow.h"
#include "base/WholeFile.h"
#include "exam/ExamWorkspace.h"
#include "exam/RosterTemplate.h"

namespace quarnel {

void CreateRosterSheet(MainWindow& window) {
    FileDialogState& dialog = window.通用对话框1;
    dialog.mode = FileDialogState::Mode::Save;
    dialog.initialFolder = QDir::homePath();
    dialog.filter = QStringLiteral("*.xls|*.xls");
    dialog.title = QStringLiteral("请输入保存名册的文件名");
    if (!window.desktop.RunFileDialog(&window, dialog) || dialog.fileName.isEmpty()) return;
    const QString chosenName = dialog.fileName;
    const std::filesystem::path chosen = LocalPath(chosenName);

    // The copy beside the program is the one the roster import points the operator to. The
    // chosen file gets the same bytes directly, so a program folder that cannot be written
    // does not keep the operator's copy from being saved.
    const std::string bytes = RosterTemplateBytes();
    ReplaceWholeFile(ExamWorkspace::TemplateFile(window.programFolder), bytes);
    if (!ReplaceWholeFile(chosen, bytes)) {
        TellSaveFailed(window, chosenName);
        return;
    }
    window.desktop.OpenDocument(chosenName);
}

}  // namespace quarnel
