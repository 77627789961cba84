#include "exam/ClassLists.h"

#include <limits>

#include "base/TextNumber.h"
#include "exam/AllocationList.h"
#include "exam/ClassLabel.h"
#include "exam/Exam.h"
#include "exam/ExamTexts.h"
#include "store/CommaList.h"

namespace quarnel {
namespace {

constexpr const char* kNotSet = "未设置";

ClassView Reset(int headCount) { return {std::to_string(headCount), "0", kNotSet, {}, {}}; }

}  // namespace

std::vector<std::string> RoomClasses(const Exam& exam, std::string_view room) {
    return CommaList::Entries(exam.Settings().Read(exam::kRoomClasses, room));
}

int HeadCount(Exam& exam, std::string_view label) {
    RosterStore& store = exam.Store();
    store.OpenWhere(RosterStore::kTable, ClassCondition(label));
    return store.RecordCount();
}

ClassView ShowPendingClass(Exam& exam, std::string_view label) {
    const std::vector<AllocationEntry> entries =
        AllocationEntries(exam.Settings().Read(exam::kAllocations, label));
    ClassView view = Reset(HeadCount(exam, label));
    view.proposedStart = "1";
    if (entries.size() != 1) return view;

    const AllocationEntry& placed = entries.front();
    const std::int64_t first = TextToInteger(placed.startText);
    const std::int64_t last = TextToInteger(placed.endText);
    if (placed.startText == "1") {
        const std::int64_t next =
            last == std::numeric_limits<std::int64_t>::max() ? last : last + 1;
        view.proposedStart = std::to_string(next);
        view.proposedEnd = view.headCount;
    }
    view.placed = std::to_string(RangeLength(first, last));
    view.rangeShown = placed.range;
    return view;
}

ClassView ShowPlacedClass(Exam& exam, std::string_view label, std::string_view room) {
    const std::vector<AllocationEntry> entries =
        AllocationEntries(exam.Settings().Read(exam::kAllocations, label));
    ClassView view = Reset(HeadCount(exam, label));
    for (const AllocationEntry& entry : entries) {
        if (EntryNamesRoom(entry.text, room)) {
            view.rangeShown = entry.range;
            break;
        }
    }
    return view;
}

}  // namespace quarnel
