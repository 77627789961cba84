// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheets/ExamChecks.h"

#include "exam/Exam.h"
#include "exam/ExamTexts.h"
#include "exam/PrintChecks.h"
#include "roster/StoredClasses.h"
#include "store/CommaList.h"

namespace quarnel {

std::vector<std::string> ExamPrintWarnings(Exam& exam) {
    std::vector<CheckedStudent> students;
    for (const StoredClass& stored : ReadStoredClasses(exam, exam.Classes())) {
        for (std::size_t i = 0; i < stored.students.size(); ++i) {
            const StoredStudent& student = stored.students[i];
            if (student.withdrawn) continue;
            students.push_back({"第" + std::to_string(i + 1) + "人", stored.label,
                                student.fields.name, student.fields.examNumber});
        }
    }
    const SettingsFile::Snapshot settings = exam.Settings();
    std::vector<CheckedRoom> rooms;
    for (const std::string& room : Exam::RoomNames(Exam::RoomCountOf(settings))) {
        if (settings.Read(exam::kRoomClasses, room).empty()) continue;
        rooms.push_back(
            {room, settings.Read(exam::kLocations, room),
             CommaList::Entries(settings.Read(exam::kInvigilators, exam::InvigilatorKey(room)))});
    }
    std::vector<std::string> warnings = StudentWarnings(students);
    for (std::string& warning : RoomWarnings(rooms)) warnings.push_back(std::move(warning));
    return warnings;
}

}  // namespace quarnel
