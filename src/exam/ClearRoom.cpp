#include "exam/ClearRoom.h"

#include "exam/AllocationList.h"
#include "exam/ClassLabel.h"
#include "exam/Exam.h"
#include "exam/ExamTexts.h"
#include "store/CommaList.h"

namespace quarnel {
namespace {

// The class's students placed in room lose it, so a cleared room's students are in no room
// until they are placed again.
bool TakeStudentsOutOfRoom(RosterStore& store, std::string_view label, std::string_view room) {
    store.OpenWhere(RosterStore::kTable, ClassCondition(label, room));
    const int count = store.RecordCount();
    for (int i = 0; i < count; ++i) {
        store.WriteText("考场", "");
        store.MoveNext();
    }
    return store.Update();
}

}  // namespace

Outcome ClearRoom(Exam& exam, std::string_view room) {
    if (const std::string refusal = exam.NameRefusal(false); !refusal.empty()) {
        return Outcome::Refused(refusal);
    }
    if (room.empty()) return Outcome::Refused(exam::kNoRoomSelected);
    const SettingsFile::Snapshot settings = exam.Settings();
    std::string placedClasses = settings.Read(exam::kPlacedSection, exam::kPlacedKey);
    const std::vector<std::string> classes =
        CommaList::Entries(settings.Read(exam::kRoomClasses, room));
    SettingsFile::Changes changes;
    for (const std::string& label : classes) {
        const std::string ranges = settings.Read(exam::kAllocations, label);
        const std::string rangesLeft = RemoveRoomEntries(ranges, room);
        if (rangesLeft != ranges) changes.Set(exam::kAllocations, label, rangesLeft);
        if (rangesLeft.empty()) placedClasses = CommaList::Remove(placedClasses, label);
    }
    changes.Set(exam::kPlacedSection, exam::kPlacedKey, placedClasses);
    changes.Set(exam::kRoomClasses, room, "");
    if (exam.HasWorkspace() && !exam.Write(changes)) {
        return Outcome::Refused(exam::kSettingsNotSaved);
    }
    bool studentsTaken = true;
    if (exam.HasDatabase()) {
        for (const std::string& label : classes) {
            studentsTaken = TakeStudentsOutOfRoom(exam.Store(), label, room) && studentsTaken;
        }
    }
    if (!studentsTaken) return Outcome::Refused(exam::kRosterNotSaved);
    return Outcome::Done();
}

}  // namespace quarnel
