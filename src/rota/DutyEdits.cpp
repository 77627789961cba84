/*
 * Changes the stored duty schedule by hand: sets, clears, locks or swaps the teachers of a room in
 * one session, and also takes back an automatic plan. An edit of a place starts with a PlaceEdit,
 * which reads the schedule and checks the place; WithPlace then makes a new list of places, and
 * Saved writes that whole list. Nothing is written until every check has passed, so a refused edit
 * leaves the schedule as it was.
 */
#include "rota/DutyEdits.h"

#include <algorithm>

#include "exam/Exam.h"
#include "rota/DutyLists.h"
#include "rota/DutyRules.h"
#include "rota/DutySchedule.h"
#include "rota/DutyTexts.h"
#include "store/DutyStore.h"

namespace quarnel {
namespace {

std::string PlaceName(int session, const std::string& room) {
    return room + duty::SessionName(session);
}

// The refusal for a session or room the schedule does not have, or a room not sitting the
// session; empty when the place is one.
std::string PlaceRefusal(const DutyState& state, int session, const std::string& room) {
    // The session and the room are looked up first because RoomSubjects needs both; a room that
    // exists is still refused when none of its subjects is sat in that session.
    const TimetableSession* found = FindSession(state, session);
    if (!found) return "考试场次表中没有" + duty::SessionName(session) + "!";
    const DutyRoom* place = FindRoom(state, room);
    if (!place) return "没有" + room + ",或该考场没有学生!";
    if (RoomSubjects(*place, *found).empty()) {
        return room + "在" + duty::SessionName(session) + "没有考试!";
    }
    return {};
}

// The message is returned only once the store has taken the list; a failed write gives the refusal
// text instead.
Outcome Saved(DutyStore& store, const std::vector<DutyPlace>& places, std::string message) {
    if (!store.SavePlaces(places)) return Outcome::Refused(duty::kScheduleNotSaved);
    return Outcome::Done(std::move(message));
}

// The schedule for an edit of one place: read and checked, or the refusal.
struct PlaceEdit {
    // Must stay declared before read: members are initialised in this order, and read is made from
    // store.
    DutyStore& store;
    std::variant<DutyState, std::string> read;
    std::string refusal;

