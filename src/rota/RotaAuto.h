// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The automatic assignment on an exam: the plan for the schedule as it stands (locked places
// kept), and applying it as one write that keeps the places before it for undo.
#include <string>
#include <vector>

#include "exam/Outcome.h"
#include "rota/RotaPlanner.h"
#include "rota/RotaSchedule.h"
#include "store/RotaRecords.h"

namespace quarnel {

class Exam;

struct RotaAutoResult {
    Outcome outcome;
    RotaPlan plan;
    RotaState planned;    // the schedule the plan makes
    std::string summary;  // its summary line
};

// The plan the options give, changing nothing; refused as every placing operation is (no
// roster, rooms, timetable or teachers) and for a number per room other than 1 or 2.
RotaAutoResult PlanRotaAuto(Exam& exam, const RotaOptions& options);

// The exam's number of invigilators per room: what its last automatic assignment used (or the one
// undo went back to), 2 before any. Also 2 when the schedule cannot be read; planning then says
// why.
int StoredRotaPerRoom(const Exam& exam);

// Plans and saves the plan. A plan with places missing is saved only with allowMissing;
// without it the refusal names every session with places missing and nothing changes.
RotaAutoResult ApplyRotaAuto(Exam& exam, const RotaOptions& options, bool allowMissing);

}  // namespace quarnel
