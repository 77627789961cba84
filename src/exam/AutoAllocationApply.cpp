#include "exam/AutoAllocationApply.h"

#include <algorithm>
#include <map>
#include <system_error>

#include "base/WholeFile.h"
#include "exam/ClassLabel.h"
#include "exam/Exam.h"
#include "exam/ExamTexts.h"
#include "exam/PlanSync.h"
#include "exam/RoomCount.h"
#include "store/CommaList.h"

namespace quarnel {
namespace {

std::filesystem::path UndoRecord(const Exam& exam) {
    return exam.Folder() / kAutoAllocationUndoFile;
}

AutoAllocationInput GatherFrom(Exam& exam, const SettingsFile::Snapshot& settings) {
    AutoAllocationInput input;
    for (const std::string& label : exam.Classes()) {
        const int headCount = exam.HeadCount(label);
        input.classes.push_back(
            {label, ClassCondition(label).grade, headCount,
             UncoveredRuns(AllocationEntries(settings.Read(exam::kAllocations, label)),
                           headCount)});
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
        std::string& classes = Touch(exam::kRoomClasses, room);
        classes = CommaList::Append(classes, side.label);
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
    if (std::string refusal = exam.NameRefusal(); !refusal.empty()) {
        return Outcome::Refused(refusal);
    }
    if (!exam.HasRoster()) return Outcome::Refused(exam::kNoRoster);
    return Outcome::Done();
}

AutoAllocationInput GatherAutoAllocation(Exam& exam) { return GatherFrom(exam, exam.Settings()); }

std::variant<AutoAllocationPlan, Refusal> PreviewAutoAllocation(
    Exam& exam, const AutoAllocationOptions& options) {
    if (const Outcome opening = CheckAutoAllocationOpening(exam); !opening.ok) {
        return Refusal{opening.message};
    }
    const AutoAllocationInput input = GatherAutoAllocation(exam);
    return PlanAutoAllocation(input.classes, input.occupiedRooms, input.roomCount, options);
}

AutoAllocationApplied ApplyAutoAllocation(Exam& exam, const AutoAllocationOptions& options) {
    if (const Outcome opening = CheckAutoAllocationOpening(exam); !opening.ok) return {opening, {}};
    const std::optional<FileContent> before = exam.CaptureSettings();
    if (!before) return {Outcome::Refused(exam::kSettingsNotSaved), {}};
    const SettingsFile::Snapshot settings = exam.Settings();
    const AutoAllocationInput input = GatherFrom(exam, settings);
    auto planned = PlanAutoAllocation(input.classes, input.occupiedRooms, input.roomCount, options);
    if (const Refusal* refusal = std::get_if<Refusal>(&planned)) {
        return {Outcome::Refused(refusal->message), {}};
    }
    AutoAllocationPlan& plan = std::get<AutoAllocationPlan>(planned);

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
    if (!recordBefore || !ReplaceWholeFile(UndoRecord(exam), before->bytes)) {
        return {Outcome::Refused(exam::kSettingsNotSaved), {}};
    }
    const auto putBack = [&](const char* message) -> Outcome {
        const bool restored =
            RestoreFile(UndoRecord(exam), *recordBefore) && exam.RestoreSettings(*before);
        return Outcome::Refused(restored ? message : exam::kNotPutBack);
    };
    if (!exam.Write(changes.Changes(roomCount.Edits()))) {
        return {putBack(exam::kSettingsNotSaved), {}};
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

Outcome UndoAutoAllocation(Exam& exam) {
    if (std::string refusal = exam.NameRefusal(); !refusal.empty()) {
        return Outcome::Refused(refusal);
    }
    if (!HasAutoAllocationUndo(exam)) return Outcome::Refused(kNothingToUndo);
    const std::optional<std::string> record =
        ReadWholeFile(UndoRecord(exam), SettingsFile::kSizeLimit);
    const std::optional<FileContent> before = exam.CaptureSettings();
    if (!record || !before) return Outcome::Refused(exam::kSettingsNotSaved);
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
    return Outcome::Done();
}

}  // namespace quarnel
