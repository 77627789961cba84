// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>

#include "app/MainWindow.h"

namespace quarnel {

int SelectedIndex(const QListWidget* list) {
    const int row = list->currentRow();
    if (row < 0) return -1;
    const QListWidgetItem* item = list->item(row);
    return item != nullptr && item->isSelected() ? row : -1;
}

QString SelectedText(const QListWidget* list) {
    const int row = SelectedIndex(list);
    return row < 0 ? QString() : list->item(row)->text();
}

void SelectNone(QListWidget* list) {
    list->clearSelection();
    list->setCurrentRow(-1);
}

QStringList ItemTexts(const QListWidget* list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
    return texts;
}

void ShowItems(QListWidget* list, const std::vector<std::string>& texts) {
    list->clear();
    for (const std::string& text : texts) list->addItem(Qs(text));
}

void LockRoomCount(MainWindow& window) {
    window.组合框1->setEnabled(false);
    window.选择框1->setChecked(true);
}

void UnlockRoomCount(MainWindow& window) {
    window.组合框1->setEnabled(true);
    window.选择框1->setChecked(false);
}

void Message(MainWindow& window, std::string_view text) {
    if (!text.empty()) window.desktop.ShowMessage(&window, Qs(text));
}

std::filesystem::path LocalPath(const QString& path) {
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

std::string ShownPath(const QString& path) { return Utf8(QDir::toNativeSeparators(path)); }

}  // namespace quarnel
