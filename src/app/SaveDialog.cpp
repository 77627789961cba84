// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/SaveDialog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <vector>

#include "app/Controls.h"
#include "app/MainWindow.h"
#include "exam/ImportedRosters.h"

namespace quarnel {
namespace {

QString StartFolder(MainWindow& window) {
    if (!window.通用对话框1.saveFolder.isEmpty()) return window.通用对话框1.saveFolder;
    const std::vector<std::filesystem::path> rosters = ImportedRosters(window.CurrentExam());
    if (!rosters.empty()) {
        const QFileInfo roster(QFile::decodeName(rosters.back().c_str()));
        if (roster.absoluteDir().exists()) return roster.absolutePath();
    }
    return QDir::homePath();
}

}  // namespace

std::optional<QString> ChooseOutputFile(MainWindow& window, const OutputKind& kind,
                                        const QString& title, QWidget* parent) {
    QWidget* over = parent != nullptr ? parent : &window;
    FileDialogState& dialog = window.通用对话框1;
    const QString extension = QString::fromUtf8(kind.extension);
    dialog.mode = FileDialogState::Mode::Save;
    dialog.title = title;
    dialog.filter = "*" + extension + "|*" + extension;
    dialog.initialFolder = StartFolder(window);
    dialog.fileName =
        QDir(dialog.initialFolder).filePath(Qs(ProposedOutputName(window.CurrentExam(), kind)));
    if (!window.desktop.RunFileDialog(over, dialog) || dialog.fileName.isEmpty()) {
        return std::nullopt;
    }
    const OutputFile checked =
        CheckOutputFile(window.CurrentExam(), LocalPath(dialog.fileName), kind);
    if (!checked.outcome.ok) {
        window.desktop.ShowMessage(over, Qs(checked.outcome.message));
        return std::nullopt;
    }
    const QString file = QFile::decodeName(checked.file.c_str());
    const QFileInfo target(file);
    if (checked.extensionAdded && target.exists() &&
        !window.desktop.AskYesNo(over, target.fileName() + "已存在,要替换它吗?")) {
        return std::nullopt;
    }
    dialog.fileName = file;
    dialog.saveFolder = target.absolutePath();
    return file;
}

}  // namespace quarnel
