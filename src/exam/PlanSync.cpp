// SPDX-License-Identifier: GPL-3.0-or-later
#include "exam/PlanSync.h"

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>
#include <utility>

#include "base/TextNumber.h"
#include "base/WholeFile.h"
#include "exam/AllocationList.h"
#include "exam/AutoAllocationApply.h"
#include "exam/ClassLabel.h"
#include "exam/Exam.h"
#include "exam/ExamTexts.h"
#include "exam/ImportedRosters.h"
#include "exam/RowsBehindPlan.h"
#include "exam/SettingsWriteFailure.h"
#include "store/CommaList.h"
#include "store/RosterStore.h"

namespace quarnel {
namespace {

using ClassKey = std::pair<std::int64_t, std::int64_t>;  // 年级, 班号

// The list that holds exactly the wanted entries (as many times as wanted holds each): the
// stored ones in their stored order, then the missing ones in wanted order. So a list that
// already agrees comes back unchanged.
template <typename Texts>
std::string KeptInOrder(std::string_view stored, const Texts& wanted) {
    std::string inWantedOrder;
    for (const std::string_view entry : wanted) inWantedOrder.append(entry).append(",");
    if (inWantedOrder == stored) return inWantedOrder;  // the list in line, as it mostly is
    std::unordered_map<std::string_view, int> left;
    for (const std::string_view entry : wanted) ++left[entry];
    std::string list;
    const auto append = [&list](std::string_view entry) { list.append(entry).append(","); };
    for (const std::string& entry : CommaList::Entries(stored)) {
        const auto found = left.find(entry);
        if (found == left.end() || found->second == 0) continue;
        --found->second;
        append(entry);
    }
    for (const std::string_view entry : wanted) {
        int& count = left[entry];
        if (count == 0) continue;
        --count;
        append(entry);
    }
    return list;
}

// The labels of the classes the roster holds: the stored labels of those classes in their
// order, then a label for each class the stored list lacks.
std::vector<std::string> LabelsOfRoster(const std::vector<std::string>& stored,
                                        const std::vector<RosterClass>& classes) {
    std::set<ClassKey> left;
    for (const RosterClass& c : classes) left.insert({c.grade, c.classNumber});
    std::vector<std::string> labels;
    for (const std::string& label : stored) {
        const RosterFilter filter = ClassCondition(label);
        if (!filter.matchesNothing && left.erase({filter.grade, filter.classNumber}) > 0) {
            labels.push_back(label);
        }
    }
    for (const RosterClass& c : classes) {
        if (left.erase({c.grade, c.classNumber}) > 0) {
            labels.push_back(ClassLabel(c.grade, std::to_string(c.classNumber)));
        }
    }
    return labels;
}

int HeadCountIn(const ExamPlan& plan, const std::string& label) {
    const RosterFilter filter = ClassCondition(label);
    const auto found = plan.headCounts.find({filter.grade, filter.classNumber});
    return filter.matchesNothing || found == plan.headCounts.end() ? 0 : found->second;
}

// The allocation entries of each class of the plan, parsed once for the rules below.
using ClassEntries = std::vector<std::vector<AllocationEntry>>;
ClassEntries EntriesOfClasses(const ExamPlan& plan, const SettingsFile::Snapshot& settings) {
    ClassEntries entries;
    entries.reserve(plan.classes.size());
    for (const std::string& label : plan.classes) {
        entries.push_back(AllocationEntries(settings.View(exam::kAllocations, label)));
    }
    return entries;
}

// The classes whose ranges together cover every one of their students.
std::vector<std::string> CompleteClasses(const ExamPlan& plan, const ClassEntries& entries) {
    std::vector<std::string> complete;
    for (std::size_t i = 0; i < plan.classes.size(); ++i) {
        const int headCount = HeadCountIn(plan, plan.classes[i]);
        if (headCount > 0 && UncoveredRuns(entries[i], headCount).empty()) {
            complete.push_back(plan.classes[i]);
        }
    }
    return complete;
}

void SetWhenChanged(SettingsFile::Changes& changes, const SettingsFile::Snapshot& settings,
                    std::string_view section, std::string_view key, const std::string& value) {
    if (settings.View(section, key) != value) changes.Set(section, key, value);
}

// 已编排班级 set to the classes whose ranges cover all of their students, where it differs.
void SetPlacedInLine(SettingsFile::Changes& changes, const ExamPlan& plan,
                     const SettingsFile::Snapshot& settings, const ClassEntries& entries) {
    SetWhenChanged(changes, settings, exam::kPlacedSection, exam::kPlacedKey,
                   KeptInOrder(settings.View(exam::kPlacedSection, exam::kPlacedKey),
                               CompleteClasses(plan, entries)));
}

// set.ini's lists as the ranges and the roster make them.
SettingsFile::Changes ListsInLine(const ExamPlan& plan, const SettingsFile::Snapshot& settings) {
    const ClassEntries entries = EntriesOfClasses(plan, settings);
    // Each room with the classes whose ranges name it, in class order (views into the entries,
    // the plan and the keys below).
    std::unordered_map<std::string_view, std::vector<std::string_view>> classesOfRoom;
    for (std::size_t i = 0; i < plan.classes.size(); ++i) {
        std::vector<std::string_view> rooms;  // of this class, each once
        for (const AllocationEntry& entry : entries[i]) {
            const std::string_view room =
                std::string_view(entry.text).substr(0, entry.text.find('|'));
            if (std::find(rooms.begin(), rooms.end(), room) != rooms.end()) continue;
            rooms.push_back(room);
            classesOfRoom[room].push_back(plan.classes[i]);
        }
    }
    const std::vector<std::string> listedRooms = settings.Keys(exam::kRoomClasses);
    for (const std::string& room : listedRooms) classesOfRoom[room];

    std::vector<std::string_view> locations;
    const std::vector<std::string> locatedRooms = settings.Keys(exam::kLocations);
    for (const std::string& room : locatedRooms) {
        if (room == exam::kUsedLocations) continue;
        if (const std::string_view location = settings.View(exam::kLocations, room);
            !location.empty()) {
            locations.push_back(location);
        }
    }
    std::sort(locations.begin(), locations.end());

    SettingsFile::Changes changes;
    SetPlacedInLine(changes, plan, settings, entries);
    // The room lists that differ, set in the order of the rooms' names.
    std::vector<std::pair<std::string_view, std::string>> differing;
    for (const auto& [room, labels] : classesOfRoom) {
        const std::string_view stored = settings.View(exam::kRoomClasses, room);
        if (std::string list = KeptInOrder(stored, labels); list != stored) {
            differing.emplace_back(room, std::move(list));
        }
    }
    std::sort(differing.begin(), differing.end());
    for (const auto& [room, list] : differing) changes.Set(exam::kRoomClasses, room, list);
    SetWhenChanged(changes, settings, exam::kLocations, exam::kUsedLocations,
                   KeptInOrder(settings.View(exam::kLocations, exam::kUsedLocations), locations));
    return changes;
}

std::string UnreadableFile(const std::filesystem::path& file) {
    return exam::kUnreadableFile + file.string() + exam::kUnreadableFileEnd;
}

std::string DamagedDatabase(const Exam& exam) {
    return exam::kDamagedDatabase + exam.Database().string() + exam::kDamagedDatabaseEnd;
}

// The rooms the students of each class have now, in roster order, from one read of the roster.
std::optional<std::vector<std::vector<std::string>>> StoredRooms(
    RosterStore& store, const std::vector<std::string>& labels) {
    std::vector<RosterFilter> filters;
    for (const std::string& label : labels) filters.push_back(ClassCondition(label));
    constexpr RecordField kRoom[] = {RecordField::Room};
    const std::vector<std::vector<RosterStore::RecordTexts>> read = store.ReadWhere(filters, kRoom);
    if (store.ReadFailed()) return std::nullopt;
    std::vector<std::vector<std::string>> rooms(labels.size());
    for (std::size_t i = 0; i < labels.size(); ++i) {
        for (const RosterStore::RecordTexts& record : read[i]) rooms[i].push_back(record.front());
    }
    return rooms;
}

// The summary's entry of each class, by its key.
std::map<ClassKey, ClassSummary*> EntriesByClass(std::vector<ClassSummary>& summary) {
    std::map<ClassKey, ClassSummary*> entries;
    for (ClassSummary& entry : summary) {
        entries[{entry.counted.grade, entry.counted.classNumber}] = &entry;
    }
    return entries;
}

// The labels of the classes with students whose rooms the summary does not know to follow the
// class's allocation now (every label's, without a summary).
std::vector<std::string> LabelsToCheck(std::vector<ClassSummary>* summary,
                                       const SettingsFile::Snapshot& settings,
                                       const std::vector<std::string>& labels) {
    if (summary == nullptr) return labels;
    const std::map<ClassKey, ClassSummary*> entries = EntriesByClass(*summary);
    std::vector<std::string> toCheck;
    for (const std::string& label : labels) {
        const RosterFilter filter = ClassCondition(label);
        const auto found = entries.find({filter.grade, filter.classNumber});
        if (filter.matchesNothing || found == entries.end()) continue;  // no students to place
        if (found->second->roomsFollow != settings.View(exam::kAllocations, label)) {
            toCheck.push_back(label);
        }
    }
    return toCheck;
}

// The labels among these whose students' rooms differ from what their ranges give, each with
// the rooms it should have; nullopt when the roster cannot be read.
using PlannedRooms = std::vector<std::pair<std::string, std::vector<std::string>>>;
std::optional<PlannedRooms> DifferingRooms(RosterStore& store,
                                           const SettingsFile::Snapshot& settings,
                                           const std::vector<std::string>& labels) {
    const auto stored = StoredRooms(store, labels);
    if (!stored) return std::nullopt;
    PlannedRooms differing;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        std::vector<std::string> planned =
            RoomsOfPositions(AllocationEntries(settings.Read(exam::kAllocations, labels[i])),
                             static_cast<int>((*stored)[i].size()));
        if (planned != (*stored)[i]) differing.emplace_back(labels[i], std::move(planned));
    }
    return differing;
}

[[nodiscard]] bool WriteRooms(RosterStore& store, const PlannedRooms& differing) {
    for (const auto& [label, rooms] : differing) {
        store.OpenWhere(RosterStore::kTable, ClassCondition(label));
        // The class read a moment ago in the same transaction: the same records in the same
        // order.
        if (store.RecordCount() != static_cast<int>(rooms.size())) return false;
        if (!store.MoveFirst()) return false;
        for (const std::string& room : rooms) {
            if (store.ReadText(RecordField::Room) != room) store.WriteText(RecordField::Room, room);
            if (!store.MoveNext()) return false;
        }
    }
    return store.Update();
}

}  // namespace

