// SPDX-License-Identifier: GPL-3.0-or-later
#include "exam/AssignRange.h"

#include <algorithm>
#include <optional>

#include "base/TextNumber.h"
#include "exam/AllocationList.h"
#include "exam/ClassLabel.h"
#include "exam/Exam.h"
#include "exam/ExamTexts.h"
#include "exam/PlanSync.h"
#include "exam/SettingsWriteFailure.h"
#include "store/CommaList.h"

namespace quarnel {
namespace {

struct Range {
    std::int64_t start = 0;
    std::int64_t end = 0;
};

// The message of the first failing input check after the exam name; nullopt when the range can
// be placed. The head count is that of the counted class, "" (value 0) before any.
std::optional<std::string> RefusalOf(Exam& exam, const RangeRequest& request, const Range& range) {
    if (!exam.HasRoster()) return exam::kNoRoster;
    if (exam.RoomCount() <= 0) return exam::kSetRoomCountFirst;
    if (request.startText.empty() || request.endText.empty()) return "请填入起止人数!";
    const std::string headCountText = request.countedClass.empty()
                                          ? std::string()
                                          : std::to_string(exam.HeadCount(request.countedClass));
    const std::int64_t headCount = TextToInteger(headCountText);
    if (range.start > headCount) return "起始人数不能大于" + headCountText;
    if (range.start < 1) return "起始人数不能小于1!";
    if (range.end > headCount) return "终止人数不能大于" + headCountText;
    if (range.start > range.end) return "起始数不能大于终止数!";
    if (request.label.empty()) return exam::kNoClassSelected;
    if (request.room.empty()) return exam::kNoRoomSelected;
    return std::nullopt;
}

// The students the range shares with the first range already placed for the class, and where
// they are: "第10至20人已安排在第1考场"; nullopt when it shares none.
std::optional<std::string> OverlapWithPlacedRange(const std::vector<AllocationEntry>& entries,
                                                  const Range& range) {
    for (const AllocationEntry& entry : entries) {
        const std::int64_t first = std::max(range.start, TextToInteger(entry.startText));
        const std::int64_t last = std::min(range.end, TextToInteger(entry.endText));
        if (first > last) continue;
        const std::string students = first == last
                                         ? std::to_string(first)
                                         : std::to_string(first) + "至" + std::to_string(last);
        return "第" + students + "人已安排在" + entry.text.substr(0, entry.text.find('|'));
    }
    return std::nullopt;
}

}  // namespace

RangePlaced AssignRange(Exam& exam, const RangeRequest& request) {
    RangePlaced result;
    if (Outcome name = exam.CheckName(); !name.ok) {
        result.outcome = std::move(name);
        return result;
    }
    const Range range{TextToInteger(request.startText), TextToInteger(request.endText)};
    if (const std::optional<std::string> refusal = RefusalOf(exam, request, range)) {
        result.outcome = Outcome::Refused(*refusal);
        return result;
    }

    const SettingsFile::Snapshot settings = exam.Settings();
    const std::string& label = request.label;
    const std::string& room = request.room;
    const std::string ranges = settings.Read(exam::kAllocations, label);
    const std::string roomClasses = settings.Read(exam::kRoomClasses, room);
    std::string placedClasses = settings.Read(exam::kPlacedSection, exam::kPlacedKey);

    // A class is placed into a room once, and no student is claimed by two ranges.
    std::vector<AllocationEntry> entries = AllocationEntries(ranges);
    if (CommaList::Contains(roomClasses, label)) {
        result.outcome = Outcome::Refused(label + "已安排在" + room + ",请选择其他考场!");
        return result;
    }
    if (const std::optional<std::string> overlap = OverlapWithPlacedRange(entries, range)) {
        result.outcome = Outcome::Refused(*overlap + ",请重新设置起止!");
        return result;
    }
    // The seat sheet and the door label have places for two classes.
    if (const std::vector<std::string> classes = CommaList::Entries(roomClasses);
        classes.size() >= exam::kClassesPerRoom) {
        result.outcome = Outcome::Refused(room + "已安排" + classes[0] + "和" + classes[1] +
                                          ",每个考场最多安排两个班级!");
        return result;
    }

    // A class is complete exactly when its ranges together cover all of its students.
    const std::string entry = AllocationEntryText(room, request.startText, request.endText);
    entries.push_back(AllocationEntries(entry + ",").front());
    result.classComplete = UncoveredRuns(entries, exam.HeadCount(label)).empty();
    if (result.classComplete) placedClasses = CommaList::Append(placedClasses, label);

    // The settings as they are, to be put back byte for byte should the roster refuse.
    const std::optional<FileContent> before = exam.CaptureSettings();
    SettingsFile::Changes changes;
    changes.Set(exam::kPlacedSection, exam::kPlacedKey, placedClasses);
    changes.Set(exam::kRoomClasses, room, CommaList::Append(roomClasses, label));
    changes.Set(exam::kAllocations, label, CommaList::Append(ranges, entry));
    const WriteResult written = before ? exam.Write(changes) : WriteResult::Failed(0);
    if (!written) {
        result.classComplete = false;
        result.outcome = Outcome::Refused(SettingsNotSaved(exam.SetIni(), written));
        return result;
    }
    if (!SyncStudentRooms(exam, exam.Settings(), {label})) {
        // The plan is what the settings say: without the students' rooms it is put back.
        result.classComplete = false;
        result.outcome = Outcome::Refused(exam.RestoreSettings(*before) ? exam::kRosterNotSaved
                                                                        : exam::kNotPutBack);
        return result;
    }
    result.rangeShown = request.startText + "-" + request.endText;
    result.placed = RangeLength(range.start, range.end);
    return result;
}

}  // namespace quarnel
