#include "allocation/ClassLists.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <limits>

#include "app/Controls.h"
#include "app/MainWindow.h"
#include "base/TextNumber.h"
#include "exam/AllocationList.h"
#include "exam/ClassLabel.h"
#include "store/CommaList.h"

namespace quarnel {
namespace {

// Head count of the class into 编辑框2 (its records stay the open set), and the range fields
// reset to "nothing placed, nothing proposed".
void ShowHeadCountAndReset(MainWindow& window, std::string_view label) {
    window.记录集1.OpenWhere(RosterStore::kTable, ClassCondition(label));
    window.编辑框2->setText(QString::number(window.记录集1.RecordCount()));
    window.编辑框3->clear();
    window.编辑框4->clear();
    window.编辑框5->setText(QStringLiteral("0"));
    window.标签14->setText(QStringLiteral("未设置"));
}

}  // namespace

// The handlers run only when an item was selected; losing the selection is no item selection.

void ShowRoomClasses(MainWindow& window) {
    const std::string room = Utf8(SelectedText(window.列表框1));
    if (room.empty() || !AcceptExamName(window)) return;
    window.列表框3->clear();
    for (const std::string& label : CommaList::Entries(ReadExamSetting(window, "考场设置", room))) {
        window.列表框3->addItem(Qs(label));
    }
    SelectNone(window.列表框2);
}

// Proposes the next range: after a first range that started at student 1, the rest of the
// class; otherwise the class from its first student, the end left to the operator.
void ShowPendingClass(MainWindow& window) {
    const std::string label = Utf8(SelectedText(window.列表框2));
    if (label.empty() || !AcceptExamName(window)) return;
    const std::vector<AllocationEntry> entries =
        AllocationEntries(ReadExamSetting(window, "考场分配", label));
    ShowHeadCountAndReset(window, label);
    window.编辑框3->setText(QStringLiteral("1"));
    if (entries.size() != 1) return;

    const AllocationEntry& placed = entries.front();
    const std::int64_t first = TextToInteger(placed.startText);
    const std::int64_t last = TextToInteger(placed.endText);
    if (placed.startText == "1") {
        const std::int64_t next =
            last == std::numeric_limits<std::int64_t>::max() ? last : last + 1;
        window.编辑框3->setText(QString::number(next));
        window.编辑框4->setText(window.编辑框2->text());
    }
    window.编辑框5->setText(QString::number(RangeLength(first, last)));
    window.标签14->setText(Qs(placed.range));
}

// Shows the class's range in the selected room; a placed class gets no proposal.
void ShowPlacedClass(MainWindow& window) {
    const std::string label = Utf8(SelectedText(window.列表框3));
    if (label.empty() || !AcceptExamName(window)) return;
    const std::vector<AllocationEntry> entries =
        AllocationEntries(ReadExamSetting(window, "考场分配", label));
    ShowHeadCountAndReset(window, label);
    const std::string room = Utf8(SelectedText(window.列表框1));
    for (const AllocationEntry& entry : entries) {
        if (EntryNamesRoom(entry.text, room)) {
            window.标签14->setText(Qs(entry.range));
            return;
        }
    }
}

}  // namespace quarnel
