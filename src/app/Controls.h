// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small helpers the window operations share for reading and writing the window's controls and
// converting text between Qt and the UTF-8 of the exam core.
#include <QString>
#include <QStringList>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

class QListWidget;

namespace quarnel {

class MainWindow;

inline QString Qs(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}
inline std::string Utf8(const QString& text) { return text.toStdString(); }

// A path the file dialog chose, in the file system's own encoding; and back, for messages.
std::filesystem::path LocalPath(const QString& path);
std::string ShownPath(const QString& path);

// The list box's selected item: its index (-1 for none) and text (empty for none).
int SelectedIndex(const QListWidget* list);
QString SelectedText(const QListWidget* list);
void SelectNone(QListWidget* list);
QStringList ItemTexts(const QListWidget* list);
// Replaces the items by texts, in order.
void ShowItems(QListWidget* list, const std::vector<std::string>& texts);

// Room-count lock: locked is 组合框1 disabled and 选择框1 checked; unlocked the opposite.
void LockRoomCount(MainWindow& window);
void UnlockRoomCount(MainWindow& window);

// A message box with the text; nothing for an empty text.
void Message(MainWindow& window, std::string_view text);

}  // namespace quarnel
