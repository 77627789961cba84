// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The automatic allocation planner: from the classes still to place and the rooms already used,
// a plan of which class ranges go into which rooms. Pure: it reads and writes nothing; the exam
// applies the plan.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "exam/AllocationList.h"
#include "exam/ExamTexts.h"
#include "exam/Outcome.h"

namespace quarnel {

struct ClassToPlace {
    std::string label;  // the class label as listed in 班级组成, e.g. 一(3)班
    std::int64_t grade;
    int headCount;  // N: the class's students are positions 1..N
    // The positions no range of the class covers yet, as ascending, disjoint runs within 1..N
    // (the whole of 1..N for a class not placed at all).
    std::vector<PositionRun> uncovered;
    // The rooms that hold ranges of the class already: the room of its last range first, then
    // the others in room order. A late student goes to one of them while it has a free desk.
    std::vector<int> seatedRooms = {};
};

// The students each room holds already (room number -> students its ranges cover).
using RoomOccupancy = std::map<int, int>;

enum class Arrangement {
    TwoClassesSideBySide,  // 两班交叉: two different classes per room, each side at most half
    OneClass,              // 单班: one class range per room
};

// How a class's students are cut into parts of at most one side each.
enum class PartSizes {
    Even,  // 平均分段: the fewest parts, as equal as possible (45 on sides of 15: 15+15+15;
           // 40: 14+13+13)
    FillSides,  // 尽量坐满: every part a full side but the last (40 on sides of 15: 15+15+10)
};

struct AutoAllocationOptions {
    int perRoom = 30;  // 每考场人数
    Arrangement arrangement = Arrangement::TwoClassesSideBySide;
    PartSizes partSizes = PartSizes::Even;
    bool sameGradePerRoom = true;      // 同年级同考场: a room never mixes grades
    std::vector<std::int64_t> grades;  // empty: every class given; else the classes of these grades
};

struct PlannedSide {
    std::string label;
    int first;
    int last;
    bool operator==(const PlannedSide&) const = default;
};

struct PlannedRoom {
    int room;                        // room number from 1 (第N考场)
    std::vector<PlannedSide> sides;  // one or two; the first takes columns A-C of the seat sheet
    // A room that holds students already, whose free desks take late students of its classes.
    bool existing = false;
    bool operator==(const PlannedRoom&) const = default;
};

struct AutoAllocationPlan {
    std::vector<PlannedRoom> rooms;  // ascending room numbers
    int roomCount;  // the exam's room count afterwards: current count or highest room used
    int studentsPlaced;
    std::int64_t seatsEmpty;  // the desks left empty in the rooms the plan uses
    bool operator==(const AutoAllocationPlan&) const = default;
};

// Plans the uncovered students of the selected classes: first into the free desks (up to
// perRoom students a room, as occupancy counts them) of the rooms that already hold their class,
// then into the lowest room numbers not in occupiedRooms. Classes come in 班级组成 order; classes
// with nothing uncovered are left out. Deterministic: the same input always gives the same plan.
// Refuses, with the operator's message, a room size too small for the arrangement, a grade list
// naming none of the classes' grades, a selection with nothing to place, and a plan needing more
// than exam::kMostRooms rooms.
[[nodiscard]] Expected<AutoAllocationPlan> PlanAutoAllocation(
    const std::vector<ClassToPlace>& classes, const std::vector<int>& occupiedRooms,
    int currentRoomCount, const AutoAllocationOptions& options,
    const RoomOccupancy& occupancy = {});

// The plan as text: one line per room (room, each side's class and range, head count), then a
// summary line (rooms used, students placed, desks left empty, room count afterwards).
std::vector<std::string> DescribePlan(const AutoAllocationPlan& plan);

}  // namespace quarnel
