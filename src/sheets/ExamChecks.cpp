// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheets/ExamChecks.h"

#include "exam/Exam.h"
#include "exam/ExamTexts.h"
#include "exam/PrintChecks.h"
#include "exam/RowsBehindPlan.h"
#include "roster/StoredClasses.h"
#include "store/CommaList.h"
#include "store/RotaStore.h"

namespace quarnel {
namespace {

// The stored schedule as it is, places that no longer fit included (every view of the schedule
// drops those); nothing for an exam without one or whose schedule cannot be read.
CheckedSchedule StoredSchedule(const Exam& exam, const std::vector<CheckedRoom>& rooms) {
    CheckedSchedule schedule;
    RotaStore& store = exam.Duties();
    // Each early return comes before anything is filled in, so the caller gets either the whole
    // schedule or four empty lists, never sessions without their places.
    if (!exam.HasDatabase() || !store.IsOpen()) return schedule;
    const std::optional<RotaRecords> records = store.Load();
    if (!records) return schedule;
    for (const RotaPlace& place : records->places) {
        schedule.places.push_back({place.session, place.room, place.names});
    }
    for (const TimetableSession& session : records->sessions) {
        schedule.sessions.push_back(session.number);
    }
    // These are the caller's rooms, not the database's: a stored place in a room that holds no
    // class finds no match in this list.
    for (const CheckedRoom& room : rooms) schedule.rooms.push_back(room.name);
    for (const Teacher& teacher : records->teachers) schedule.teachers.push_back(teacher.name);
    return schedule;
}

}  // namespace

std::vector<std::string> ExamPrintWarnings(Exam& exam) {
    std::vector<std::string> warnings;
    for (const ClassBehindPlan& behind : ClassesBehindPlan(exam)) {
        warnings.push_back(BehindPlanText(behind));
    }
    std::vector<CheckedStudent> students;
    for (const StoredClass& stored : ReadStoredClasses(exam, exam.Classes())) {
        // The index also counts withdrawn students, so the number shown is the position in the
        // stored class: if the second of three has withdrawn, the others are 第1人 and 第3人.
        for (std::size_t i = 0; i < stored.students.size(); ++i) {
            const StoredStudent& student = stored.students[i];
            if (student.withdrawn) continue;
            students.push_back({"第" + std::to_string(i + 1) + "人", stored.label,
                                student.fields.name, student.fields.examNumber});
        }
    }
    // One snapshot serves the room count and every value read per room, so they all come from the
    // same state of the settings.
    const SettingsFile::Snapshot settings = exam.Settings();
    std::vector<CheckedRoom> rooms;
    for (const std::string& room : Exam::RoomNames(Exam::RoomCountOf(settings))) {
        if (settings.Read(exam::kRoomClasses, room).empty()) continue;
        rooms.push_back(
            {room, settings.Read(exam::kLocations, room),
             CommaList::Entries(settings.Read(exam::kInvigilators, exam::InvigilatorKey(room)))});
    }
    // The rooms must be complete by now, as the schedule check takes its room list from them.
    // Elements of a braced list are const, so each is copied into kind, whose strings can then be
    // moved out.
    for (std::vector<std::string> kind : {StudentWarnings(students), RoomWarnings(rooms),
                                          ScheduleWarnings(StoredSchedule(exam, rooms))}) {
        for (std::string& warning : kind) warnings.push_back(std::move(warning));
    }
    return warnings;
}

}  // namespace quarnel
