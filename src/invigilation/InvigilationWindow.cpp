#include "invigilation/InvigilationWindow.h"

#include <QListWidget>

#include "app/Controls.h"
#include "app/MainWindow.h"
#include "invigilation/InvigilationDialog.h"

namespace quarnel {

void OpenInvigilationWindow(MainWindow& window) {
    if (window.ExamName().empty()) {
        Message(window, "请填入本次考试的名称!");
        return;
    }
    if (!AcceptExamName(window)) return;
    if (!RosterLoaded(window)) {
        Message(window, "未导入学生名册,不能设置考场,请先导入名册!");
        return;
    }
    if (window.列表框1->count() == 0) {
        Message(window, "请先选择考场数!");
        UnlockRoomCount(window);
        return;
    }
    ShowInvigilationWindow(window);
}

void ShowInvigilationWindow(MainWindow& window) {
    InvigilationDialog dialog(window);
    window.desktop.RunModal(dialog);
}

}  // namespace quarnel
