// SPDX-License-Identifier: GPL-3.0-or-later
#include "exam/AutoAllocationApply.h"

#include <algorithm>
#include <map>
#include <system_error>

#include "base/TextNumber.h"
#include "base/WholeFile.h"
#include "exam/ClassLabel.h"
#include "exam/Exam.h"
#include "exam/ExamTexts.h"
#include "exam/PlanSync.h"
#include "exam/RoomCount.h"
#include "exam/SettingsWriteFailure.h"
#include "store/CommaList.h"

namespace quarnel {
namespace {

std::filesystem::path UndoRecord(const Exam& exam) {
    return exam.Folder() / kAutoAllocationUndoFile;
}

// The room number of a room name 第N考场; 0 for another text.
int RoomNumber(std::string_view room) {
    constexpr std::string_view kPrefix = "第";
    if (room.substr(0, kPrefix.size()) != kPrefix) return 0;
    const std::int64_t number = TextToInteger(room.substr(kPrefix.size()));
    return number >= 1 && number <= exam::kMostRooms ? static_cast<int>(number) : 0;
}

// The rooms of the class's ranges, the one of its last range (the range reaching the highest
// position) first; and what each range adds to its room's students.
std::vector<int> SeatedRooms(const std::vector<AllocationEntry>& entries, int headCount,
                             RoomOccupancy& occupancy) {
    std::vector<int> rooms;
    int lastRoom = 0;
    std::int64_t highest = 0;
    for (const AllocationEntry& entry : entries) {
        const int room = RoomNumber(entry.text.substr(0, entry.text.find('|')));
        const std::int64_t first = std::max<std::int64_t>(TextToInteger(entry.startText), 1);
        const std::int64_t last = std::min<std::int64_t>(TextToInteger(entry.endText), headCount);
        if (room == 0 || last < first) continue;
        occupancy[room] += static_cast<int>(last - first + 1);
        rooms.push_back(room);
        if (last >= highest) {
            highest = last;
            lastRoom = room;
        }
    }
    std::sort(rooms.begin(), rooms.end());
    rooms.erase(std::unique(rooms.begin(), rooms.end()), rooms.end());
    if (lastRoom != 0) {
        std::rotate(rooms.begin(), std::find(rooms.begin(), rooms.end(), lastRoom),
                    std::find(rooms.begin(), rooms.end(), lastRoom) + 1);
    }
    return rooms;
}

AutoAllocationInput GatherFrom(Exam& exam, const SettingsFile::Snapshot& settings) {
    AutoAllocationInput input;
    for (const std::string& label : exam.Classes()) {
        const int headCount = exam.HeadCount(label);
        const std::vector<AllocationEntry> entries =
            AllocationEntries(settings.Read(exam::kAllocations, label));
        input.classes.push_back({label, ClassCondition(label).grade, headCount,
                                 UncoveredRuns(entries, headCount),
                                 SeatedRooms(entries, headCount, input.occupancy)});
    }
    // Rooms beyond the most an exam can have are never planned into; the planner needs none.
    for (const std::int64_t room : RoomsWithClasses(settings)) {
        if (room >= 1 && room <= exam::kMostRooms) input.occupiedRooms.push_back(int(room));
    }
    input.roomCount = static_cast<int>(Exam::RoomCountOf(settings));
    return input;
}

// The settings the plan's ranges write when assigned one after the other as AssignRange does:
// each assignment appends the class to the room's list, the range to the class's ranges and,
// when the class is then completely covered, the class to the placed classes. Every key is set
// once, with its last value, in the order the assignments first touch it, which leaves set.ini
// exactly as the assignments one by one would.
class PlanChanges {
  public:
    PlanChanges(const SettingsFile::Snapshot& settings, const AutoAllocationInput& input)
        : settings_(settings) {
        for (const ClassToPlace& c : input.classes) {
            int students = 0;
            for (const PositionRun& run : c.uncovered) students += run.last - run.first + 1;
            uncovered_[c.label] = students;
        }
        placed_ = &Touch(exam::kPlacedSection, exam::kPlacedKey);
    }