ExamPlan ReadExamPlan(const Exam& exam, RosterStore& store, bool withRepairs) {
    ExamPlan plan;
    if (!exam.NameUsable()) return plan;
    plan.settings = SettingsFile::Snapshot(exam.SetIni());
    if (plan.settings.Unreadable()) plan.damage = UnreadableFile(exam.SetIni());
    const std::filesystem::path jilu = ExamWorkspace::JiluIni(exam.ProgramFolder());
    const SettingsFile::Snapshot record(jilu);
    if (record.Unreadable() && plan.damage.empty()) plan.damage = UnreadableFile(jilu);
    const std::string storedComposition = record.Read(exam.Name(), exam::kClassComposition);
    plan.classes = CommaList::Entries(storedComposition);

    std::error_code ec;
    if (!store.IsConnected()) {
        if (std::filesystem::exists(exam.Database(), ec) && plan.damage.empty()) {
            plan.damage = DamagedDatabase(exam);
        }
        return plan;
    }
    const std::optional<std::vector<RosterClass>> classes = store.CountClasses();
    if (!classes) {
        if (plan.damage.empty()) plan.damage = DamagedDatabase(exam);
        return plan;
    }
    for (const RosterClass& c : *classes) {
        plan.headCounts[{c.grade, c.classNumber}] = c.headCount;
        plan.studentCount += c.headCount;
    }
    if (!withRepairs || !exam.HasWorkspace() || !plan.damage.empty()) return plan;

    plan.classes = LabelsOfRoster(plan.classes, *classes);
    if (std::string composition = KeptInOrder(storedComposition, plan.classes);
        composition != storedComposition) {
        plan.composition = std::move(composition);
    }
    plan.settingsChanges = ListsInLine(plan, plan.settings);
    plan.settings.Apply(plan.settingsChanges);
    return plan;
}

