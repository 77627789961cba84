#include "app/Startup.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <filesystem>

#include "app/Controls.h"
#include "app/MainWindow.h"
#include "base/TextNumber.h"
#include "exam/ExamWorkspace.h"
#include "store/CommaList.h"
#include "store/SettingsFile.h"

namespace quarnel {

void RunStartup(MainWindow& window) {
    const std::filesystem::path jilu = ExamWorkspace::JiluIni(window.programFolder);
    window.编辑框1->setText(Qs(SettingsFile::ReadItem(jilu, "操作记录", "最后操作考试")));

    for (int i = 1; i <= 100; ++i) window.组合框1->addItem(QString::number(i));

    const std::string exam = window.ExamName();
    const std::int64_t rooms = TextToInteger(ReadExamSetting(window, "班级设置", "班级数"));
    window.组合框1->setEditText(QString::number(rooms));
    ListRooms(window, rooms);

    RefreshPendingClasses(window);

    if (ExamWorkspace::CheckExamName(exam) == ExamWorkspace::NameCheck::Usable) {
        const std::filesystem::path database =
            ExamWorkspace::RosterDatabase(window.programFolder, exam);
        std::error_code ec;
        if (std::filesystem::is_regular_file(database, ec)) {
            window.记录集1.Connect(database);
            window.记录集1.OpenTable(RosterStore::kTable);
            ShowRosterCount(window, window.记录集1.RecordCount());
        }
    }

    if (window.列表框1->count() == 0) UnlockRoomCount(window);
}

void RefreshPendingClasses(MainWindow& window) {
    const std::string composition =
        ExamWorkspace::ReadExamRecord(window.programFolder, window.ExamName(), "班级组成");
    const std::string placed = ReadExamSetting(window, "已编排班级", "所有已编排班级");
    for (const std::string& label : CommaList::Entries(composition)) {
        if (!CommaList::Contains(placed, label)) window.列表框2->addItem(Qs(label));
    }
}

}  // namespace quarnel