    void Assign(const std::string& room, const PlannedSide& side) {
        const std::string entry =
            AllocationEntryText(room, std::to_string(side.first), std::to_string(side.last));
        // A late student joins a room that may list his class already.
        std::string& classes = Touch(exam::kRoomClasses, room);
        if (!CommaList::Contains(classes, side.label)) {
            classes = CommaList::Append(classes, side.label);
        }
        std::string& ranges = Touch(exam::kAllocations, side.label);
        ranges = CommaList::Append(ranges, entry);
        // The plan's ranges cover uncovered students only, each once: the class is complete
        // with the range that covers the last of them.
        int& left = uncovered_.at(side.label);
        left -= side.last - side.first + 1;
        if (left == 0) *placed_ = CommaList::Append(*placed_, side.label);
    }

    SettingsFile::Changes Changes(const std::vector<SettingsFile::Changes::Edit>& before) const {
        SettingsFile::Changes changes;
        for (const auto& edit : before) changes.Set(edit.section, edit.key, edit.value);
        for (const Key& key : order_) changes.Set(key.first, key.second, values_.at(key));
        return changes;
    }

  private:
    using Key = std::pair<std::string, std::string>;
    std::string& Touch(std::string_view section, std::string_view key) {
        const Key k{std::string(section), std::string(key)};
        const auto [found, added] = values_.try_emplace(k);
        if (added) {
            found->second = settings_.Read(section, key);
            order_.push_back(k);
        }
        return found->second;
    }

