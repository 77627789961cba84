// SPDX-License-Identifier: GPL-3.0-or-later
#include "exam/Invigilation.h"

#include "base/Gbk.h"
#include "base/TextChecks.h"
#include "exam/Exam.h"
#include "exam/ExamTexts.h"
#include "exam/SettingsWriteFailure.h"
#include "store/CommaList.h"

namespace quarnel {
namespace {

// The operator's texts, checked before anything is written: a line break would end the settings
// line early, and a character outside GBK could not be stored in the GBK settings file.
[[nodiscard]] Outcome CheckStorableTexts(std::initializer_list<std::string_view> texts) {
    for (const std::string_view text : texts) {
        if (HasLineBreakingCharacter(text)) {
            return Outcome::Refused("监考老师姓名和考场地点不能含有换行等控制字符!");
        }
        if (!Utf8ToGbk(text)) {
            return Outcome::Refused("监考老师姓名和考场地点含有无法保存的字符(GBK以外的字符)!");
        }
    }
    return Outcome::Done();
}

// The used-location list holds the location of every room that has one, once per room: a
// room's earlier location leaves it when the room gets another.
std::string WithoutOne(std::string_view list, std::string_view location) {
    std::string kept;
    bool removed = false;
    for (const std::string& entry : CommaList::Entries(list)) {
        if (!removed && entry == location) {
            removed = true;
            continue;
        }
        kept = CommaList::Append(kept, entry);
    }
    return kept;
}

// The room's location replaced: the used-location list drops the room's earlier one and takes the
// new one.
void SetLocationChanges(const Exam& exam, std::string_view room, std::string_view location,
                        SettingsFile::Changes& changes) {
    const SettingsFile::Snapshot& settings = exam.Settings();
    const std::string used = WithoutOne(settings.Read(exam::kLocations, exam::kUsedLocations),
                                        settings.Read(exam::kLocations, room));
    changes.Set(exam::kLocations, exam::kUsedLocations, CommaList::Append(used, location));
    changes.Set(exam::kLocations, room, location);
}

Outcome Written(const Exam& exam, const SettingsFile::Changes& changes, std::string message) {
    if (const WriteResult written = exam.Write(changes); !written) {
        return Outcome::Refused(SettingsNotSaved(exam.SetIni(), written));
    }
    return Outcome::Done(std::move(message));
}

}  // namespace

InvigilationOpening CheckInvigilationOpening(Exam& exam) {
    if (Outcome name = exam.CheckName(); !name.ok) {
        return {std::move(name)};
    }
    if (!exam.HasRoster()) return {Outcome::Refused(exam::kNoRoster)};
    if (exam.RoomCount() <= 0) return {Outcome::Refused(exam::kChooseRoomCount), true};
    return {Outcome::Done()};
}

std::vector<std::string> OfferedLocations(const Exam& exam) {
    const std::string used = exam.Settings().Read(exam::kLocations, exam::kUsedLocations);
    std::vector<std::string> offered;
    for (const std::string& label : exam.Classes()) {
        if (!CommaList::Contains(used, label)) offered.push_back(label);
    }
    return offered;
}

RoomInvigilation ReadRoomInvigilation(const Exam& exam, std::string_view room) {
    const SettingsFile::Snapshot& settings = exam.Settings();
    RoomInvigilation shown;
    shown.invigilators =
        CommaList::Entries(settings.Read(exam::kInvigilators, exam::InvigilatorKey(room)));
    shown.classes = CommaList::Entries(settings.Read(exam::kRoomClasses, room));
    shown.location = settings.Read(exam::kLocations, room);
    return shown;
}

Outcome SetInvigilation(const Exam& exam, std::string_view room, std::string_view first,
                        std::string_view second, std::string_view location) {
    // No names at all with a location: the location alone, the invigilators kept.
    if (first.empty() && second.empty() && !location.empty()) {
        return SetRoomLocation(exam, room, location);
    }
    if (first.empty()) return Outcome::Refused("请填入监考老师!");
    if (room.empty()) return Outcome::Refused(exam::kNoRoomSelected);
    if (Outcome storable = CheckStorableTexts({first, second, location}); !storable.ok) {
        return storable;
    }
    std::string teachers = CommaList::Append("", first);
    if (!second.empty()) teachers = CommaList::Append(teachers, second);
    SettingsFile::Changes changes;
    changes.Set(exam::kInvigilators, exam::InvigilatorKey(room), teachers);
    if (!location.empty()) SetLocationChanges(exam, room, location, changes);
    return Written(exam, changes, "设置成功");
}

Outcome SetRoomLocation(const Exam& exam, std::string_view room, std::string_view location) {
    if (location.empty()) return Outcome::Refused("请填入考场地点!");
    if (room.empty()) return Outcome::Refused(exam::kNoRoomSelected);
    if (Outcome storable = CheckStorableTexts({location}); !storable.ok) return storable;
    SettingsFile::Changes changes;
    SetLocationChanges(exam, room, location, changes);
    return Written(exam, changes, "设置成功");
}

Outcome ClearInvigilation(const Exam& exam, std::string_view room, std::string_view location) {
    if (room.empty()) return Outcome::Refused(exam::kNoRoomSelected);
    SettingsFile::Changes changes;
    changes.Set(exam::kInvigilators, exam::InvigilatorKey(room), "");
    if (!location.empty()) {
        const std::string used = exam.Settings().Read(exam::kLocations, exam::kUsedLocations);
        changes.Set(exam::kLocations, exam::kUsedLocations, WithoutOne(used, location));
        changes.Set(exam::kLocations, room, "");
    }
    return Written(exam, changes, "已经清除" + std::string(room) + "的监考老师!");
}

Outcome ClearAllInvigilation(const Exam& exam) {
    SettingsFile::Changes changes;
    changes.RemoveSection(exam::kInvigilators);
    changes.RemoveSection(exam::kLocations);
    return Written(exam, changes, "已经清除所有的监考老师!");
}

}  // namespace quarnel
