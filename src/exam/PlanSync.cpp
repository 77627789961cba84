#include "exam/PlanSync.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "base/TextNumber.h"
#include "exam/AllocationList.h"
#include "exam/ClassLabel.h"
#include "exam/ClassLists.h"
#include "exam/Exam.h"
#include "exam/ExamTexts.h"
#include "store/CommaList.h"
#include "store/RosterStore.h"

namespace quarnel {
namespace {

using ClassKey = std::pair<std::int64_t, std::int64_t>;  // 年级, 班号

// The list that holds exactly the wanted entries (as many times as wanted holds each): the
// stored ones in their stored order, then the missing ones in wanted order. So a list that
// already agrees comes back unchanged.
std::string KeptInOrder(std::string_view stored, const std::vector<std::string>& wanted) {
    std::map<std::string, int> left;
    for (const std::string& entry : wanted) ++left[entry];
    std::string list;
    for (const std::string& entry : CommaList::Entries(stored)) {
        const auto found = left.find(entry);
        if (found == left.end() || found->second == 0) continue;
        --found->second;
        list = CommaList::Append(list, entry);
    }
    for (const std::string& entry : wanted) {
        int& count = left[entry];
        if (count == 0) continue;
        --count;
        list = CommaList::Append(list, entry);
    }
    return list;
}

// The classes the roster holds, in the order of their first record.
std::vector<ClassKey> RosterClasses(RosterStore& store) {
    std::vector<ClassKey> classes;
    std::set<ClassKey> seen;
    store.OpenTable(RosterStore::kTable);
    store.MoveFirst();
    for (int i = 0; i < store.RecordCount(); ++i) {
        const ClassKey key{TextToInteger(store.ReadText("年级")),
                           TextToInteger(store.ReadText("班号"))};
        if (seen.insert(key).second) classes.push_back(key);
        store.MoveNext();
    }
    return classes;
}

// The labels of the classes the roster holds: the stored labels of those classes in their
// order, then a label for each class the stored list lacks.
std::vector<std::string> LabelsOfRoster(const std::vector<std::string>& stored,
                                        const std::vector<ClassKey>& classes) {
    std::set<ClassKey> left(classes.begin(), classes.end());
    std::vector<std::string> labels;
    for (const std::string& label : stored) {
        const RosterFilter filter = ClassCondition(label);
        if (!filter.matchesNothing && left.erase({filter.grade, filter.classNumber}) > 0) {
            labels.push_back(label);
        }
    }
    for (const ClassKey& key : classes) {
        if (left.erase(key) > 0)
            labels.push_back(ClassLabel(key.first, std::to_string(key.second)));
    }
    return labels;
}

// The classes whose ranges together cover every one of their students.
std::vector<std::string> CompleteClasses(Exam& exam, const SettingsFile::Snapshot& settings,
                                         const std::vector<std::string>& labels) {
    std::vector<std::string> complete;
    for (const std::string& label : labels) {
        const int headCount = HeadCount(exam, label);
        if (headCount > 0 &&
            UncoveredRuns(AllocationEntries(settings.Read(exam::kAllocations, label)), headCount)
                .empty()) {
            complete.push_back(label);
        }
    }
    return complete;
}

void SetWhenChanged(SettingsFile::Changes& changes, const SettingsFile::Snapshot& settings,
                    std::string_view section, std::string_view key, const std::string& value) {
    if (settings.Read(section, key) != value) changes.Set(section, key, value);
}

}  // namespace

bool SyncStudentRooms(Exam& exam, const SettingsFile::Snapshot& settings,
                      const std::vector<std::string>& labels) {
    if (!exam.HasDatabase()) return true;
    RosterStore& store = exam.Store();
    if (!store.BeginBatch()) return false;
    for (const std::string& label : labels) {
        store.OpenWhere(RosterStore::kTable, ClassCondition(label));
        const std::vector<std::string> rooms = RoomsOfPositions(
            AllocationEntries(settings.Read(exam::kAllocations, label)), store.RecordCount());
        store.MoveFirst();
        for (const std::string& room : rooms) {
            if (store.ReadText("考场") != room) store.WriteText("考场", room);
            store.MoveNext();
        }
    }
    return store.Update() && store.CommitBatch();
}

void BringExamInLine(Exam& exam) {
    if (!exam.HasDatabase() || !exam.HasWorkspace()) return;
    const std::string storedComposition = exam.ExamRecord(exam::kClassComposition);
    const std::vector<std::string> classes =
        LabelsOfRoster(CommaList::Entries(storedComposition), RosterClasses(exam.Store()));
    const std::string composition = KeptInOrder(storedComposition, classes);
    if (composition != storedComposition) {
        exam.WriteExamRecord(exam::kClassComposition, composition);
    }

    const SettingsFile::Snapshot settings = exam.Settings();
    std::map<std::string, std::vector<std::string>> classesOfRoom;
    for (const std::string& label : classes) {
        std::set<std::string> rooms;
        for (const AllocationEntry& entry :
             AllocationEntries(settings.Read(exam::kAllocations, label))) {
            const std::string room = entry.text.substr(0, entry.text.find('|'));
            if (rooms.insert(room).second) classesOfRoom[room].push_back(label);
        }
    }
    for (const std::string& room : settings.Keys(exam::kRoomClasses)) classesOfRoom[room];

    std::vector<std::string> locations;
    for (const std::string& room : settings.Keys(exam::kLocations)) {
        if (room == exam::kUsedLocations) continue;
        if (std::string location = settings.Read(exam::kLocations, room); !location.empty()) {
            locations.push_back(std::move(location));
        }
    }
    std::sort(locations.begin(), locations.end());

    SettingsFile::Changes changes;
    SetWhenChanged(changes, settings, exam::kPlacedSection, exam::kPlacedKey,
                   KeptInOrder(settings.Read(exam::kPlacedSection, exam::kPlacedKey),
                               CompleteClasses(exam, settings, classes)));
    for (const auto& [room, labels] : classesOfRoom) {
        SetWhenChanged(changes, settings, exam::kRoomClasses, room,
                       KeptInOrder(settings.Read(exam::kRoomClasses, room), labels));
    }
    SetWhenChanged(changes, settings, exam::kLocations, exam::kUsedLocations,
                   KeptInOrder(settings.Read(exam::kLocations, exam::kUsedLocations), locations));
    if (!changes.Empty()) exam.Write(changes);
    SyncStudentRooms(exam, settings, classes);
}

bool BringPlacedClassesInLine(Exam& exam) {
    const SettingsFile::Snapshot settings = exam.Settings();
    const std::string placed = settings.Read(exam::kPlacedSection, exam::kPlacedKey);
    const std::string inLine = KeptInOrder(placed, CompleteClasses(exam, settings, exam.Classes()));
    if (inLine == placed) return true;
    SettingsFile::Changes changes;
    changes.Set(exam::kPlacedSection, exam::kPlacedKey, inLine);
    return exam.Write(changes);
}

}  // namespace quarnel
