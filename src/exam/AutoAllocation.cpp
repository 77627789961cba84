// SPDX-License-Identifier: GPL-3.0-or-later
#include "exam/AutoAllocation.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>

namespace quarnel {
namespace {

// The parts of one class, in position order, and how many students they hold.
struct ClassParts {
    std::int64_t grade = 0;
    std::vector<PlannedSide> parts;
    std::int64_t students = 0;
};

// A run split into the fewest parts of at most side students. Even parts differ by at most
// one, the larger first: 45 over sides of 15 gives 15, 15, 15; 40 gives 14, 13, 13. Filled
// parts are whole sides but the last: 40 gives 15, 15, 10.
void SplitRun(const std::string& label, PositionRun run, int side, PartSizes sizes,
              ClassParts& into) {
    const int length = run.last - run.first + 1;
    if (length <= 0) return;
    const int count = length / side + (length % side != 0 ? 1 : 0);
    const int base = sizes == PartSizes::FillSides ? side : length / count;
    const int larger = sizes == PartSizes::FillSides ? 0 : length % count;
    int first = run.first;
    for (int i = 0; i < count; ++i) {
        const int size = std::min(base + (i < larger ? 1 : 0), run.last - first + 1);
        into.parts.push_back({label, first, first + size - 1});
        first += size;
    }
    into.students += length;
}

ClassParts SplitClass(const ClassToPlace& pending, int side, PartSizes sizes) {
    ClassParts split{pending.grade, {}, 0};
    for (const PositionRun& run : pending.uncovered) {
        SplitRun(pending.label, run, side, sizes, split);
    }
    return split;
}

// The classes that share rooms with each other: one group per grade in the order the grades
// first appear, or all classes together.
std::vector<std::vector<ClassParts>> RoomSharingGroups(std::vector<ClassParts> classes,
                                                       bool sameGradePerRoom) {
    std::vector<std::int64_t> gradeOrder;
    std::vector<std::vector<ClassParts>> groups;
    for (ClassParts& c : classes) {
        std::size_t group = 0;
        if (sameGradePerRoom) {
            const auto found = std::find(gradeOrder.begin(), gradeOrder.end(), c.grade);
            group = static_cast<std::size_t>(found - gradeOrder.begin());
            if (found == gradeOrder.end()) gradeOrder.push_back(c.grade);
        }
        if (group == groups.size()) groups.emplace_back();
        groups[group].push_back(std::move(c));
    }
    return groups;
}

std::vector<PlannedSide> PartsOf(std::vector<ClassParts>::const_iterator begin,
                                 std::vector<ClassParts>::const_iterator end) {
    std::vector<PlannedSide> parts;
    for (auto it = begin; it != end; ++it) {
        parts.insert(parts.end(), it->parts.begin(), it->parts.end());
    }
    return parts;
}

// Where the class order is cut into the left group (the classes before the cut) and the right
// group: the cut that needs the fewest rooms, then the one whose totals differ least, then the
// earliest. Both groups keep at least one class, so no class sits on both sides.
std::size_t LeftGroupSize(const std::vector<ClassParts>& group) {
    std::size_t totalParts = 0;
    std::int64_t totalStudents = 0;
    for (const ClassParts& c : group) {
        totalParts += c.parts.size();
        totalStudents += c.students;
    }
    std::size_t best = 1;
    std::tuple<std::size_t, std::int64_t> bestCost{};
    std::size_t leftParts = 0;
    std::int64_t leftStudents = 0;
    for (std::size_t cut = 1; cut < group.size(); ++cut) {
        leftParts += group[cut - 1].parts.size();
        leftStudents += group[cut - 1].students;
        const std::tuple cost{std::max(leftParts, totalParts - leftParts),
                              std::abs(totalStudents - 2 * leftStudents)};
        if (cut == 1 || cost < bestCost) {
            best = cut;
            bestCost = cost;
        }
    }
    return best;
}

// The rooms of one group, unnumbered: one per part for one class a room; otherwise room k takes
// part k of the left group and part k of the right group, one-class rooms once either runs out.
std::vector<std::vector<PlannedSide>> GroupRooms(const std::vector<ClassParts>& group,
                                                 Arrangement arrangement) {
    std::vector<std::vector<PlannedSide>> rooms;
    if (arrangement == Arrangement::OneClass || group.size() < 2) {
        for (PlannedSide& part : PartsOf(group.begin(), group.end())) rooms.push_back({part});
        return rooms;
    }
    const auto cut = group.begin() + static_cast<std::ptrdiff_t>(LeftGroupSize(group));
    const std::vector<PlannedSide> left = PartsOf(group.begin(), cut);
    const std::vector<PlannedSide> right = PartsOf(cut, group.end());
    for (std::size_t k = 0; k < std::max(left.size(), right.size()); ++k) {
        std::vector<PlannedSide>& room = rooms.emplace_back();
        if (k < left.size()) room.push_back(left[k]);
        if (k < right.size()) room.push_back(right[k]);
    }
    return rooms;
}

bool HasUncovered(const ClassToPlace& c) {
    return std::any_of(c.uncovered.begin(), c.uncovered.end(),
                       [](PositionRun run) { return run.last >= run.first; });
}

bool GradeSelected(const AutoAllocationOptions& options, std::int64_t grade) {
    return options.grades.empty() ||
           std::find(options.grades.begin(), options.grades.end(), grade) != options.grades.end();
}

// Room numbers from 1 upward, skipping the occupied ones.
class FreeRooms {
  public:
    explicit FreeRooms(std::vector<int> occupied) : occupied_(std::move(occupied)) {
        std::sort(occupied_.begin(), occupied_.end());
        occupied_.erase(std::unique(occupied_.begin(), occupied_.end()), occupied_.end());
    }
    int Next() {
        ++last_;
        auto it = std::lower_bound(occupied_.begin(), occupied_.end(), last_);
        while (it != occupied_.end() && *it == last_) {
            ++last_;
            ++it;
        }
        return last_;
    }

