// SPDX-License-Identifier: GPL-3.0-or-later
#include "exam/ClassLists.h"

#include "exam/AllocationList.h"
#include "exam/ClassLabel.h"
#include "exam/Exam.h"
#include "exam/ExamTexts.h"
#include "store/CommaList.h"

namespace quarnel {
namespace {

constexpr const char* kNotSet = "未设置";

// Nothing placed, nothing shown as set, nothing proposed.
ClassView Reset(int headCount) { return {std::to_string(headCount), "0", kNotSet, {}, {}}; }

}  // namespace

std::vector<std::string> RoomClasses(const Exam& exam, std::string_view room) {
    return CommaList::Entries(exam.Settings().Read(exam::kRoomClasses, room));
}

int HeadCount(const Exam& exam, std::string_view label) { return exam.HeadCount(label); }

ClassView ShowPendingClass(Exam& exam, std::string_view label) {
    const std::vector<AllocationEntry> entries =
        AllocationEntries(exam.Settings().Read(exam::kAllocations, label));
    const int headCount = HeadCount(exam, label);
    ClassView view = Reset(headCount);
    const std::vector<PositionRun> uncovered = UncoveredRuns(entries, headCount);
    if (!uncovered.empty()) {
        view.proposedStart = std::to_string(uncovered.front().first);
        view.proposedEnd = std::to_string(uncovered.front().last);
    }
    if (entries.empty()) return view;

    view.placed = std::to_string(CoveredCount(entries, headCount));
    view.rangeShown.clear();
    for (const AllocationEntry& entry : entries) {
        if (!view.rangeShown.empty()) view.rangeShown += ',';
        view.rangeShown += entry.range;
    }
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
