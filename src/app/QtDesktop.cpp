// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/QtDesktop.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QUrl>
#include <algorithm>
#include <vector>

namespace quarnel {

namespace {

// "desc|pattern|desc|pattern" (the common dialog's form) -> Qt's "desc (pattern);;...".
QString QtFilter(const QString& filter) {
    const QStringList parts = filter.split(u'|');
    QStringList out;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        out << QStringLiteral("%1 (%2)").arg(parts[i], QString(parts[i + 1]).replace(u';', u' '));
    }
    return out.join(QStringLiteral(";;"));
}

// The suffix a name typed without one gets: that of the filter's first pattern ("*.pdf" -> pdf).
QString FilterSuffix(const QString& filter) {
    const QStringList parts = filter.split(u'|');
    const QString pattern = parts.size() > 1 ? parts[1].section(u';', 0, 0) : QString();
    return pattern.startsWith(QStringLiteral("*.")) ? pattern.mid(2) : QString();
}

}  // namespace

void QtDesktop::ShowMessage(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QCoreApplication::applicationName(), text, QMessageBox::Ok,
                    parent);
    box.exec();
}

bool QtDesktop::AskYesNo(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Question, QCoreApplication::applicationName(), text,
                    QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

int QtDesktop::AskChoice(QWidget* parent, const QString& text, const QStringList& choices) {
    QMessageBox box(QMessageBox::Question, QCoreApplication::applicationName(), text,
                    QMessageBox::NoButton, parent);
    std::vector<QAbstractButton*> buttons;
    for (const QString& choice : choices) {
        buttons.push_back(box.addButton(choice, QMessageBox::AcceptRole));
    }
    if (!buttons.empty()) box.setEscapeButton(buttons.back());
    box.exec();
    const auto chosen = std::find(buttons.begin(), buttons.end(), box.clickedButton());
    return chosen == buttons.end() ? -1 : static_cast<int>(chosen - buttons.begin());
}

bool QtDesktop::RunFileDialog(QWidget* parent, FileDialogState& dialog) {
    QFileDialog fd(parent, dialog.title);
    fd.setNameFilter(QtFilter(dialog.filter));
    const bool save = dialog.mode == FileDialogState::Mode::Save;
    fd.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    fd.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (save) fd.setDefaultSuffix(FilterSuffix(dialog.filter));
    QString folder = dialog.initialFolder;
    if (!dialog.fileName.isEmpty() && folder.isEmpty()) {
        folder = QFileInfo(dialog.fileName).absolutePath();
    }
    if (!folder.isEmpty()) fd.setDirectory(folder);
    if (!dialog.fileName.isEmpty()) fd.selectFile(QFileInfo(dialog.fileName).fileName());
    if (fd.exec() != QDialog::Accepted) return false;
    const QStringList chosen = fd.selectedFiles();
    if (chosen.isEmpty()) return false;
    dialog.fileName = chosen.front();
    return true;
}

void QtDesktop::OpenDocument(const QString& path) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void QtDesktop::PumpEvents() { QCoreApplication::processEvents(); }

CalendarDate QtDesktop::Today() { return TodayFromClock(); }

void QtDesktop::RunModal(QDialog& dialog) { dialog.exec(); }

}  // namespace quarnel
