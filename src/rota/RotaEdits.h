// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Hand edits of the invigilation schedule: set, clear, lock and unlock one place, swap two, and
// undo the last automatic assignment. Each checks first and then saves the schedule in one
// write, places that no longer fit the exam dropped with it.
#include <string>
#include <vector>

#include "exam/Outcome.h"

namespace quarnel {

class Exam;

struct PlaceSetting {
    Outcome outcome;
    // Refused only because a teacher would break a rule that a confirmation may override:
    // one line per such teacher (王芳: 本班、已达上限).
    std::vector<std::string> ruleBreaks;
};

// Sets the invigilators of the room in the session (one or two names of the teacher list) and
// locks the place, so that the automatic assignment keeps it. Refused for an unknown session,
// room or teacher, a room that does not sit the session and a teacher placed elsewhere in it;
// a teacher breaking 本班, 本学科, 不监考场次 or 已达上限 is set only with force, and marked.
PlaceSetting SetRotaPlace(Exam& exam, int session, const std::string& room,
                          const std::vector<std::string>& names, bool force);
Outcome ClearRotaPlace(Exam& exam, int session, const std::string& room);
// Locked places are kept by the automatic assignment; unlocked ones are planned anew.
Outcome LockRotaPlace(Exam& exam, int session, const std::string& room, bool locked);
// Exchanges the invigilators of two places of one session; both stay as they were locked.
Outcome SwapRotaPlaces(Exam& exam, int session, const std::string& room,
                       const std::string& otherRoom);
// Saves the schedule without the places that no longer fit the exam: done with the notes of
// what was dropped (one per line; empty when nothing was), refused when it cannot be saved.
Outcome DropMisfittingPlaces(Exam& exam);
// Puts back exactly the places there were before the last automatic assignment.
Outcome UndoRotaAuto(Exam& exam);

}  // namespace quarnel
