#include "allocation/AssignRange.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <algorithm>
#include <optional>

#include "app/Controls.h"
#include "app/MainWindow.h"
#include "base/TextNumber.h"
#include "exam/AllocationList.h"
#include "exam/ClassLabel.h"
#include "store/CommaList.h"

namespace quarnel {
namespace {

// The range as typed (texts) and as positions (values; an empty text is 0).
struct Range {
    std::string startText;
    std::string endText;
    std::int64_t start = 0;
    std::int64_t end = 0;
};

// The message of the first failing input check after the exam name, in the order the operator
// is told about them; nullopt when the range can be placed.
std::optional<std::string> RefusalOf(const MainWindow& window, const Range& range) {
    const std::string headCountText = Utf8(window.编辑框2->text());
    const std::int64_t headCount = TextToInteger(headCountText);
    if (!RosterLoaded(window)) return "未导入学生名册,不能设置考场,请先导入名册!";
    if (window.列表框1->count() == 0) return "请先设置考场数!";
    if (range.startText.empty() || range.endText.empty()) return "请填入起止人数!";
    if (range.start > headCount) return "起始人数不能大于" + headCountText;
    if (range.start < 1) return "起始人数不能小于1!";
    if (range.end > headCount) return "终止人数不能大于" + headCountText;
    if (range.start > range.end) return "起始数不能大于终止数!";
    if (SelectedIndex(window.列表框2) < 0) return "未选择班级!";
    if (SelectedIndex(window.列表框1) < 0) return "未选择考场!";
    return std::nullopt;
}

// Writes the room into the students at positions start..end of the class, counted in the
// store's order of the class's records.
void PlaceStudents(RosterStore& store, std::string_view label, std::string_view room,
                   const Range& range) {
    store.OpenWhere(RosterStore::kTable, ClassCondition(label));
    const std::int64_t count = store.RecordCount();
    store.Skip(static_cast<int>(std::min(range.start - 1, count)));
    for (std::int64_t position = range.start; position <= range.end && position <= count;
         ++position) {
        store.WriteText("考场", room);
        store.MoveNext();
    }
    store.Update();
}

std::string ListOfItems(const QListWidget* list) {
    std::string items;
    for (const QString& text : ItemTexts(list)) items = CommaList::Append(items, Utf8(text));
    return items;
}

}  // namespace

void AssignRange(MainWindow& window) {
    if (window.ExamName().empty()) {
        Message(window, "请填入本次考试的名称!");
        return;
    }
    if (!AcceptExamName(window)) return;
    Range range;
    range.startText = Utf8(window.编辑框3->text());
    range.endText = Utf8(window.编辑框4->text());
    range.start = TextToInteger(range.startText);
    range.end = TextToInteger(range.endText);
    if (const std::optional<std::string> refusal = RefusalOf(window, range)) {
        Message(window, *refusal);
        return;
    }

    const std::string label = Utf8(SelectedText(window.列表框2));
    const std::string room = Utf8(SelectedText(window.列表框1));
    const std::string ranges = ReadExamSetting(window, "考场分配", label);
    const std::string roomClasses = ReadExamSetting(window, "考场设置", room);
    std::string placedClasses = ReadExamSetting(window, "已编排班级", "所有已编排班级");

    // The range shown as already set for this class, which the room already holds.
    const std::string shownRange = std::string("|").append(Utf8(window.标签14->text())).append(",");
    if (ranges.find(shownRange) != std::string::npos && CommaList::Contains(roomClasses, label)) {
        Message(window, "起止" + range.startText + "-" + range.endText + "已经设置,请重新设置起止");
        return;
    }

    window.列表框3->addItem(Qs(label));
    const std::string roomList = ListOfItems(window.列表框3);

    // A class is complete with its second range, or with a first range covering the head count.
    const std::int64_t length = RangeLength(range.start, range.end);
    if (!ranges.empty() || length == TextToInteger(Utf8(window.编辑框2->text()))) {
        placedClasses = CommaList::Append(placedClasses, label);
        delete window.列表框2->takeItem(SelectedIndex(window.列表框2));
        SelectNone(window.列表框2);
    }
    WriteExamSetting(window, "已编排班级", "所有已编排班级", placedClasses);
    WriteExamSetting(window, "考场设置", room, roomList);
    WriteExamSetting(
        window, "考场分配", label,
        CommaList::Append(ranges, AllocationEntryText(room, range.startText, range.endText)));

    PlaceStudents(window.记录集1, label, room, range);
    window.标签14->setText(Qs(range.startText + "-" + range.endText));
    window.编辑框5->setText(QString::number(length));
}

}  // namespace quarnel
