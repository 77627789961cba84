// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/AllocationActions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "app/AutoAllocationDialog.h"
#include "app/Controls.h"
#include "app/ExamView.h"
#include "app/MainWindow.h"
#include "exam/AssignRange.h"
#include "exam/AutoAllocationApply.h"
#include "exam/ClassLists.h"
#include "exam/ClearRoom.h"
#include "exam/RoomCount.h"

namespace quarnel::actions {
namespace {

void ShowClass(MainWindow& window, const std::string& label, const ClassView& view) {
    window.countedClass = label;
    window.编辑框2->setText(Qs(view.headCount));
    window.编辑框3->setText(Qs(view.proposedStart));
    window.编辑框4->setText(Qs(view.proposedEnd));
    window.编辑框5->setText(Qs(view.placed));
    window.标签14->setText(Qs(view.rangeShown));
}

// A selection of a name that cannot be an exam shows the refusal and nothing else.
[[nodiscard]] bool ExamAccepted(MainWindow& window) {
    const Outcome name = window.CurrentExam().CheckName(false);
    Message(window, name.message);
    return name.ok;
}

}  // namespace

void SetRoomCount(MainWindow& window) {
    const QString chosen = window.组合框1->itemText(window.组合框1->currentIndex());
    const Outcome done = quarnel::SetRoomCount(window.CurrentExam(), Utf8(chosen));
    if (!done.ok) {
        Message(window, done.message);
        return;
    }
    ShowItems(window.列表框1, Exam::RoomNames(window.CurrentExam().RoomCount()));
    LockRoomCount(window);
}

void ApplyRoomCountLock(MainWindow& window) {
    const RoomCountLock lock =
        quarnel::ApplyRoomCountLock(window.CurrentExam(), window.选择框1->isChecked());
    Message(window, lock.message);
    if (lock.locked) {
        LockRoomCount(window);
    } else {
        UnlockRoomCount(window);
    }
}

// The handlers of the lists run only when an item was selected; losing the selection is no item
// selection.

void ShowRoomClasses(MainWindow& window) {
    const std::string room = Utf8(SelectedText(window.列表框1));
    if (room.empty() || !ExamAccepted(window)) return;
    ShowItems(window.列表框3, RoomClasses(window.CurrentExam(), room));
    SelectNone(window.列表框2);
}

void ShowPendingClass(MainWindow& window) {
    const std::string label = Utf8(SelectedText(window.列表框2));
    if (label.empty() || !ExamAccepted(window)) return;
    ShowClass(window, label, quarnel::ShowPendingClass(window.CurrentExam(), label));
}

void ShowPlacedClass(MainWindow& window) {
    const std::string label = Utf8(SelectedText(window.列表框3));
    if (label.empty() || !ExamAccepted(window)) return;
    ShowClass(
        window, label,
        quarnel::ShowPlacedClass(window.CurrentExam(), label, Utf8(SelectedText(window.列表框1))));
}

void AssignRange(MainWindow& window) {
    RangeRequest request;
    request.room = Utf8(SelectedText(window.列表框1));
    request.label = Utf8(SelectedText(window.列表框2));
    request.countedClass = window.countedClass;
    request.startText = Utf8(window.编辑框3->text());
    request.endText = Utf8(window.编辑框4->text());
    const RangePlaced placed = quarnel::AssignRange(window.CurrentExam(), request);
    if (!placed.outcome.ok) {
        Message(window, placed.outcome.message);
        return;
    }
    ShowItems(window.列表框3, RoomClasses(window.CurrentExam(), request.room));
    if (placed.classComplete) {
        delete window.列表框2->takeItem(SelectedIndex(window.列表框2));
        SelectNone(window.列表框2);
    }
    // The class as it now stands: all of its placed students and ranges, and the rest to place.
    ShowClass(window, request.label,
              quarnel::ShowPendingClass(window.CurrentExam(), request.label));
}

void ClearRoom(MainWindow& window) {
    const std::string room = Utf8(SelectedText(window.列表框1));
    // Emptying a room undoes its work; an empty room has nothing to lose.
    if (!room.empty() && !RoomClasses(window.CurrentExam(), room).empty() &&
        !window.desktop.AskYesNo(&window, Qs("确定要清除" + room + "的全部考场安排吗?"))) {
        return;
    }
    const Outcome cleared = quarnel::ClearRoom(window.CurrentExam(), room);
    if (!cleared.ok) {
        Message(window, cleared.message);
        return;
    }
    window.列表框3->clear();
    RefreshPendingClasses(window);
}

void OpenAutoAllocationWindow(MainWindow& window) {
    const Outcome opening = CheckAutoAllocationOpening(window.CurrentExam());
    if (!opening.ok) {
        Message(window, opening.message);
        return;
    }
    AutoAllocationDialog dialog(window);
    window.desktop.RunModal(dialog);
}

}  // namespace quarnel::actions
