// SPDX-License-Identifier: GPL-3.0-or-later
#include "exam/ClearRoom.h"

#include "exam/AllocationList.h"
#include "exam/ClassLabel.h"
#include "exam/Exam.h"
#include "exam/ExamTexts.h"
#include "exam/PlanSync.h"
#include "exam/SettingsWriteFailure.h"
#include "store/CommaList.h"

namespace quarnel {
Outcome ClearRoom(Exam& exam, std::string_view room) {
    if (Outcome name = exam.CheckName(false); !name.ok) {
        return name;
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
        // A class that lost a range in the room no longer covers all of its students.
        if (rangesLeft != ranges) placedClasses = CommaList::Remove(placedClasses, label);
    }
    changes.Set(exam::kPlacedSection, exam::kPlacedKey, placedClasses);
    changes.Set(exam::kRoomClasses, room, "");
    // Before a roster there is nothing to clear nor any file to write it to.
    if (!exam.HasWorkspace()) return Outcome::Done();
    // The settings as they are, to be put back byte for byte should the roster refuse.
    const std::optional<FileContent> before = exam.CaptureSettings();
    if (!before) return Outcome::Refused(exam::kSettingsNotSaved);
    if (const WriteResult written = exam.Write(changes); !written) {
        return Outcome::Refused(SettingsNotSaved(exam.SetIni(), written));
    }
    // The cleared room's students are in no room until they are placed again.
    if (!SyncStudentRooms(exam, exam.Settings(), classes)) {
        return Outcome::Refused(exam.RestoreSettings(*before) ? exam::kRosterNotSaved
                                                              : exam::kNotPutBack);
    }
    return Outcome::Done();
}

}  // namespace quarnel