SettingsFile::Changes PlacedClassesInLine(const Exam& exam) {
    // Compared with the file as it is: the plan may read it with this very repair made.
    const SettingsFile::Snapshot stored(exam.SetIni());
    SettingsFile::Changes changes;
    const ExamPlan& plan = exam.Plan();
    SetPlacedInLine(changes, plan, stored, EntriesOfClasses(plan, stored));
    return changes;
}

bool SyncStudentRooms(Exam& exam, const SettingsFile::Snapshot& settings,
                      const std::vector<std::string>& labels) {
    RosterStore& store = exam.Store();
    if (!exam.HasDatabase() || !store.IsConnected()) return true;
    // Read and written in one transaction: what is read is what the writes change.
    if (!store.BeginBatch()) return false;
    const auto refused = [&store] {
        store.RollbackBatch();
        return false;
    };
    std::optional<std::vector<ClassSummary>> summary = store.ReadSummary();
    if (!summary) {
        const std::optional<std::vector<RosterClass>> classes = store.CountClasses();
        if (!classes) return refused();
        summary.emplace();
        for (const RosterClass& c : *classes) summary->push_back({c, std::nullopt});
    }
    // Only the classes the summary does not vouch for are read, and only those that differ
    // are written.
    const std::vector<std::string> toCheck = LabelsToCheck(&*summary, settings, labels);
    // Nothing read to write: the transaction commits without touching the file.
    if (toCheck.empty()) return store.CommitBatch();
    const std::optional<PlannedRooms> differing = DifferingRooms(store, settings, toCheck);
    if (!differing || !WriteRooms(store, *differing) || !store.CommitBatch()) return refused();
    const std::map<ClassKey, ClassSummary*> entries = EntriesByClass(*summary);
    for (const std::string& label : toCheck) {
        const RosterFilter filter = ClassCondition(label);
        entries.at({filter.grade, filter.classNumber})->roomsFollow =
            settings.Read(exam::kAllocations, label);
    }
    // The summary is written in a transaction of its own, so that it never makes the rooms'
    // write fail: found in line, at the end of a command that succeeded (a command that refuses
    // changes no byte); with rooms written, at once.
    store.NoteSummary(std::move(*summary));
    if (!differing->empty()) store.KeepNotedSummary();
    return true;
}

