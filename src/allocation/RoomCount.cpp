#include "allocation/RoomCount.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>

#include "app/Controls.h"
#include "app/MainWindow.h"
#include "base/TextNumber.h"

namespace quarnel {

// Lists the rooms of the chosen count and stores it. A lowered count only hides the rooms above
// it: their settings and their students' rooms stay, and a larger count shows them again.
void SetRoomCount(MainWindow& window) {
    if (!AcceptExamName(window)) return;
    window.列表框1->clear();
    const QString chosen = window.组合框1->itemText(window.组合框1->currentIndex());
    const std::int64_t count = TextToInteger(Utf8(chosen));
    ListRooms(window, count);
    LockRoomCount(window);
    WriteExamSetting(window, "班级设置", "班级数", Utf8(chosen));
}

// Runs after 选择框1 has toggled: the count can be unlocked only with a roster and rooms.
void ApplyRoomCountLock(MainWindow& window) {
    if (!RosterLoaded(window)) {
        Message(window, "未导入学生名册,不能设置考场,请先导入名册!");
        UnlockRoomCount(window);
    } else if (window.列表框1->count() == 0 || !window.选择框1->isChecked()) {
        UnlockRoomCount(window);
    } else {
        LockRoomCount(window);
    }
}

}  // namespace quarnel
