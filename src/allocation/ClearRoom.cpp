#include "allocation/ClearRoom.h"

#include <QListWidget>

#include "app/Controls.h"
#include "app/MainWindow.h"
#include "app/Startup.h"
#include "exam/AllocationList.h"
#include "exam/ClassLabel.h"
#include "store/CommaList.h"

namespace quarnel {
namespace {

// The class's students placed in room lose it, so a cleared room's students are in no room
// until they are placed again.
void TakeStudentsOutOfRoom(RosterStore& store, std::string_view label, std::string_view room) {
    store.OpenWhere(RosterStore::kTable, ClassCondition(label, room));
    const int count = store.RecordCount();
    for (int i = 0; i < count; ++i) {
        store.WriteText("考场", "");
        store.MoveNext();
    }
    store.Update();
}

}  // namespace

// Empties the selected room: its classes lose their ranges in it, and a class left without any
// range is pending again.
void ClearRoom(MainWindow& window) {
    if (!AcceptExamName(window)) return;
    const std::string room = Utf8(SelectedText(window.列表框1));
    if (room.empty()) {
        Message(window, "未选择考场!");
        return;
    }
    std::string placedClasses = ReadExamSetting(window, "已编排班级", "所有已编排班级");
    for (const QString& item : ItemTexts(window.列表框3)) {
        const std::string label = Utf8(item);
        const std::string ranges = ReadExamSetting(window, "考场分配", label);
        const std::string rangesLeft = RemoveRoomEntries(ranges, room);
        if (rangesLeft != ranges) WriteExamSetting(window, "考场分配", label, rangesLeft);
        if (rangesLeft.empty()) placedClasses = CommaList::Remove(placedClasses, label);
        TakeStudentsOutOfRoom(window.记录集1, label, room);
    }
    WriteExamSetting(window, "已编排班级", "所有已编排班级", placedClasses);
    window.列表框3->clear();
    WriteExamSetting(window, "考场设置", room, "");
    window.列表框2->clear();
    RefreshPendingClasses(window);
}

}  // namespace quarnel