    PlaceEdit(Exam& exam, int session, const std::string& room)
        : store(exam.Duties()), read(ReadPlaceableDutyState(exam, store)) {
        if (const std::string* refused = std::get_if<std::string>(&read)) {
            refusal = *refused;
        } else {
            refusal = PlaceRefusal(std::get<DutyState>(read), session, room);
        }
    }
    // Call this only after refusal was found empty. When reading failed, read holds the refusal
    // text and std::get throws.
    const DutyState& State() const { return std::get<DutyState>(read); }
};

}  // namespace

// Puts one or two teachers in a room, replacing whoever was there. Broken rules are gathered for
// all names before refusing, so the operator sees them together. With force the place is stored
// anyway and the names concerned are kept in forced.
PlaceSetting SetDutyPlace(Exam& exam, int session, const std::string& room,
                          const std::vector<std::string>& names, bool force) {
    PlaceEdit edit(exam, session, room);
    if (!edit.refusal.empty()) return {Outcome::Refused(edit.refusal), {}};
    const DutyState& state = edit.State();
    if (names.empty()) return {Outcome::Refused("请填入监考老师!"), {}};
    if (names.size() > 2) return {Outcome::Refused("每个考场最多安排两位监考老师!"), {}};
    if (names.size() == 2 && names[0] == names[1]) {
        return {Outcome::Refused(names[0] + "填了两次!"), {}};
    }
    const std::vector<TeacherChoice> choices = ChoicesFor(state, session, room);
    // A place set by hand is also locked, so the next automatic plan keeps it.
    DutyPlace place{session, room, names, true, true, {}};
    std::vector<std::string> breaks;
    for (const std::string& name : names) {
        const auto choice = std::find_if(choices.begin(), choices.end(),
                                         [&](const TeacherChoice& c) { return c.name == name; });
        if (choice == choices.end()) return {Outcome::Refused("教师名单中没有" + name + "!"), {}};
        std::vector<std::string> reasons;
        for (const std::string& reason : choice->reasons) {
            // Being in another room in the same session cannot be forced. It is recognised by the
            // first characters of the reason's text, so rewording that reason where it is made
            // would turn this refusal into one that force overrides.
            if (reason.starts_with("已在")) {
                return {Outcome::Refused(name + reason + "监考" + duty::SessionName(session) +
                                         ",同一场次不能监考两个考场!"),
                        {}};
            }
            reasons.push_back(reason);
        }
        if (reasons.empty()) continue;
        // One line for each teacher: if 甲 breaks nothing and 乙 breaks two rules, breaks holds a
        // single line with both reasons of 乙, and forced holds 乙 alone.
        breaks.push_back(name + ": " + JoinDutyList(reasons, "、"));
        place.forced.push_back(name);
    }
    if (!breaks.empty() && !force) {
        std::string message = PlaceName(session, room) + "的监考老师不合安排规则:";
        for (const std::string& line : breaks) message += "\n" + line;
        // No other refusal fills breaks, so a caller can tell from it that the same call with
        // force would get past this one.
        return {Outcome::Refused(message), breaks};
    }
    return {Saved(edit.store, WithPlace(state, session, room, &place), "设置成功"), {}};
}

// Does not look at the lock: a locked place is cleared too. Clearing a place that has no teachers
// still saves and reports success.
Outcome ClearDutyPlace(Exam& exam, int session, const std::string& room) {
    PlaceEdit edit(exam, session, room);
    if (!edit.refusal.empty()) return Outcome::Refused(edit.refusal);
    return Saved(edit.store, WithPlace(edit.State(), session, room, nullptr),
                 "已经清除" + PlaceName(session, room) + "的监考老师!");
}

Outcome LockDutyPlace(Exam& exam, int session, const std::string& room, bool locked) {
    PlaceEdit edit(exam, session, room);
    if (!edit.refusal.empty()) return Outcome::Refused(edit.refusal);
    const DutyPlace* found = FindPlace(edit.State(), session, room);
    if (!found) return Outcome::Refused(PlaceName(session, room) + "还没有安排监考老师!");
    // State() is const, so a copy is changed and put back; teachers, handSet and forced stay as
    // they were.
    DutyPlace place = *found;
    place.locked = locked;
    return Saved(edit.store, WithPlace(edit.State(), session, room, &place),
                 (locked ? "已锁定" : "已解除锁定") + PlaceName(session, room));
}

// Exchanges the teachers of two rooms in one session. There is no force here: one broken rule for
// one teacher refuses the whole swap.
Outcome SwapDutyPlaces(Exam& exam, int session, const std::string& room,
                       const std::string& otherRoom) {
    PlaceEdit edit(exam, session, room);
    if (!edit.refusal.empty()) return Outcome::Refused(edit.refusal);
    const DutyState& state = edit.State();
    if (std::string refusal = PlaceRefusal(state, session, otherRoom); !refusal.empty()) {
        return Outcome::Refused(refusal);
    }
    const DutyPlace* first = FindPlace(state, session, room);
    const DutyPlace* second = FindPlace(state, session, otherRoom);
    // A room without an entry counts as one with no teachers, so swapping with it simply moves the
    // teachers over.
    DutyPlace a = first ? *first : DutyPlace{session, room, {}, false, false, {}};
    DutyPlace b = second ? *second : DutyPlace{session, otherRoom, {}, false, false, {}};
    // Only the names change places; the lock stays with the room. If the first room is locked with
    // 甲 and the second unlocked with 乙, the first ends locked with 乙.
    std::swap(a.names, b.names);
    a.handSet = b.handSet = true;
    // The forced names belonged to the old rooms, and the check below lets no teacher with a
    // broken rule through, so both lists end empty.
    a.forced.clear();
    b.forced.clear();
    // Each teacher is checked in the new room as if neither place had anyone.
    DutyState emptied = state;
    emptied.records.places = WithPlace(state, session, room, nullptr);
    // Built from emptied, not state, or the first room's teachers would come back. With either
    // room still filled, a moved teacher would count as already on duty in this session.
    emptied.records.places = WithPlace(emptied, session, otherRoom, nullptr);
    for (const DutyPlace* moved : {&a, &b}) {
        for (const TeacherChoice& choice : ChoicesFor(emptied, session, moved->room)) {
            if (std::find(moved->names.begin(), moved->names.end(), choice.name) !=
                    moved->names.end() &&
                !choice.reasons.empty()) {
                return Outcome::Refused(choice.name + "不能监考" + PlaceName(session, moved->room) +
                                        ": " + JoinDutyList(choice.reasons, "、"));
            }
        }
    }
    emptied.records.places = WithPlace(emptied, session, room, &a);
    return Saved(edit.store, WithPlace(emptied, session, otherRoom, &b),
                 "已交换" + room + "和" + otherRoom + duty::SessionName(session) + "的监考老师");
}

// Writes the places back just as ReadDutyState returns them, with its notes as the message.
// Without notes nothing is written and the message is empty.
Outcome DropMisfittingPlaces(Exam& exam) {
    DutyStore& store = exam.Duties();
    auto read = ReadDutyState(exam, store);
    if (const std::string* refusal = std::get_if<std::string>(&read)) {
        return Outcome::Refused(*refusal);
    }
    const DutyState& state = std::get<DutyState>(read);
    if (state.notes.empty()) return Outcome::Done();
    return Saved(store, state.records.places, JoinDutyList(state.notes, "\n"));
}

Outcome UndoDutyAuto(Exam& exam) {
    DutyStore& store = exam.Duties();
    auto read = ReadDutyState(exam, store);
    if (const std::string* refusal = std::get_if<std::string>(&read)) {
        return Outcome::Refused(*refusal);
    }
    // Asked before restoring, so having nothing to undo gets its own message and is not reported
    // as a failed save.
    if (!std::get<DutyState>(read).records.hasUndo) return Outcome::Refused(duty::kNoDutyUndo);
    if (!store.RestorePlacesBeforeAutomatic()) return Outcome::Refused(duty::kScheduleNotSaved);
    return Outcome::Done("已撤销自动安排");
}

}  // namespace quarnel