Outcome BringExamInLine(Exam& exam, bool reseatConfirmed) {
    SettleRosterImportRecord(exam);
    if (!exam.HasDatabase() || !exam.HasWorkspace()) {
        exam.MarkInLine();
        return Outcome::Done();
    }
    if (Outcome readable = exam.CheckReadable(false); !readable.ok) {
        return readable;
    }
    if (Outcome reseat = reseatConfirmed ? Outcome::Done() : CheckNoneReseated(exam); !reseat.ok) {
        return reseat;
    }
    if (!DropUnappliedAutoAllocationUndo(exam)) return Outcome::Refused(exam::kSettingsNotSaved);
    if (const ExamPlan& plan = exam.Plan(); !plan.composition && plan.settingsChanges.Empty()) {
        // Only students' rooms to write, if any: they leave the plan as it is.
        if (!SyncStudentRooms(exam, plan.settings, plan.classes)) {
            return Outcome::Refused(exam::kRosterNotSaved);
        }
        exam.MarkInLine();
        return Outcome::Done();
    }
    // Copied: every write below makes the exam read its plan again.
    const ExamPlan plan = exam.Plan();
    const std::filesystem::path jilu = ExamWorkspace::JiluIni(exam.ProgramFolder());
    const std::optional<FileContent> jiluBefore = CaptureFile(jilu, SettingsFile::kSizeLimit);
    const std::optional<FileContent> settingsBefore = exam.CaptureSettings();
    if (!jiluBefore || !settingsBefore) return Outcome::Refused(exam::kSettingsNotSaved);
    if (const WriteResult recorded =
            plan.composition ? exam.WriteExamRecord(exam::kClassComposition, *plan.composition)
                             : WriteResult::Written();
        !recorded) {
        return Outcome::Refused(SettingsNotSaved(jilu, recorded));
    }
    if (const WriteResult written = plan.settingsChanges.Empty() ? WriteResult::Written()
                                                                 : exam.Write(plan.settingsChanges);
        !written) {
        return Outcome::Refused(RestoreFile(jilu, *jiluBefore)
                                    ? SettingsNotSaved(exam.SetIni(), written)
                                    : exam::kNotPutBack);
    }
    if (!SyncStudentRooms(exam, plan.settings, plan.classes)) {
        const bool putBack =
            RestoreFile(jilu, *jiluBefore) && exam.RestoreSettings(*settingsBefore);
        return Outcome::Refused(putBack ? exam::kRosterNotSaved : exam::kNotPutBack);
    }
    exam.MarkInLine();
    return Outcome::Done();
}