    const SettingsFile::Snapshot& settings_;
    std::map<std::string, int> uncovered_;  // students of each class no range covers yet
    std::map<Key, std::string> values_;
    std::vector<Key> order_;
    std::string* placed_;
};

std::vector<std::string> LabelsOf(const AutoAllocationPlan& plan) {
    std::vector<std::string> labels;
    for (const PlannedRoom& room : plan.rooms) {
        for (const PlannedSide& side : room.sides) {
            if (std::find(labels.begin(), labels.end(), side.label) == labels.end()) {
                labels.push_back(side.label);
            }
        }
    }
    return labels;
}

}  // namespace

Outcome CheckAutoAllocationOpening(Exam& exam) {
    if (Outcome name = exam.CheckName(); !name.ok) {
        return name;
    }
    if (!exam.HasRoster()) return Outcome::Refused(exam::kNoRoster);
    return Outcome::Done();
}

AutoAllocationInput GatherAutoAllocation(Exam& exam) { return GatherFrom(exam, exam.Settings()); }

Expected<AutoAllocationPlan> PreviewAutoAllocation(Exam& exam,
                                                   const AutoAllocationOptions& options) {
    if (Outcome opening = CheckAutoAllocationOpening(exam); !opening.ok) return opening;
    const AutoAllocationInput input = GatherAutoAllocation(exam);
    return PlanAutoAllocation(input.classes, input.occupiedRooms, input.roomCount, options,
                              input.occupancy);
}

AutoAllocationApplied ApplyAutoAllocation(Exam& exam, const AutoAllocationOptions& options) {
    if (const Outcome opening = CheckAutoAllocationOpening(exam); !opening.ok) return {opening, {}};
    const std::optional<FileContent> before = exam.CaptureSettings();
    if (!before) return {Outcome::Refused(exam::kSettingsNotSaved), {}};
    const SettingsFile::Snapshot settings = exam.Settings();
    const AutoAllocationInput input = GatherFrom(exam, settings);
    auto planned = PlanAutoAllocation(input.classes, input.occupiedRooms, input.roomCount, options,
                                      input.occupancy);
    if (!planned) return {planned.refusal(), {}};
    AutoAllocationPlan& plan = *planned;

    // The operator raises the room count before placing classes into the new rooms.
    SettingsFile::Changes roomCount;
    if (plan.roomCount > input.roomCount) {
        roomCount.Set(exam::kRoomCountSection, exam::kRoomCountKey, std::to_string(plan.roomCount));
    }
    PlanChanges changes(settings, input);
    for (const PlannedRoom& room : plan.rooms) {
        for (const PlannedSide& side : room.sides) changes.Assign(exam::RoomName(room.room), side);
    }

    // The undo record first: a crash after it leaves a record of the settings as they still are.
    // The record of an exam without set.ini is empty, and undoing it removes set.ini again.
    const std::optional<FileContent> recordBefore = CaptureFile(UndoRecord(exam));
    if (!recordBefore) return {Outcome::Refused(exam::kSettingsNotSaved), {}};
    if (const WriteResult recorded = ReplaceWholeFile(UndoRecord(exam), before->bytes); !recorded) {
        return {Outcome::Refused(SettingsNotSaved(UndoRecord(exam), recorded)), {}};
    }
    const auto putBack = [&](std::string message) -> Outcome {
        const bool restored =
            RestoreFile(UndoRecord(exam), *recordBefore) && exam.RestoreSettings(*before);
        return Outcome::Refused(restored ? std::move(message) : exam::kNotPutBack);
    };
    if (const WriteResult written = exam.Write(changes.Changes(roomCount.Edits())); !written) {
        return {putBack(SettingsNotSaved(exam.SetIni(), written)), {}};
    }
    // The plan is what the settings say: without the students' rooms it is put back.
    if (!SyncStudentRooms(exam, exam.Settings(), LabelsOf(plan))) {
        return {putBack(exam::kRosterNotSaved), {}};
    }
    return {Outcome::Done(), std::move(plan)};
}

bool DropUnappliedAutoAllocationUndo(const Exam& exam) {
    if (!HasAutoAllocationUndo(exam)) return true;
    const std::optional<FileContent> record =
        CaptureFile(UndoRecord(exam), SettingsFile::kSizeLimit);
    const std::optional<FileContent> settings = exam.CaptureSettings();
    if (!record || !settings || record->bytes != settings->bytes) return true;
    std::error_code ec;
    std::filesystem::remove(UndoRecord(exam), ec);
    return !ec;
}

bool HasAutoAllocationUndo(const Exam& exam) {
    std::error_code ec;
    return exam.HasWorkspace() && std::filesystem::is_regular_file(UndoRecord(exam), ec);
}

namespace {

// The settings before the plan, and the rooms whose classes differ from them now.
struct UndoScope {
    SettingsFile::Snapshot before;
    std::vector<std::string> rooms;  // in room order
    std::int64_t roomCount = 0;      // the room count before the plan
};

std::optional<UndoScope> ScopeOf(const Exam& exam) {
    const std::optional<std::string> record =
        ReadWholeFile(UndoRecord(exam), SettingsFile::kSizeLimit);
    if (!record) return std::nullopt;
    UndoScope scope{SettingsFile::Snapshot::OfBytes(*record), {}, 0};
    scope.roomCount = Exam::RoomCountOf(scope.before);
    const SettingsFile::Snapshot& now = exam.Settings();
    const std::int64_t rooms = std::max(scope.roomCount, Exam::RoomCountOf(now));
    for (const std::string& room : Exam::RoomNames(rooms)) {
        if (scope.before.Read(exam::kRoomClasses, room) != now.Read(exam::kRoomClasses, room)) {
            scope.rooms.push_back(room);
        }
    }
    return scope;
}

// The invigilators and locations as they are now, written over the record of the settings
// before the plan: those of the rooms that exist after the undo, and the used locations without
// the locations of the rooms that do not.
SettingsFile::Changes KeptInvigilation(const UndoScope& scope, const SettingsFile::Snapshot& now) {
    SettingsFile::Changes kept;
    std::string used = now.Read(exam::kLocations, exam::kUsedLocations);
    const std::int64_t rooms = std::max(scope.roomCount, Exam::RoomCountOf(now));
    for (std::int64_t n = 1; n <= rooms; ++n) {
        const std::string room = exam::RoomName(n);
        const bool exists = n <= scope.roomCount;
        const std::string invigilators =
            exists ? now.Read(exam::kInvigilators, exam::InvigilatorKey(room)) : std::string();
        if (invigilators != scope.before.Read(exam::kInvigilators, exam::InvigilatorKey(room))) {
            kept.Set(exam::kInvigilators, exam::InvigilatorKey(room), invigilators);
        }
        std::string location = now.Read(exam::kLocations, room);
        if (!exists && !location.empty()) {
            used = CommaList::Remove(used, location);
            location.clear();
        }
        if (location != scope.before.Read(exam::kLocations, room)) {
            kept.Set(exam::kLocations, room, location);
        }
    }
    if (used != scope.before.Read(exam::kLocations, exam::kUsedLocations)) {
        kept.Set(exam::kLocations, exam::kUsedLocations, used);
    }
    return kept;
}

std::string RoomsRestored(const UndoScope& scope) {
    return scope.rooms.empty() ? std::string("各考场") : exam::NamesForMessage(scope.rooms, "考场");
}

}  // namespace

std::string AutoAllocationUndoQuestion(const Exam& exam) {
    if (!HasAutoAllocationUndo(exam)) return {};
    const std::optional<UndoScope> scope = ScopeOf(exam);
    if (!scope) return {};
    return "撤销后" + RoomsRestored(*scope) + "的安排恢复到自动编排之前,考场数为" +
           std::to_string(scope->roomCount) +
           ",各考场的监考老师和考场地点保留.确定要撤销自动编排吗?";
}

Outcome UndoAutoAllocation(Exam& exam) {
    if (Outcome name = exam.CheckName(); !name.ok) {
        return name;
    }
    if (!HasAutoAllocationUndo(exam)) return Outcome::Refused(kNothingToUndo);
    const std::optional<UndoScope> scope = ScopeOf(exam);
    const std::optional<FileContent> before = exam.CaptureSettings();
    if (!scope || !before) return Outcome::Refused(exam::kSettingsNotSaved);
    // The record takes the invigilation kept, so that set.ini is replaced once, by the record.
    // A run killed in between leaves a record that a later undo completes the same way.
    const SettingsFile::Changes kept = KeptInvigilation(*scope, exam.Settings());
    if (const WriteResult recorded =
            kept.Empty() ? WriteResult::Written() : SettingsFile::Apply(UndoRecord(exam), kept);
        !recorded) {
        return Outcome::Refused(SettingsNotSaved(UndoRecord(exam), recorded));
    }
    const std::optional<std::string> record =
        ReadWholeFile(UndoRecord(exam), SettingsFile::kSizeLimit);
    if (!record) return Outcome::Refused(exam::kSettingsNotSaved);
    // An empty record is an exam that had no set.ini; a 0-byte set.ini reads the same.
    const FileContent restored{!record->empty(), *record};
    if (!exam.RestoreSettings(restored)) return Outcome::Refused(exam::kSettingsNotSaved);
    if (!SyncStudentRooms(exam, exam.Settings(), exam.Classes())) {
        return Outcome::Refused(exam.RestoreSettings(*before) ? exam::kRosterNotSaved
                                                              : exam::kNotPutBack);
    }
    // The settings and the roster are the plan again; a record that cannot be removed would
    // undo it a second time, so its failure is told.
    std::error_code ec;
    std::filesystem::remove(UndoRecord(exam), ec);
    if (ec) return Outcome::Refused(exam::kNotPutBack);
    return Outcome::Done("已撤销自动编排:" + RoomsRestored(*scope) + "的安排已恢复,考场数为" +
                         std::to_string(scope->roomCount) + ",监考老师和考场地点已保留.");
}

}  // namespace quarnel
