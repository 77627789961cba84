#pragma once
// Small helpers the operations share for reading and writing the window's controls, converting
// text between Qt and the UTF-8 of the core library, and the common exam-scoped steps.
#include <QString>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

class QListWidget;

namespace quarnel {

class MainWindow;

inline QString Qs(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}
inline std::string Utf8(const QString& text) { return text.toStdString(); }

// A path the file dialog chose, in the file system's own encoding.
std::filesystem::path LocalPath(const QString& path);

// The list box's selected item: its index (-1 for none) and text (empty for none).
int SelectedIndex(const QListWidget* list);
QString SelectedText(const QListWidget* list);
void SelectNone(QListWidget* list);
QStringList ItemTexts(const QListWidget* list);

// The roster counts as loaded exactly when the status line 标签16 holds an ASCII digit.
bool RosterLoaded(const MainWindow& window);
bool HasAsciiDigit(const QString& text);

// The roster status line 标签16 for a table of records students, as start-up and the import show
// it.
void ShowRosterCount(MainWindow& window, int records);

// Fills 列表框1 with the room names 第1考场 … 第<count>考场.
void ListRooms(MainWindow& window, std::int64_t count);

// Room-count lock: locked is 组合框1 disabled and 选择框1 checked; unlocked the opposite.
void LockRoomCount(MainWindow& window);
void UnlockRoomCount(MainWindow& window);

// Shows the refusal message when the exam name could reach outside the program folder or break a
// settings file; true when the name may be used (the empty name included).
bool AcceptExamName(MainWindow& window);

// The current exam's set.ini, as ExamWorkspace reads and writes it.
std::string ReadExamSetting(const MainWindow& window, std::string_view section,
                            std::string_view key);
void WriteExamSetting(const MainWindow& window, std::string_view section, std::string_view key,
                      std::string_view value);

void Message(MainWindow& window, std::string_view text);

// The message for a workbook that could not be written under path.
void TellSaveFailed(MainWindow& window, const QString& path);

}  // namespace quarnel