std::optional<std::vector<std::string>> ClassesWithRoomsToWrite(
    Exam& exam, const std::vector<std::string>& labels) {
    const std::optional<PlannedRooms> differing =
        DifferingRooms(exam.Store(), exam.Plan().settings, labels);
    if (!differing) return std::nullopt;
    std::vector<std::string> classes;
    for (const auto& [label, rooms] : *differing) classes.push_back(label);
    return classes;
}

bool ExamOutOfLine(Exam& exam) {
    const ExamPlan& plan = exam.Plan();
    if (plan.composition || !plan.settingsChanges.Empty()) return true;
    if (!exam.HasDatabase() || !exam.HasWorkspace()) return false;
    RosterStore& store = exam.Store();
    std::optional<std::vector<ClassSummary>> summary = store.ReadSummary();
    const std::optional<PlannedRooms> differing =
        DifferingRooms(store, plan.settings,
                       LabelsToCheck(summary ? &*summary : nullptr, plan.settings, plan.classes));
    // CheckReadable() names a roster that cannot be read.
    return differing && !differing->empty();
}

Outcome CheckRanges(const Exam& exam) {
    const ExamPlan& plan = exam.Plan();
    for (const std::string& label : plan.classes) {
        const std::int64_t headCount = HeadCountIn(plan, label);
        const std::vector<AllocationEntry> entries =
            AllocationEntries(plan.settings.Read(exam::kAllocations, label));
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const std::int64_t first = TextToInteger(entries[i].startText);
            const std::int64_t last = TextToInteger(entries[i].endText);
            std::string fault;
            if (first < 1 || last < first || last > headCount) {
                fault = entries[i].text + "超出该班的" + std::to_string(headCount) + "名学生";
            }
            for (std::size_t j = 0; fault.empty() && j < i; ++j) {
                if (TextToInteger(entries[j].startText) <= last &&
                    first <= TextToInteger(entries[j].endText)) {
                    fault = entries[j].text + "与" + entries[i].text + "重叠";
                }
            }
            if (!fault.empty()) {
                return Outcome::Refused("考试设置文件中" + label + "的考场分配有误:" + fault +
                                        ",请清除有关考场后重新安排!没有写入任何文件.");
            }
        }
    }
    return Outcome::Done();
}

}  // namespace quarnel
