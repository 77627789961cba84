// SPDX-License-Identifier: GPL-3.0-or-later
#include "rota/RotaEdits.h"

#include <algorithm>

#include "exam/Exam.h"
#include "rota/RotaLists.h"
#include "rota/RotaRules.h"
#include "rota/RotaSchedule.h"
#include "rota/RotaTexts.h"
#include "store/RotaStore.h"

namespace quarnel {
namespace {

// Changes the stored schedule by hand: read the state, check the request, build the new list of
// places and save it whole. Edits of a single place and swaps begin with PlaceEdit, which holds
// the store, the state and the refusal, and end in Saved; a refused edit returns before that and
// writes nothing. WithPlace builds the list, and a null place passed to it clears one.
// DropMisfittingPlaces and UndoRotaAuto concern the whole schedule, so they call ReadRotaState
// directly.
std::string PlaceName(int session, const std::string& room) {
    return room + rota::SessionName(session);
}

// The refusal for a session or room the schedule does not have, or a room not sitting the
// session; empty when the place is one.
std::string PlaceRefusal(const RotaState& state, int session, const std::string& room) {
    const TimetableSession* found = FindSession(state, session);
    if (!found) return "考试场次表中没有" + rota::SessionName(session) + "!";
    const RotaRoom* place = FindRoom(state, room);
    if (!place) return "没有" + room + ",或该考场没有学生!";
    if (RoomSubjects(*place, *found).empty()) {
        return room + "在" + rota::SessionName(session) + "没有考试!";
    }
    return {};
}

Outcome Saved(RotaStore& store, const std::vector<RotaPlace>& places, std::string message) {
    if (!store.SavePlaces(places)) return Outcome::Refused(rota::kScheduleNotSaved);
    return Outcome::Done(std::move(message));
}

// The schedule for an edit of one place: read and checked, or the refusal.
struct PlaceEdit {
    // Must stay declared before read: members are initialised in this order, and read is filled
    // through store.
    RotaStore& store;
    Expected<RotaState> read;
    // Empty when the edit may go on. Check it before calling State(), which dereferences read.
    std::string refusal;

