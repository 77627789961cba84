#include "exam/RoomCount.h"

#include "exam/Exam.h"
#include "exam/ExamTexts.h"

namespace quarnel {

Outcome SetRoomCount(Exam& exam, std::string_view chosenText) {
    if (const std::string refusal = exam.NameRefusal(); !refusal.empty()) {
        return Outcome::Refused(refusal);
    }
    if (!exam.HasWorkspace()) return Outcome::Refused(exam::kNoRoster);
    SettingsFile::Changes changes;
    changes.Set(exam::kRoomCountSection, exam::kRoomCountKey, chosenText);
    if (!exam.Write(changes)) return Outcome::Refused(exam::kSettingsNotSaved);
    return Outcome::Done();
}

RoomCountLock ApplyRoomCountLock(Exam& exam, bool checked) {
    if (!exam.HasRoster()) return {false, exam::kNoRoster};
    if (exam.RoomCount() <= 0) return {false, {}};
    return {checked, {}};
}

}  // namespace quarnel
