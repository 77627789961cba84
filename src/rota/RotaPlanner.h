// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The automatic assignment of invigilators: one min-cost flow over teachers, their sessions and
// the rooms' places. In order of importance it fills the most places; then makes the loads as
// even as possible (the j-th session of a teacher costs 2j-1, so the total is the sum of the
// squared loads); then, session by session within a day and without changing who invigilates
// when, keeps a teacher of consecutive sessions in the same room. Remaining ties go to teachers
// earlier in the list and to rooms earlier in the room list. The same problem always gives the
// same plan.
//
// Hard rules: a teacher has at most one place per session, none in a session of 不监考场次, none
// breaking 本班 or 本学科 (as the options choose; 不监考科目 always), at most 监考上限 sessions;
// kept places stay as they are and count as load.
#include <string>
#include <vector>

#include "rota/FlowNetwork.h"
#include "rota/RotaExamView.h"
#include "store/RotaRecords.h"

namespace quarnel {

struct RotaProblem {
    std::vector<TimetableSession> sessions;  // by number
    std::vector<Teacher> teachers;
    std::vector<RotaRoom> rooms;
    std::vector<RotaPlace> kept;  // locked places: kept as they are, counting as load
    RotaOptions options;
};

struct MissingPlaces {
    int session = 0;
    std::string room;
    int count = 0;
    bool operator==(const MissingPlaces&) const = default;
};

struct RotaPlan {
    // Every place of a room sitting a session that has a name, the kept ones included, by
    // session number and then room order; names in teacher-list order.
    std::vector<RotaPlace> places;
    // Places left empty, kept places short of the number per room included; by session number
    // and room order.
    std::vector<MissingPlaces> missing;
    std::vector<std::string> missingLines;  // one per session with places missing
    // Optimal, or how the solver ended a stage that found no flow: the plan is then not to be
    // stored.
    FlowStatus solver = FlowStatus::Optimal;
};

RotaPlan PlanDuties(const RotaProblem& problem);

}  // namespace quarnel