    PlaceEdit(Exam& exam, int session, const std::string& room)
        : store(exam.Duties()), read(ReadPlaceableRotaState(exam, store)) {
        refusal = read ? PlaceRefusal(*read, session, room) : read.message();
    }
    const RotaState& State() const { return *read; }
};

}  // namespace

// Looks the names up in ChoicesFor, which lists the reasons against each teacher in this place.
// Being in another room of the session is final; other reasons are gathered in breaks and give way
// to force. Only the refusal over breaks fills ruleBreaks, so a caller can tell from it that
// asking for confirmation makes sense.
PlaceSetting SetRotaPlace(Exam& exam, int session, const std::string& room,
                          const std::vector<std::string>& names, bool force) {
    PlaceEdit edit(exam, session, room);
    if (!edit.refusal.empty()) return {Outcome::Refused(edit.refusal), {}};
    const RotaState& state = edit.State();
    if (names.empty()) return {Outcome::Refused("请填入监考老师!"), {}};
    if (names.size() > 2) return {Outcome::Refused("每个考场最多安排两位监考老师!"), {}};
    if (names.size() == 2 && names[0] == names[1]) {
        return {Outcome::Refused(names[0] + "填了两次!"), {}};
    }
    const std::vector<TeacherChoice> choices = ChoicesFor(state, session, room);
    // Set by hand and locked. The forced list starts empty and receives the names that turn out to
    // break a rule.
    RotaPlace place{session, room, names, true, true, {}};
    std::vector<std::string> breaks;
    for (const std::string& name : names) {
        const auto choice = std::find_if(choices.begin(), choices.end(),
                                         [&](const TeacherChoice& c) { return c.name == name; });
        if (choice == choices.end()) return {Outcome::Refused("教师名单中没有" + name + "!"), {}};
        std::vector<std::string> reasons;
        for (const std::string& reason : choice->reasons) {
            // This kind of reason is recognised by its opening words, so the wording ChoicesFor
            // uses and this prefix have to change together.
            if (reason.starts_with("已在")) {
                return {Outcome::Refused(name + reason + "监考" + rota::SessionName(session) +
                                         ",同一场次不能监考两个考场!"),
                        {}};
            }
            reasons.push_back(reason);
        }
        if (reasons.empty()) continue;
        breaks.push_back(name + ": " + JoinRotaList(reasons, "、"));
        place.forced.push_back(name);
    }
    if (!breaks.empty() && !force) {
        std::string message = PlaceName(session, room) + "的监考老师不合安排规则:";
        for (const std::string& line : breaks) message += "\n" + line;
        return {Outcome::Refused(message), breaks};
    }
    return {Saved(edit.store, WithPlace(state, session, room, &place), "设置成功"), {}};
}

// Does not ask whether anyone is placed there: clearing a valid place that has nobody is saved and
// reported as done too.
Outcome ClearRotaPlace(Exam& exam, int session, const std::string& room) {
    PlaceEdit edit(exam, session, room);
    if (!edit.refusal.empty()) return Outcome::Refused(edit.refusal);
    return Saved(edit.store, WithPlace(edit.State(), session, room, nullptr),
                 "已经清除" + PlaceName(session, room) + "的监考老师!");
}

Outcome LockRotaPlace(Exam& exam, int session, const std::string& room, bool locked) {
    PlaceEdit edit(exam, session, room);
    if (!edit.refusal.empty()) return Outcome::Refused(edit.refusal);
    const RotaPlace* found = FindPlace(edit.State(), session, room);
    if (!found) return Outcome::Refused(PlaceName(session, room) + "还没有安排监考老师!");
    // Edits a copy, so the names and the hand-set and forced marks stay as they were and only the
    // lock changes.
    RotaPlace place = *found;
    place.locked = locked;
    return Saved(edit.store, WithPlace(edit.State(), session, room, &place),
                 (locked ? "已锁定" : "已解除锁定") + PlaceName(session, room));
}

Outcome SwapRotaPlaces(Exam& exam, int session, const std::string& room,
                       const std::string& otherRoom) {
    PlaceEdit edit(exam, session, room);
    if (!edit.refusal.empty()) return Outcome::Refused(edit.refusal);
    const RotaState& state = edit.State();
    if (std::string refusal = PlaceRefusal(state, session, otherRoom); !refusal.empty()) {
        return Outcome::Refused(refusal);
    }
    const RotaPlace* first = FindPlace(state, session, room);
    const RotaPlace* second = FindPlace(state, session, otherRoom);
    // A room with nobody placed takes part as an empty, unlocked place, so a swap can also move
    // teachers into a free room.
    RotaPlace a = first ? *first : RotaPlace{session, room, {}, false, false, {}};
    RotaPlace b = second ? *second : RotaPlace{session, otherRoom, {}, false, false, {}};
    // Only the names change rooms; each lock stays with its room.
    std::swap(a.names, b.names);
    a.handSet = b.handSet = true;
    // A swap has no force: a reason against a moved teacher refuses it below, so a swap that is
    // saved has no forced teacher to mark.
    a.forced.clear();
    b.forced.clear();
    // Each teacher is checked in the new room as if neither place had anyone.
    RotaState emptied = state;
    emptied.records.places = WithPlace(state, session, room, nullptr);
    // Starts from emptied, not state, since a list built from state would bring the first place
    // back.
    emptied.records.places = WithPlace(emptied, session, otherRoom, nullptr);
    for (const RotaPlace* moved : {&a, &b}) {
        for (const TeacherChoice& choice : ChoicesFor(emptied, session, moved->room)) {
            if (std::find(moved->names.begin(), moved->names.end(), choice.name) !=
                    moved->names.end() &&
                !choice.reasons.empty()) {
                return Outcome::Refused(choice.name + "不能监考" + PlaceName(session, moved->room) +
                                        ": " + JoinRotaList(choice.reasons, "、"));
            }
        }
    }
    // Puts a in first, so that the list built from emptied on the next line holds both places.
    emptied.records.places = WithPlace(emptied, session, room, &a);
    return Saved(edit.store, WithPlace(emptied, session, otherRoom, &b),
                 "已交换" + room + "和" + otherRoom + rota::SessionName(session) + "的监考老师");
}

// What ReadRotaState returns already lacks the misfitting places, with notes on them; writing it
// back makes that lasting. Without notes the store is not written.
Outcome DropMisfittingPlaces(Exam& exam) {
    RotaStore& store = exam.Duties();
    auto read = ReadRotaState(exam, store);
    if (!read) return read.refusal();
    const RotaState& state = *read;
    if (state.notes.empty()) return Outcome::Done();
    return Saved(store, state.records.places, JoinRotaList(state.notes, "\n"));
}

Outcome UndoRotaAuto(Exam& exam) {
    RotaStore& store = exam.Duties();
    auto read = ReadRotaState(exam, store);
    if (!read) return read.refusal();
    // Asked first, so that having nothing to undo gets its own message and is not taken for a
    // failed write.
    if (!read->records.hasUndo) return Outcome::Refused(rota::kNoRotaUndo);
    if (!store.RestorePlacesBeforeAutomatic()) return Outcome::Refused(rota::kScheduleNotSaved);
    return Outcome::Done("已撤销自动安排");
}

}  // namespace quarnel
