#include "invigilation/InvigilationOperations.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <string>

#include "app/Controls.h"
#include "app/MainWindow.h"
#include "base/Gbk.h"
#include "exam/ExamWorkspace.h"
#include "invigilation/InvigilationDialog.h"
#include "store/CommaList.h"

namespace quarnel {

namespace {

constexpr const char* kTeachers = "监考设置";
constexpr const char* kLocations = "考场地点";
constexpr const char* kUsedLocations = "已经设置";

void Tell(InvigilationDialog& dialog, const QString& text) {
    dialog.window.desktop.ShowMessage(&dialog, text);
}

std::string TeachersKey(const QString& room) { return Utf8(room) + "老师"; }

// The combo box's edit text is the location; no item stays current, so removing items never
// replaces the text.
void ShowLocation(QComboBox* combo, const QString& location) {
    combo->setCurrentIndex(-1);
    combo->setEditText(location);
}

// A line break or other control character would end the settings line early.
bool HasControlCharacter(const QString& text) {
    for (QChar c : text) {
        const auto category = c.category();
        if (category == QChar::Other_Control || category == QChar::Separator_Line ||
            category == QChar::Separator_Paragraph) {
            return true;
        }
    }
    return false;
}

// The settings files are GBK; a character outside it would be silently not stored.
bool StorableInSettings(const QString& text) { return Utf8ToGbk(Utf8(text)).has_value(); }

// The operator's texts, checked before anything is written; false after the refusal message.
bool AcceptTexts(InvigilationDialog& dialog, const QStringList& texts) {
    for (const QString& text : texts) {
        if (HasControlCharacter(text)) {
            Tell(dialog, QStringLiteral("监考老师姓名和考场地点不能含有换行等控制字符!"));
            return false;
        }
        if (!StorableInSettings(text)) {
            Tell(dialog,
                 QStringLiteral("监考老师姓名和考场地点含有无法保存的字符(GBK以外的字符)!"));
            return false;
        }
    }
    return true;
}

// The selected room's name; empty after the message when no room is selected.
QString SelectedRoom(InvigilationDialog& dialog) {
    const QString room = SelectedText(dialog.列表框1);
    if (room.isEmpty()) Tell(dialog, QStringLiteral("未选择考场!"));
    return room;
}

}  // namespace

void InitialiseInvigilation(InvigilationDialog& dialog) {
    MainWindow& window = dialog.window;
    const std::string classes =
        ExamWorkspace::ReadExamRecord(window.programFolder, window.ExamName(), "班级组成");
    const std::string used = ReadExamSetting(window, kLocations, kUsedLocations);
    for (const std::string& label : CommaList::Entries(classes)) {
        if (!CommaList::Contains(used, label)) dialog.组合框1->addItem(Qs(label));
    }
    ShowLocation(dialog.组合框1, QString());
    dialog.列表框1->addItems(ItemTexts(window.列表框1));
}

void SelectInvigilationRoom(InvigilationDialog& dialog) {
    MainWindow& window = dialog.window;
    dialog.列表框3->clear();
    dialog.编辑框1->clear();
    dialog.编辑框2->clear();
    const QString room = SelectedText(dialog.列表框1);

    const auto teachers = CommaList::Entries(ReadExamSetting(window, kTeachers, TeachersKey(room)));
    if (!teachers.empty()) dialog.编辑框1->setText(Qs(teachers[0]));
    if (teachers.size() >= 2) dialog.编辑框2->setText(Qs(teachers[1]));

    for (const std::string& label :
         CommaList::Entries(ReadExamSetting(window, "考场设置", Utf8(room)))) {
        dialog.列表框3->addItem(Qs(label));
    }
    ShowLocation(dialog.组合框1, Qs(ReadExamSetting(window, kLocations, Utf8(room))));
}

void SetInvigilation(InvigilationDialog& dialog) {
    MainWindow& window = dialog.window;
    const QString first = dialog.编辑框1->text();
    const QString second = dialog.编辑框2->text();
    const QString location = dialog.组合框1->currentText();
    if (first.isEmpty()) {
        Tell(dialog, QStringLiteral("请填入监考老师!"));
        return;
    }
    const QString room = SelectedRoom(dialog);
    if (room.isEmpty() || !AcceptTexts(dialog, {first, second, location})) return;

    std::string teachers = CommaList::Append("", Utf8(first));
    if (!second.isEmpty()) teachers = CommaList::Append(teachers, Utf8(second));
    WriteExamSetting(window, kTeachers, TeachersKey(room), teachers);

    if (!location.isEmpty()) {
        const std::string used = ReadExamSetting(window, kLocations, kUsedLocations);
        WriteExamSetting(window, kLocations, kUsedLocations,
                         CommaList::Append(used, Utf8(location)));
        WriteExamSetting(window, kLocations, Utf8(room), Utf8(location));
        const int offered = dialog.组合框1->findText(location, Qt::MatchExactly);
        if (offered >= 0) dialog.组合框1->removeItem(offered);
        ShowLocation(dialog.组合框1, location);
    }
    Tell(dialog, QStringLiteral("设置成功"));
}

void ClearInvigilation(InvigilationDialog& dialog) {
    MainWindow& window = dialog.window;
    const QString room = SelectedRoom(dialog);
    if (room.isEmpty()) return;
    WriteExamSetting(window, kTeachers, TeachersKey(room), "");

    const QString location = dialog.组合框1->currentText();
    if (!location.isEmpty()) {
        const std::string used = ReadExamSetting(window, kLocations, kUsedLocations);
        WriteExamSetting(window, kLocations, kUsedLocations,
                         CommaList::Remove(used, Utf8(location)));
        WriteExamSetting(window, kLocations, Utf8(room), "");
        ShowLocation(dialog.组合框1, QString());
    }
    dialog.编辑框1->clear();
    dialog.编辑框2->clear();
    Tell(dialog, QStringLiteral("已经清除") + room + QStringLiteral("的监考老师!"));
}

void ClearAllInvigilation(InvigilationDialog& dialog) {
    MainWindow& window = dialog.window;
    if (!window.desktop.AskYesNo(&dialog, QStringLiteral("确定要清除全部监考设置吗?"))) return;
    ExamWorkspace::RemoveSettingsSection(window.programFolder, window.ExamName(), kTeachers);
    ExamWorkspace::RemoveSettingsSection(window.programFolder, window.ExamName(), kLocations);
    Tell(dialog, QStringLiteral("已经清除所有的监考老师!"));
}

}  // namespace quarnel
