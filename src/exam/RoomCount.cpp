// SPDX-License-Identifier: GPL-3.0-or-later
#include "exam/RoomCount.h"

#include <algorithm>

#include "base/TextNumber.h"
#include "exam/Exam.h"
#include "exam/ExamTexts.h"
#include "exam/SettingsWriteFailure.h"

namespace quarnel {

std::vector<std::int64_t> RoomsWithClasses(const SettingsFile::Snapshot& settings) {
    std::vector<std::int64_t> rooms;
    for (const std::string& room : settings.Keys(exam::kRoomClasses)) {
        if (settings.Read(exam::kRoomClasses, room).empty()) continue;
        if (room.rfind("第", 0) != 0) continue;
        rooms.push_back(TextToInteger(std::string_view(room).substr(3)));
    }
    std::sort(rooms.begin(), rooms.end());
    return rooms;
}

Outcome SetRoomCount(Exam& exam, std::string_view chosenText) {
    if (Outcome name = exam.CheckName(); !name.ok) {
        return name;
    }
    if (!exam.HasWorkspace()) return Outcome::Refused(exam::kNoRoster);
    // A room above the count would hide its students from the lists and the labels.
    const std::vector<std::int64_t> used = RoomsWithClasses(exam.Settings());
    const std::int64_t highest = used.empty() ? 0 : used.back();
    if (TextToInteger(chosenText) < highest) {
        const std::string room = exam::RoomName(highest);
        return Outcome::Refused(room + "已安排学生,考场数不能少于" + std::to_string(highest) +
                                "!请先清除" + room + ".");
    }
    SettingsFile::Changes changes;
    changes.Set(exam::kRoomCountSection, exam::kRoomCountKey, chosenText);
    if (const WriteResult written = exam.Write(changes); !written) {
        return Outcome::Refused(SettingsNotSaved(exam.SetIni(), written));
    }
    return Outcome::Done();
}

RoomCountLock ApplyRoomCountLock(Exam& exam, bool checked) {
    if (!exam.HasRoster()) return {false, exam::kNoRoster};
    if (exam.RoomCount() <= 0) return {false, {}};
    return {checked, {}};
}

}  // namespace quarnel
