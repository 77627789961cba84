#include "app/Controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "app/MainWindow.h"
#include "exam/ExamWorkspace.h"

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

bool HasAsciiDigit(const QString& text) {
    for (QChar c : text) {
        if (c >= u'0' && c <= u'9') return true;
    }
    return false;
}

bool RosterLoaded(const MainWindow& window) { return HasAsciiDigit(window.标签16->text()); }

void ShowRosterCount(MainWindow& window, int records) {
    window.标签16->setText(records != 0 ? QStringLiteral("全校共有学生 %1 人").arg(records)
                                        : QStringLiteral("没有学生名册"));
}

void ListRooms(MainWindow& window, std::int64_t count) {
    for (std::int64_t n = 1; n <= count; ++n) {
        window.列表框1->addItem(QStringLiteral("第%1考场").arg(n));
    }
}

void LockRoomCount(MainWindow& window) {
    window.组合框1->setEnabled(false);
    window.选择框1->setChecked(true);
}

void UnlockRoomCount(MainWindow& window) {
    window.组合框1->setEnabled(true);
    window.选择框1->setChecked(false);
}

bool AcceptExamName(MainWindow& window) {
    if (ExamWorkspace::CheckExamName(window.ExamName()) != ExamWorkspace::NameCheck::Unusable) {
        return true;
    }
    Message(window, ExamWorkspace::kUnusableNameMessage);
    return false;
}

std::string ReadExamSetting(const MainWindow& window, std::string_view section,
                            std::string_view key) {
    return ExamWorkspace::ReadSetting(window.programFolder, window.ExamName(), section, key);
}

void WriteExamSetting(const MainWindow& window, std::string_view section, std::string_view key,
                      std::string_view value) {
    ExamWorkspace::WriteSetting(window.programFolder, window.ExamName(), section, key, value);
}

void Message(MainWindow& window, std::string_view text) {
    window.desktop.ShowMessage(&window, Qs(text));
}

std::filesystem::path LocalPath(const QString& path) {
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

void TellSaveFailed(MainWindow& window, const QString& path) {
    window.desktop.ShowMessage(
        &window,
        QStringLiteral("无法保存文件") + QDir::toNativeSeparators(path) +
            QStringLiteral(",请检查文件夹是否存在、是否有写入权限,或文件是否正被其他程序打开!"));
}

}  // namespace quarnel
