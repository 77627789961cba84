// SPDX-License-Identifier: GPL-3.0-or-later
#include "rota/RotaSchedule.h"

#include <algorithm>

#include "exam/Exam.h"
#include "exam/ExamTexts.h"
#include "rota/RotaLists.h"
#include "rota/RotaRules.h"
#include "rota/RotaTexts.h"
#include "store/RotaStore.h"

namespace quarnel {
namespace {

// Reads the stored rota against the exam as it now stands and answers questions about it: who is
// where, what is missing, who could take a place. ReadRotaState checks that the rota can be
// opened, loads the records, then lets DropMisfits remove what no longer fits, so later queries
// work on a cleaned RotaState. The queries take that state as const and return new values or
// pointers into it, and nothing here writes to the store. This lookup gives rooms.size() for an
// unknown name, which callers test for or sort last.
std::size_t IndexOf(const std::vector<RotaRoom>& rooms, std::string_view name) {
    const auto found = std::find_if(rooms.begin(), rooms.end(),
                                    [&](const RotaRoom& room) { return room.name == name; });
    return static_cast<std::size_t>(found - rooms.begin());
}

// Why a place no longer fits the exam; empty when it does.
std::string Misfit(const RotaState& state, const RotaPlace& place) {
    // The session and the room must both be found before RoomSubjects can be asked about the pair,
    // so the checks run in this order and the first failure is the reason given.
    const TimetableSession* session = FindSession(state, place.session);
    if (!session) return "考试场次表中已没有" + rota::SessionName(place.session);
    const RotaRoom* room = FindRoom(state, place.room);
    if (!room) return "该考场已没有学生";
    if (RoomSubjects(*room, *session).empty()) return "该考场本场没有考试";
    return {};
}

}  // namespace

// Rebuilds the list of places, leaving a note in state.notes for each place or name removed.
// Sessions, rooms and teachers are only read, so they must be loaded before this runs.
void DropMisfits(RotaState& state) {
    std::vector<RotaPlace> kept;
    for (RotaPlace& place : state.records.places) {
        // Built before anything is moved out of the place, as the notes below need it.
        const std::string where = rota::SessionName(place.session) + place.room;
        if (const std::string misfit = Misfit(state, place); !misfit.empty()) {
            state.notes.push_back(where + "的监考安排已删除: " + misfit);
            continue;
        }
        // Names still on the teacher list keep their order; with A, B, C stored and B gone from
        // the list, the place keeps A, C and one note is added.
        std::vector<std::string> names;
        for (std::string& name : place.names) {
            if (FindTeacher(state, name)) {
                names.push_back(std::move(name));
            } else {
                state.notes.push_back(where + "的" + name + "已删除: 教师名单中已没有" + name);
            }
        }
        // A place left without names is dropped with no further note; one whose names were removed
        // has a note for each.
        if (names.empty()) continue;
        // Keeps forced a subset of the remaining names. It has to run before names is moved into
        // the place, since it searches that list.
        std::erase_if(place.forced, [&](const std::string& name) {
            return std::find(names.begin(), names.end(), name) == names.end();
        });
        place.names = std::move(names);
        kept.push_back(std::move(place));
    }
    state.records.places = std::move(kept);
}

// Checks run from the exam itself to its store, and the first failure is returned, so the user
// sees one reason at a time.
Outcome CheckRotaOpening(const Exam& exam, RotaStore& store) {
    if (Outcome name = exam.CheckName(); !name.ok) {
        return name;
    }
    if (!exam.HasRoster()) return Outcome::Refused(quarnel::exam::kNoRoster);
    if (!store.IsOpen()) return Outcome::Refused("无法打开本次考试的名册数据库mingce.mdb!");
    return Outcome::Done();
}

Expected<RotaState> ReadRotaState(const Exam& exam, RotaStore& store) {
    // A refusal is passed on before Load is tried.
    if (Outcome opening = CheckRotaOpening(exam, store); !opening.ok) return opening;
    std::optional<RotaRecords> records = store.Load();
    if (!records) return Expected<RotaState>::Refused("无法读取名册数据库mingce.mdb中的监考安排!");
    RotaState state{ReadRotaExamView(exam), std::move(*records), {}};
    // Runs once both the exam view and the records are in the state, because a misfit is a
    // disagreement between the two.
    DropMisfits(state);
    return state;
}

Expected<RotaState> ReadRotaState(const Exam& exam) { return ReadRotaState(exam, exam.Duties()); }

Expected<RotaState> ReadPlaceableRotaState(Exam& exam, RotaStore& store) {
    Expected<RotaState> read = ReadRotaState(exam, store);
    // A failed read skips these checks and is returned with its own reason. Misfits are already
    // dropped here, so a timetable without sessions also has no places left.
    if (read) {
        if (read->exam.rooms.empty()) return Outcome::Refused(rota::kNoRooms);
        if (read->records.sessions.empty()) return Outcome::Refused(rota::kNoSessions);
        if (read->records.teachers.empty()) return Outcome::Refused(rota::kNoTeachers);
    }
    return read;
}

// The pointer leads into state.records.sessions and is valid only while that list is neither
// changed nor destroyed; the other Find functions below work the same way.
const TimetableSession* FindSession(const RotaState& state, int number) {
    for (const TimetableSession& session : state.records.sessions) {
        if (session.number == number) return &session;
    }
    return nullptr;
}

const Teacher* FindTeacher(const RotaState& state, std::string_view name) {
    for (const Teacher& teacher : state.records.teachers) {
        if (teacher.name == name) return &teacher;
    }
    return nullptr;
}

const RotaRoom* FindRoom(const RotaState& state, std::string_view name) {
    // An unknown name gives an index equal to the size, which becomes null here.
    const std::size_t index = IndexOf(state.exam.rooms, name);
    return index < state.exam.rooms.size() ? &state.exam.rooms[index] : nullptr;
}

const RotaPlace* FindPlace(const RotaState& state, int session, std::string_view room) {
    for (const RotaPlace& place : state.records.places) {
        if (place.session == session && place.room == room) return &place;
    }
    return nullptr;
}

// Teachers start at 0 so that those without a place still count, which RotaSummaryLine needs for
// its lowest load and ChoicesFor for its lookup by name.
std::map<std::string, int> RotaLoads(const RotaState& state) {
    std::map<std::string, int> loads;
    for (const Teacher& teacher : state.records.teachers) loads[teacher.name] = 0;
    for (const RotaPlace& place : state.records.places) {
        for (const std::string& name : place.names) ++loads[name];
    }
    return loads;
}

std::vector<MissingPlaces> MissingOf(const RotaState& state) {
    std::vector<MissingPlaces> missing;
    for (const TimetableSession& session : state.records.sessions) {
        for (const RotaRoom& room : state.exam.rooms) {
            // A room that sits nothing in the session needs nobody, so it can't be short.
            if (RoomSubjects(room, session).empty()) continue;
            const RotaPlace* place = FindPlace(state, session.number, room.name);
            // With 2 per room, a place with one name is short by 1 and a room with no place by 2.
            // A place with more names than perRoom gives a negative count and is left out, so its
            // surplus does not offset a shortage elsewhere.
            const int count =
                state.records.options.perRoom - (place ? static_cast<int>(place->names.size()) : 0);
            if (count > 0) missing.push_back({session.number, room.name, count});
        }
    }
    return missing;
}

std::string RotaSummaryLine(const RotaState& state) {
    // The total needed is filled plus missing, not rooms times perRoom, so extra names raise it:
    // with 1 per room, one room holding 2 names and another empty give 3 needed, 2 filled, 1
    // missing.
    int filled = 0, missing = 0;
    for (const RotaPlace& place : state.records.places) filled += int(place.names.size());
    for (const MissingPlaces& m : MissingOf(state)) missing += m.count;
    std::string line = "共需" + std::to_string(filled + missing) + "人次,已安排" +
                       std::to_string(filled) + ",缺" + std::to_string(missing);
    const std::map<std::string, int> loads = RotaLoads(state);
    if (!loads.empty()) {
        // Loads from 2 to 4 are shown as 2-4, equal loads as a single number; the range is left
        // out when there are no loads, as there is nothing to dereference.
        const auto [lowest, highest] = std::minmax_element(
            loads.begin(), loads.end(), [](auto& a, auto& b) { return a.second < b.second; });
        line += "; 每人" + std::to_string(lowest->second);
        if (highest->second != lowest->second) line += "-" + std::to_string(highest->second);
        line += "场";
    }
    return line;
}

// Lists all teachers for one place: first those with no reason against them, lightest load first,
// then the others with their reasons. An unknown session or room gives an empty list.
std::vector<TeacherChoice> ChoicesFor(const RotaState& state, int session, std::string_view room) {
    const std::vector<TimetableSession>& sessions = state.records.sessions;
    const std::vector<Teacher>& teachers = state.records.teachers;
    const std::vector<RotaRoom>& rooms = state.exam.rooms;
    const std::size_t s = static_cast<std::size_t>(
        std::find_if(sessions.begin(), sessions.end(),
                     [&](const TimetableSession& x) { return x.number == session; }) -
        sessions.begin());
    const std::size_t r = IndexOf(rooms, room);
    if (s >= sessions.size() || r >= rooms.size()) return {};
    // RotaRules works by list index, so s, r and t must come from the same lists it is built on.
    const RotaRules rules(sessions, teachers, rooms, state.records.options);
    const std::map<std::string, int> loads = RotaLoads(state);
    std::vector<TeacherChoice> eligible, others;
    for (std::size_t t = 0; t < teachers.size(); ++t) {
        const Teacher& teacher = teachers[t];
        TeacherChoice choice{teacher.name, loads.at(teacher.name),
                             RotaRules::ReasonTexts(rules.Breaks(t, s, r))};
        bool here = false;
        for (const RotaPlace& place : state.records.places) {
            if (place.session != session || std::find(place.names.begin(), place.names.end(),
                                                      teacher.name) == place.names.end()) {
                continue;
            }
            // Being in this very place is no obstacle, while a place in another room of the same
            // session is, as a teacher can't be in two rooms at once.
            if (place.room == room) {
                here = true;
            } else {
                choice.reasons.push_back(rota::AlreadyPlaced(place.room));
            }
        }
        // A teacher already here would not gain a session, so this one is taken off first: with
        // cap 3 and load 3, someone in this place stays eligible (2 < 3) and someone elsewhere has
        // reached the cap.
        if (teacher.cap && choice.load - (here ? 1 : 0) >= *teacher.cap) {
            choice.reasons.push_back(rota::kCapReached);
        }
        (choice.reasons.empty() ? eligible : others).push_back(std::move(choice));
    }
    // The stable sort leaves teachers of equal load in list order; the others are not sorted and
    // stay in list order too.
    std::stable_sort(
        eligible.begin(), eligible.end(),
        [](const TeacherChoice& a, const TeacherChoice& b) { return a.load < b.load; });
    eligible.insert(eligible.end(), others.begin(), others.end());
    return eligible;
}

// Returns a copy of the places with the one for this session and room replaced, or removed when
// place is null or has no names. The state itself is unchanged.
std::vector<RotaPlace> WithPlace(const RotaState& state, int session, std::string_view room,
                                 const RotaPlace* place) {
    std::vector<RotaPlace> places;
    for (const RotaPlace& p : state.records.places) {
        if (p.session != session || p.room != room) places.push_back(p);
    }
    if (place && !place->names.empty()) places.push_back(*place);
    const std::vector<RotaRoom>& rooms = state.exam.rooms;
    // Restores the order by session number, then room order, after the new place was appended at
    // the end; a room not in the list sorts last within its session.
    std::stable_sort(places.begin(), places.end(), [&](const RotaPlace& a, const RotaPlace& b) {
        return std::pair(a.session, IndexOf(rooms, a.room)) <
               std::pair(b.session, IndexOf(rooms, b.room));
    });
    return places;
}

}  // namespace quarnel
