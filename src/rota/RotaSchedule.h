// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The invigilation schedule of an exam as every view of it starts: the exam's rooms, the stored
// timetable, teachers and places, with the places that no longer fit the exam dropped and said
// so (a room without students, a session gone from the timetable or one the room does not sit,
// a name gone from the teacher list). The writing operations save the schedule without them.
#include <map>
#include <string>
#include <vector>

#include "exam/Outcome.h"
#include "rota/RotaExamView.h"
#include "rota/RotaPlanner.h"
#include "store/RotaRecords.h"

namespace quarnel {

class Exam;
class RotaStore;

struct RotaState {
    RotaExamView exam;
    RotaRecords records;             // the stored schedule, places that no longer fit dropped
    std::vector<std::string> notes;  // one line per place dropped or name taken off a place
};

// The checks every schedule operation starts with, in order: the exam name, a roster, a usable
// database; Done with no message when they pass.
[[nodiscard]] Outcome CheckRotaOpening(const Exam& exam, RotaStore& store);

// The schedule as it stands; the refusal's message when the checks fail or it cannot be read.
[[nodiscard]] Expected<RotaState> ReadRotaState(const Exam& exam, RotaStore& store);
// The same through a connection of its own, for the front ends, which reach the database only
// through the exam's operations.
[[nodiscard]] Expected<RotaState> ReadRotaState(const Exam& exam);

// Drops the state's places that no longer fit the exam, its timetable or its teacher list (a
// name gone from the list taken off its place, a place left without any dropped), a note for each.
void DropMisfits(RotaState& state);

// The same, also refused without rooms holding students, a timetable or a teacher list (the
// operations that place teachers).
[[nodiscard]] Expected<RotaState> ReadPlaceableRotaState(Exam& exam, RotaStore& store);

// Sessions, teachers and rooms by what names them; nullptr for none.
const TimetableSession* FindSession(const RotaState& state, int number);
const Teacher* FindTeacher(const RotaState& state, std::string_view name);
const RotaRoom* FindRoom(const RotaState& state, std::string_view name);
// The place of the room in the session; nullptr when nobody is placed there.
const RotaPlace* FindPlace(const RotaState& state, int session, std::string_view room);

// Sessions each teacher invigilates, every teacher of the list included.
std::map<std::string, int> RotaLoads(const RotaState& state);

// The places of rooms sitting a session that are not filled to the number per room.
std::vector<MissingPlaces> MissingOf(const RotaState& state);

// 共需1200人次,已安排1193,缺7; 每人5-6场
std::string RotaSummaryLine(const RotaState& state);

// A teacher as a choice for one place: the sessions already taken and why the teacher may not
// take the place (本班, 本学科, 不监考场次, 已在第k考场, 已达上限); no reasons when eligible.
struct TeacherChoice {
    std::string name;
    int load = 0;
    std::vector<std::string> reasons;
    bool operator==(const TeacherChoice&) const = default;
};
// Every teacher for the room in the session: the eligible first, by load and then list order,
// then the others in list order.
std::vector<TeacherChoice> ChoicesFor(const RotaState& state, int session, std::string_view room);

// The state's places with those of the given session and room replaced by place (dropped when
// place has no names).
std::vector<RotaPlace> WithPlace(const RotaState& state, int session, std::string_view room,
                                 const RotaPlace* place);

}  // namespace quarnel