  private:
    std::vector<int> occupied_;
    int last_ = 0;
};

// Late students into the free desks of a room that holds their class already: each run that
// fits whole into one of them goes there (the room of the class's last range tried first), and
// leaves `pending`; the others are planned into new rooms, so that a room holding students
// stays as it is unless its free desks take a whole run. The rooms used, by room number.
std::map<int, PlannedRoom> SeatInExistingRooms(ClassToPlace& pending, RoomOccupancy& occupancy,
                                               int perRoom, std::map<int, PlannedRoom> into) {
    for (PositionRun& run : pending.uncovered) {
        const int length = run.last - run.first + 1;
        for (const int room : pending.seatedRooms) {
            if (length <= 0 || perRoom - occupancy[room] < length) continue;
            PlannedRoom& planned =
                into.try_emplace(room, PlannedRoom{room, {}, true}).first->second;
            planned.sides.push_back({pending.label, run.first, run.last});
            occupancy[room] += length;
            run.first = run.last + 1;
            break;
        }
    }
    return into;
}

}  // namespace

Expected<AutoAllocationPlan> PlanAutoAllocation(const std::vector<ClassToPlace>& classes,
                                                const std::vector<int>& occupiedRooms,
                                                int currentRoomCount,
                                                const AutoAllocationOptions& options,
                                                const RoomOccupancy& occupancy) {
    const bool twoClasses = options.arrangement == Arrangement::TwoClassesSideBySide;
    if (twoClasses && options.perRoom < 2) return Outcome::Refused("每考场人数不能小于2!");
    if (options.perRoom < 1) return Outcome::Refused("每考场人数不能小于1!");
    if (!options.grades.empty() &&
        std::none_of(classes.begin(), classes.end(),
                     [&](const ClassToPlace& c) { return GradeSelected(options, c.grade); })) {
        return Outcome::Refused("所选年级中没有班级!");
    }

    const int side = twoClasses ? options.perRoom / 2 : options.perRoom;
    std::vector<ClassParts> pending;
    RoomOccupancy seated = occupancy;
    std::map<int, PlannedRoom> existing;
    for (ClassToPlace c : classes) {
        if (!GradeSelected(options, c.grade) || !HasUncovered(c)) continue;
        existing = SeatInExistingRooms(c, seated, options.perRoom, std::move(existing));
        if (HasUncovered(c)) pending.push_back(SplitClass(c, side, options.partSizes));
    }
    if (pending.empty() && existing.empty()) return Outcome::Refused("没有待编排的班级!");

    AutoAllocationPlan plan{{}, currentRoomCount, 0, 0};
    std::int64_t seatsLeft = 0;
    for (auto& [room, planned] : existing) {
        for (const PlannedSide& s : planned.sides) plan.studentsPlaced += s.last - s.first + 1;
        seatsLeft += options.perRoom - seated[room];
        plan.rooms.push_back(std::move(planned));
    }
    FreeRooms free(occupiedRooms);
    for (const auto& group : RoomSharingGroups(std::move(pending), options.sameGradePerRoom)) {
        for (auto& sides : GroupRooms(group, options.arrangement)) {
            const int room = free.Next();
            if (room > exam::kMostRooms) {
                return Outcome::Refused("所需考场超过" + std::to_string(exam::kMostRooms) +
                                        "个,请增大每考场人数!");
            }
            int students = 0;
            for (const PlannedSide& s : sides) students += s.last - s.first + 1;
            plan.studentsPlaced += students;
            seatsLeft += options.perRoom - students;
            plan.rooms.push_back({room, std::move(sides)});
        }
    }
    std::sort(plan.rooms.begin(), plan.rooms.end(),
              [](const PlannedRoom& a, const PlannedRoom& b) { return a.room < b.room; });
    plan.roomCount = std::max(currentRoomCount, plan.rooms.back().room);
    plan.seatsEmpty = seatsLeft;
    return plan;
}

std::vector<std::string> DescribePlan(const AutoAllocationPlan& plan) {
    std::vector<std::string> lines;
    for (const PlannedRoom& room : plan.rooms) {
        std::string line =
            "第" + std::to_string(room.room) + "考场" + (room.existing ? "(已有考场)" : "") + ":";
        int students = 0;
        for (const PlannedSide& s : room.sides) {
            line +=
                " " + s.label + " " + std::to_string(s.first) + "-" + std::to_string(s.last) + ",";
            students += s.last - s.first + 1;
        }
        lines.push_back(line + " 共" + std::to_string(students) + "人");
    }
    lines.push_back("共使用考场" + std::to_string(plan.rooms.size()) + "个,安排学生" +
                    std::to_string(plan.studentsPlaced) + "人,空余座位" +
                    std::to_string(plan.seatsEmpty) + "个,考场数为" +
                    std::to_string(plan.roomCount));
    return lines;
}

}  // namespace quarnel
