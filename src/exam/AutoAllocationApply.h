// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Automatic allocation on an exam: the planner's input gathered from the exam, the plan shown
// before anything changes, the plan applied as one change of the exam, and the last applied plan
// undone. An applied plan writes what the same ranges assigned one by one would have written,
// so 清除, the invigilation window and both workbooks work on it as on a manual allocation.
#include <string>

#include "exam/AutoAllocation.h"
#include "exam/Outcome.h"

namespace quarnel {

class Exam;

// The file in the exam's workspace that keeps set.ini as it was before the last applied plan.
inline constexpr const char* kAutoAllocationUndoFile = "自动编排前.ini";
inline constexpr const char* kNothingToUndo = "没有可以撤销的自动编排!";

// The checks before the automatic allocation window opens, and before any plan: exam name, then
// roster.
Outcome CheckAutoAllocationOpening(Exam& exam);

// What the planner is given: the exam's classes in 班级组成 order with their head counts and
// the runs no range covers yet, the rooms whose class list is not empty, and the room count.
struct AutoAllocationInput {
    std::vector<ClassToPlace> classes;
    std::vector<int> occupiedRooms;
    int roomCount = 0;
    RoomOccupancy occupancy;  // the students of each occupied room
};
AutoAllocationInput GatherAutoAllocation(Exam& exam);

// The plan the options give for the exam now, changing nothing; refused without a usable exam
// name or a roster, and for the planner's reasons.
[[nodiscard]] Expected<AutoAllocationPlan> PreviewAutoAllocation(
    Exam& exam, const AutoAllocationOptions& options);

struct AutoAllocationApplied {
    Outcome outcome;
    AutoAllocationPlan plan;  // what was applied (when outcome.ok)
};

// Plans as PreviewAutoAllocation does and applies the plan: set.ini as it is kept as the undo
// record, then the plan's 考场设置, 考场分配, 已编排班级 and, when the plan needs more rooms, the
// room count in one settings write, then the students' 考场 in one roster transaction. When the
// roster refuses, set.ini is put back as it was.
AutoAllocationApplied ApplyAutoAllocation(Exam& exam, const AutoAllocationOptions& options);

// Removes an undo record whose plan was never applied (the program killed between writing the
// record and the plan: the record is set.ini as it still is), so that a later undo cannot take
// away what was placed since. False when such a record could not be removed.
[[nodiscard]] bool DropUnappliedAutoAllocationUndo(const Exam& exam);

// Whether an applied plan can be undone.
bool HasAutoAllocationUndo(const Exam& exam);

// The question before an undo, saying what it will do: the rooms whose classes will be as before
// the plan, the room count then, and that invigilators and locations stay. Empty when there is
// nothing to undo.
std::string AutoAllocationUndoQuestion(const Exam& exam);

// Puts the rooms, ranges, placed classes and room count back as they were before the last
// applied plan and keeps the invigilators and locations as they are now, for the rooms that
// still exist (a room the plan added and the undo takes away loses them, and its location is
// free again). Removes the undo record and brings every student's 考场 in line with the restored
// ranges. Done with a message saying what was undone.
Outcome UndoAutoAllocation(Exam& exam);

}  // namespace quarnel
