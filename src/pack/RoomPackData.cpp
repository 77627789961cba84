// SPDX-License-Identifier: GPL-3.0-or-later
#include "pack/RoomPackData.h"

#include <algorithm>
#include <limits>

#include "exam/AllocationList.h"
#include "exam/Exam.h"
#include "exam/ExamTexts.h"
#include "exam/PlacedInRoom.h"
#include "rota/RotaLists.h"
#include "rota/RotaRules.h"
#include "rota/RotaSchedule.h"
#include "sheets/RosterReadAhead.h"
#include "store/CommaList.h"

namespace quarnel {
namespace {

// The session as a sitting: only the rooms whose students sit something then, each with the
// invigilators the schedule places there (none when nobody is placed yet).
Sitting SittingOf(const RotaState& state, const TimetableSession& session) {
    Sitting sitting;
    sitting.subject = SessionSubjects(session);
    sitting.date = session.date;
    sitting.time = SessionTimes(session);
    // Both sets must exist even if nothing is added: an unset one means every room or every grade,
    // an empty one means none.
    sitting.rooms.emplace();
    sitting.grades.emplace();
    for (const auto& [grade, subject] : session.subjects) sitting.grades->insert(grade);
    for (const RotaRoom& room : state.exam.rooms) {
        const std::vector<std::string> subjects = RoomSubjects(room, session);
        // A room left out of `rooms` here is one for which SatIn answers false.
        if (subjects.empty()) continue;
        sitting.rooms->insert(room.name);
        // Stored only where it differs, as SubjectOf falls back to the sitting's subject. If that
        // is "物理、历史" and the room sits only "物理", the room gets its own entry.
        if (std::string own = JoinRotaList(subjects, "、"); own != sitting.subject) {
            sitting.subjects[room.name] = std::move(own);
        }
        const RotaPlace* place = FindPlace(state, session.number, room.name);
        // The empty list is stored on purpose: InvigilatorsOf finds it and does not fall back to
        // the room's own invigilators, who may not be on duty in this session.
        sitting.invigilators[room.name] = place ? place->names : std::vector<std::string>{};
    }
    return sitting;
}

}  // namespace

int PackClass::SittingCount() const {
    return static_cast<int>(std::count_if(students.begin(), students.end(),
                                          [](const PackStudent& s) { return !s.withdrawn; }));
}

std::string PackClass::ExamNumberRange() const {
    const auto sits = [](const PackStudent& s) { return !s.withdrawn; };
    // Searches from the front, then from the back, for students who sit: with 001 and 004
    // withdrawn, 001 to 004 gives "002 - 003". Withdrawn students in between do not show. Once a
    // first is found, a last exists too, at worst the same student.
    const auto first = std::find_if(students.begin(), students.end(), sits);
    if (first == students.end()) return " - ";
    const auto last = std::find_if(students.rbegin(), students.rend(), sits);
    return first->examNumber + " - " + last->examNumber;
}

int PackRoom::StudentCount() const {
    int count = 0;
    for (const PackClass& entry : classes) count += entry.SittingCount();
    return count;
}

RoomSeats PackRoom::Seats() const {
    // Withdrawn students count here, unlike in StudentCount, so a withdrawal leaves the desk
    // counts that the seat numbers are made from unchanged.
    std::vector<int> desks;
    for (const PackClass& entry : classes) desks.push_back(static_cast<int>(entry.students.size()));
    return RoomSeats(std::move(desks));
}

int PackRoom::DeskCount() const {
    // Classes of 30 and 28 give 30, and a room without classes gives 0.
    std::size_t desks = 0;
    for (const PackClass& entry : classes) desks = std::max(desks, entry.students.size());
    return static_cast<int>(desks);
}

std::vector<SeatedStudent> SeatOrder(const PackRoom& room) {
    const RoomSeats seats = room.Seats();
    std::vector<SeatedStudent> seated;
    // Desks count from 1 and students from 0, hence `desk - 1`; the size is tested first because
    // the smaller class runs out earlier. With 3 on the left, 2 on the right and the right's first
    // withdrawn, the order is left 1, left 2, right 2, left 3.
    for (int desk = 1; desk <= room.DeskCount(); ++desk) {
        for (std::size_t side = 0; side < room.classes.size(); ++side) {
            const PackClass& entry = room.classes[side];
            if (static_cast<std::size_t>(desk) <= entry.students.size() &&
                !entry.students[desk - 1].withdrawn) {
                // The pointers lead into `room`, which must outlive the result and keep its class
                // and student lists unchanged.
                seated.push_back(
                    {desk, side, seats.SeatText(side, desk), &entry, &entry.students[desk - 1]});
            }
        }
    }
    return seated;
}

const std::vector<std::string>& Sitting::InvigilatorsOf(const PackRoom& room) const {
    const auto own = invigilators.find(room.name);
    // Falls back only when the room has no entry; an entry with an empty list is returned as it
    // is. The reference points into the sitting or the room, so both must outlive its use.
    return own != invigilators.end() ? own->second : room.invigilators;
}

bool Sitting::SatIn(const PackRoom& room) const { return !rooms || rooms->contains(room.name); }

bool Sitting::SatBy(const PackClass& entry) const {
    return !grades || grades->contains(entry.grade);
}

std::vector<SeatedStudent> Sitting::SeatOrderIn(const PackRoom& room) const {
    std::vector<SeatedStudent> seated = SeatOrder(room);
    // Those who remain keep their order, desks and seat numbers; nobody moves up into a gap.
    std::erase_if(seated, [&](const SeatedStudent& s) { return !SatBy(*s.entry); });
    return seated;
}

int Sitting::StudentCountIn(const PackRoom& room) const {
    int count = 0;
    // Equals the size of SeatOrderIn, as both leave out the withdrawn and the grades that do not
    // sit.
    for (const PackClass* entry : ClassesIn(room)) count += entry->SittingCount();
    return count;
}

std::vector<const PackClass*> Sitting::ClassesIn(const PackRoom& room) const {
    std::vector<const PackClass*> sitting;
    for (const PackClass& entry : room.classes) {
        if (SatBy(entry)) sitting.push_back(&entry);
    }
    return sitting;
}

const std::string& Sitting::SubjectOf(const PackRoom& room) const {
    const auto own = subjects.find(room.name);
    return own != subjects.end() ? own->second : subject;
}

std::optional<PackExam> ReadPackExam(const Exam& exam) {
    PackExam pack;
    pack.name = exam.Name();
    const SettingsFile::Snapshot& settings = exam.Settings();
    // Clamped before the cast, so a negative count reads as no rooms and one too large for an int
    // becomes the largest int.
    const auto roomCount = static_cast<int>(
        std::clamp<std::int64_t>(Exam::RoomCountOf(settings), 0, std::numeric_limits<int>::max()));
    // Holds one list per room and in it one filter per class, in the same order as `pack.rooms`
    // and its classes; the answers are matched to them by position alone.
    std::vector<std::vector<RosterFilter>> placed;
    for (int n = 1; n <= roomCount; ++n) {
        PackRoom& room = pack.rooms.emplace_back();
        room.index = n;
        room.name = exam::RoomName(n);
        room.location = settings.Read(exam::kLocations, room.name);
        room.invigilators =
            CommaList::Entries(settings.Read(exam::kInvigilators, exam::InvigilatorKey(room.name)));
        std::vector<std::string> labels =
            CommaList::Entries(settings.Read(exam::kRoomClasses, room.name));
        // Cut before the loop, so classes beyond the limit get neither an entry nor a filter.
        labels.resize(std::min(labels.size(), exam::kClassesPerRoom));
        std::vector<RosterFilter>& filters = placed.emplace_back();
        for (std::string& label : labels) {
            PackClass& entry = room.classes.emplace_back();
            for (const AllocationEntry& range :
                 AllocationEntries(settings.Read(exam::kAllocations, label))) {
                // A class's allocations may name several rooms; only the ranges that name this one
                // are kept.
                if (EntryNamesRoom(range.text, room.name)) entry.ranges.push_back(range.range);
            }
            filters.push_back(PlacedInRoom(settings, label, room.name));
            entry.grade = filters.back().grade;
            // Moved last, because the allocations and the filter above still read the label.
            entry.label = std::move(label);
        }
    }
    // Started once the filters of all rooms are gathered. The order of the fields fixes the
    // indexes below: record[0] is the name, record[1] the exam number and record[2] the status.
    RosterReadAhead students(exam.Database(), std::move(placed),
                             {RecordField::Name, RecordField::ExamNumber, RecordField::Status});
    for (PackRoom& room : pack.rooms) {
        // Rooms count from 1 and answers from 0, so room 1 takes answer 0.
        RosterReadAhead::Answer answer = students.Take(static_cast<std::size_t>(room.index - 1));
        for (std::size_t c = 0; c < room.classes.size(); ++c) {
            for (RosterStore::RecordTexts& record : answer[c]) {
                room.classes[c].students.push_back({std::move(record[0]), std::move(record[1]),
                                                    record[2] == exam::kWithdrawnStatus});
            }
        }
    }
    // Asked after the last Take, so a failure in any room's answer discards the whole pack.
    if (students.Failed()) return std::nullopt;
    return pack;
}

std::vector<Sitting> ReadSittings(const Exam& exam) {
    const auto read = ReadRotaState(exam);
    const RotaState* state = read ? &*read : nullptr;
    // One default sitting, not an empty list: the forms made per sitting loop over the result and
    // would otherwise print nothing. Its rooms and grades are unset, so every class sits it.
    if (!state || state->records.sessions.empty()) return {Sitting{}};
    std::vector<Sitting> sittings;
    for (const TimetableSession& session : state->records.sessions) {
        sittings.push_back(SittingOf(*state, session));
    }
    return sittings;
}

}  // namespace quarnel
