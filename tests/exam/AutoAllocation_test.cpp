// SPDX-License-Identifier: GPL-3.0-or-later
#include "exam/AutoAllocation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "exam/ClassLabel.h"

namespace quarnel {
namespace {

ClassToPlace Pending(std::int64_t grade, int classNumber, int headCount) {
    return {ClassLabel(grade, std::to_string(classNumber)), grade, headCount, {{1, headCount}}};
}

ClassToPlace PartlyPlaced(std::int64_t grade, int classNumber, int headCount,
                          std::vector<PositionRun> uncovered) {
    ClassToPlace c = Pending(grade, classNumber, headCount);
    c.uncovered = std::move(uncovered);
    return c;
}

// One grade of classes with the given head counts, numbered from 1.
std::vector<ClassToPlace> Grade(std::int64_t grade, const std::vector<int>& headCounts) {
    std::vector<ClassToPlace> classes;
    for (std::size_t i = 0; i < headCounts.size(); ++i) {
        classes.push_back(Pending(grade, static_cast<int>(i) + 1, headCounts[i]));
    }
    return classes;
}

AutoAllocationOptions Options(int perRoom,
                              Arrangement arrangement = Arrangement::TwoClassesSideBySide,
                              bool sameGradePerRoom = true) {
    AutoAllocationOptions options;
    options.perRoom = perRoom;
    options.arrangement = arrangement;
    options.sameGradePerRoom = sameGradePerRoom;
    return options;
}

int SideSize(const AutoAllocationOptions& options) {
    return options.arrangement == Arrangement::OneClass ? options.perRoom : options.perRoom / 2;
}

int Length(const PlannedSide& s) { return s.last - s.first + 1; }

bool Selected(const AutoAllocationOptions& options, std::int64_t grade) {
    return options.grades.empty() ||
           std::count(options.grades.begin(), options.grades.end(), grade);
}

// Everything a plan must hold whatever the roster: every uncovered student of a selected class on
// exactly one side and nobody else placed; at most two sides of different classes per room, each
// within half the room (or the whole room for one class a room); a class on one side only; the
// parts of a run as few and as even as possible, larger first; rooms the lowest free numbers;
// the counts consistent.
void ExpectSoundPlan(const std::vector<ClassToPlace>& classes, const std::vector<int>& occupied,
                     int currentRoomCount, const AutoAllocationOptions& options,
                     const AutoAllocationPlan& plan) {
    const int side = SideSize(options);
    std::map<std::string, const ClassToPlace*> byLabel;
    for (const ClassToPlace& c : classes) byLabel[c.label] = &c;

    std::map<std::string, std::vector<int>> timesPlaced;
    std::map<std::string, std::vector<PlannedSide>> partsOf;
    std::map<std::string, std::set<std::size_t>> sideIndexInPairs;
    std::set<std::int64_t> groupsWithSingleRooms;  // one-class rooms come after a group's pairs
    int placed = 0;
    for (const PlannedRoom& room : plan.rooms) {
        ASSERT_GE(room.sides.size(), 1u) << room.room;
        ASSERT_LE(room.sides.size(), 2u) << room.room;
        const std::int64_t group =
            options.sameGradePerRoom ? byLabel.at(room.sides[0].label)->grade : 0;
        if (room.sides.size() == 1) groupsWithSingleRooms.insert(group);
        if (room.sides.size() == 2) {
            EXPECT_FALSE(groupsWithSingleRooms.count(group)) << "pair after one-class rooms";
            const ClassToPlace* left = byLabel.at(room.sides[0].label);
            const ClassToPlace* right = byLabel.at(room.sides[1].label);
            EXPECT_NE(left->label, right->label) << "classmates side by side in " << room.room;
            if (options.sameGradePerRoom) {
                EXPECT_EQ(left->grade, right->grade) << room.room;
            }
            EXPECT_EQ(options.arrangement, Arrangement::TwoClassesSideBySide);
        }
        for (std::size_t i = 0; i < room.sides.size(); ++i) {
            const PlannedSide& s = room.sides[i];
            ASSERT_TRUE(byLabel.count(s.label)) << s.label;
            const ClassToPlace& c = *byLabel.at(s.label);
            EXPECT_TRUE(Selected(options, c.grade)) << s.label;
            ASSERT_GE(s.first, 1) << s.label;
            ASSERT_LE(s.first, s.last) << s.label;
            ASSERT_LE(s.last, c.headCount) << s.label;
            EXPECT_LE(Length(s), side) << s.label << " in " << room.room;
            auto& times = timesPlaced[s.label];
            times.resize(c.headCount + 1);
            for (int p = s.first; p <= s.last; ++p) ++times[p];
            partsOf[s.label].push_back(s);
            if (room.sides.size() == 2) sideIndexInPairs[s.label].insert(i);
            placed += Length(s);
        }
    }

    int uncoveredSelected = 0;
    for (const ClassToPlace& c : classes) {
        std::vector<int> expected(c.headCount + 1, 0);
        if (Selected(options, c.grade)) {
            for (PositionRun run : c.uncovered) {
                for (int p = run.first; p <= run.last; ++p) expected[p] = 1;
                uncoveredSelected += run.last - run.first + 1;
            }
        }
        std::vector<int> times = timesPlaced[c.label];
        times.resize(c.headCount + 1);
        EXPECT_EQ(times, expected) << "positions placed of " << c.label;
        EXPECT_LE(sideIndexInPairs[c.label].size(), 1u) << c.label << " on both sides";

        // The parts of each run: in room order, contiguous, ceil(length / side) of them; even
        // parts differ by at most one with the larger first, filled parts are whole sides but
        // the last.
        const std::vector<PlannedSide>& parts = partsOf[c.label];
        std::size_t next = 0;
        for (PositionRun run :
             Selected(options, c.grade) ? c.uncovered : std::vector<PositionRun>{}) {
            const int length = run.last - run.first + 1;
            const std::size_t count = (length + side - 1) / side;
            ASSERT_LE(next + count, parts.size()) << c.label;
            int position = run.first;
            for (std::size_t k = next; k < next + count; ++k) {
                EXPECT_EQ(parts[k].first, position) << c.label;
                position = parts[k].last + 1;
                if (options.partSizes == PartSizes::FillSides) {
                    if (k + 1 < next + count) {
                        EXPECT_EQ(Length(parts[k]), side) << c.label;
                    }
                    continue;
                }
                EXPECT_LE(Length(parts[next]) - Length(parts[k]), 1) << c.label;
                if (k > next) {
                    EXPECT_LE(Length(parts[k]), Length(parts[k - 1])) << c.label;
                }
            }
            EXPECT_EQ(position, run.last + 1) << c.label;
            next += count;
        }
        EXPECT_EQ(next, parts.size()) << c.label;
    }

    const std::set<int> taken(occupied.begin(), occupied.end());
    int candidate = 0;
    for (const PlannedRoom& room : plan.rooms) {
        do ++candidate;
        while (taken.count(candidate));
        EXPECT_EQ(room.room, candidate) << "rooms are the lowest free numbers, ascending";
    }
    EXPECT_EQ(plan.studentsPlaced, uncoveredSelected);
    EXPECT_EQ(placed, uncoveredSelected);
    ASSERT_FALSE(plan.rooms.empty());
    EXPECT_EQ(plan.roomCount, std::max(currentRoomCount, plan.rooms.back().room));
    EXPECT_EQ(plan.seatsEmpty,
              static_cast<std::int64_t>(plan.rooms.size()) * options.perRoom - uncoveredSelected);
}

AutoAllocationPlan PlanOf(const std::vector<ClassToPlace>& classes,
                          const AutoAllocationOptions& options,
                          const std::vector<int>& occupied = {}, int currentRoomCount = 0) {
    auto result = PlanAutoAllocation(classes, occupied, currentRoomCount, options);
    if (!result) {
        ADD_FAILURE() << "refused: " << result.message();
        return {};
    }
    AutoAllocationPlan plan = *result;
    ExpectSoundPlan(classes, occupied, currentRoomCount, options, plan);
    return plan;
}

// The room lines of the plan as the operator reads them, without the summary.
std::vector<std::string> RoomLines(const AutoAllocationPlan& plan) {
    std::vector<std::string> lines = DescribePlan(plan);
    lines.pop_back();
    return lines;
}

TEST(AutoAllocation, GradeOfThreeUnequalClasses) {
    const AutoAllocationPlan plan = PlanOf(Grade(1, {45, 42, 40}), Options(30));
    // Left group 一(1)班 (45), right group 一(2)班 and 一(3)班 (82): both cuts need six rooms and
    // this one leaves the smaller difference. When the left group runs out, 一(3)班 sits alone.
    EXPECT_EQ(RoomLines(plan), (std::vector<std::string>{
                                   "第1考场: 一(1)班 1-15, 一(2)班 1-14, 共29人",
                                   "第2考场: 一(1)班 16-30, 一(2)班 15-28, 共29人",
                                   "第3考场: 一(1)班 31-45, 一(2)班 29-42, 共29人",
                                   "第4考场: 一(3)班 1-14, 共14人",
                                   "第5考场: 一(3)班 15-27, 共13人",
                                   "第6考场: 一(3)班 28-40, 共13人",
                               }));
    EXPECT_EQ(plan.studentsPlaced, 127);
    EXPECT_EQ(plan.seatsEmpty, 6 * 30 - 127);
    EXPECT_EQ(plan.roomCount, 6);
}

TEST(AutoAllocation, CutOfTheClassOrder) {
    const struct {
        const char* why;
        std::vector<int> headCounts;
        int perRoom;
        std::vector<std::string> rooms;
    } cases[] = {
        {"equal totals",
         {40, 40, 40, 40},
         60,
         {"第1考场: 一(1)班 1-20, 一(3)班 1-20, 共40人",
          "第2考场: 一(1)班 21-40, 一(3)班 21-40, 共40人",
          "第3考场: 一(2)班 1-20, 一(4)班 1-20, 共40人",
          "第4考场: 一(2)班 21-40, 一(4)班 21-40, 共40人"}},
        {"same rooms and difference: the earlier cut",
         {10, 10, 10},
         30,
         {"第1考场: 一(1)班 1-10, 一(2)班 1-10, 共20人", "第2考场: 一(3)班 1-10, 共10人"}},
        // Totals 48 against 45 would need six rooms; 32 against 61 needs five.
        {"fewest rooms before equal totals",
         {16, 16, 16, 15, 15, 15},
         30,
         {"第1考场: 一(1)班 1-8, 一(3)班 1-8, 共16人",
          "第2考场: 一(1)班 9-16, 一(3)班 9-16, 共16人",
          "第3考场: 一(2)班 1-8, 一(4)班 1-15, 共23人",
          "第4考场: 一(2)班 9-16, 一(5)班 1-15, 共23人", "第5考场: 一(6)班 1-15, 共15人"}},
        {"a class larger than the room",
         {100, 20},
         30,
         {"第1考场: 一(1)班 1-15, 一(2)班 1-10, 共25人",
          "第2考场: 一(1)班 16-30, 一(2)班 11-20, 共25人", "第3考场: 一(1)班 31-44, 共14人",
          "第4考场: 一(1)班 45-58, 共14人", "第5考场: 一(1)班 59-72, 共14人",
          "第6考场: 一(1)班 73-86, 共14人", "第7考场: 一(1)班 87-100, 共14人"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RoomLines(PlanOf(Grade(1, c.headCounts), Options(c.perRoom))), c.rooms) << c.why;
    }
}

TEST(AutoAllocation, GradeWithOneClassGetsOneClassRooms) {
    const AutoAllocationPlan plan = PlanOf(Grade(2, {50}), Options(30));
    EXPECT_EQ(RoomLines(plan), (std::vector<std::string>{
                                   "第1考场: 二(1)班 1-13, 共13人",
                                   "第2考场: 二(1)班 14-26, 共13人",
                                   "第3考场: 二(1)班 27-38, 共12人",
                                   "第4考场: 二(1)班 39-50, 共12人",
                               }));
}

TEST(AutoAllocation, OddNumberOfClasses) {
    const AutoAllocationPlan plan = PlanOf(Grade(1, {45, 44, 43, 42, 41}), Options(30));
    // Fifteen parts of three per class: left 一(1)班 and 一(2)班 (six parts), right the other
    // three (nine), so rooms 7 to 9 hold 一(5)班 alone.
    ASSERT_EQ(plan.rooms.size(), 9u);
    for (int k = 0; k < 6; ++k) {
        ASSERT_EQ(plan.rooms[k].sides.size(), 2u) << k;
        EXPECT_EQ(plan.rooms[k].sides[0].label, k < 3 ? "一(1)班" : "一(2)班");
        EXPECT_EQ(plan.rooms[k].sides[1].label, k < 3 ? "一(3)班" : "一(4)班");
    }
    for (int k = 6; k < 9; ++k) {
        ASSERT_EQ(plan.rooms[k].sides.size(), 1u) << k;
        EXPECT_EQ(plan.rooms[k].sides[0].label, "一(5)班");
    }
}

TEST(AutoAllocation, MixedGrades) {
    // In 班级组成 order, grades interleaved.
    const std::vector<ClassToPlace> classes = {Pending(1, 1, 30), Pending(2, 1, 30),
                                               Pending(1, 2, 30), Pending(3, 1, 10)};
    EXPECT_EQ(RoomLines(PlanOf(classes, Options(30))),
              (std::vector<std::string>{
                  "第1考场: 一(1)班 1-15, 一(2)班 1-15, 共30人",
                  "第2考场: 一(1)班 16-30, 一(2)班 16-30, 共30人",
                  "第3考场: 二(1)班 1-15, 共15人",
                  "第4考场: 二(1)班 16-30, 共15人",
                  "第5考场: 三(1)班 1-10, 共10人",
              }));
    // Without 同年级同考场 the whole selection is cut once: left 一(1)班 and 二(1)班.
    EXPECT_EQ(RoomLines(PlanOf(classes, Options(30, Arrangement::TwoClassesSideBySide, false))),
              (std::vector<std::string>{
                  "第1考场: 一(1)班 1-15, 一(2)班 1-15, 共30人",
                  "第2考场: 一(1)班 16-30, 一(2)班 16-30, 共30人",
                  "第3考场: 二(1)班 1-15, 三(1)班 1-10, 共25人",
                  "第4考场: 二(1)班 16-30, 共15人",
              }));
}

TEST(AutoAllocation, SelectedGradesOnly) {
    const std::vector<ClassToPlace> classes = {Pending(1, 1, 20), Pending(2, 1, 20),
                                               Pending(2, 2, 20), Pending(3, 1, 20)};
    AutoAllocationOptions options = Options(40);
    options.grades = {3, 2, 7};
    EXPECT_EQ(RoomLines(PlanOf(classes, options)),
              (std::vector<std::string>{
                  "第1考场: 二(1)班 1-20, 二(2)班 1-20, 共40人",
                  "第2考场: 三(1)班 1-20, 共20人",
              }));
}

TEST(AutoAllocation, OneClassRoomsTakeTheWholeRoom) {
    const AutoAllocationPlan plan =
        PlanOf({Pending(1, 1, 65), Pending(1, 2, 30)}, Options(30, Arrangement::OneClass));
    EXPECT_EQ(RoomLines(plan), (std::vector<std::string>{
                                   "第1考场: 一(1)班 1-22, 共22人",
                                   "第2考场: 一(1)班 23-44, 共22人",
                                   "第3考场: 一(1)班 45-65, 共21人",
                                   "第4考场: 一(2)班 1-30, 共30人",
                               }));
    EXPECT_EQ(plan.seatsEmpty, 4 * 30 - 95);
}

TEST(AutoAllocation, PartlyPlacedClassesPlaceOnlyTheirUncoveredStudents) {
    const std::vector<ClassToPlace> classes = {
        PartlyPlaced(1, 1, 50, {{5, 9}, {20, 50}}),
        PartlyPlaced(1, 2, 40, {}),  // complete: left out
        PartlyPlaced(1, 3, 40, {{1, 40}}),
    };
    EXPECT_EQ(RoomLines(PlanOf(classes, Options(30))),
              (std::vector<std::string>{
                  "第1考场: 一(1)班 5-9, 一(3)班 1-14, 共19人",
                  "第2考场: 一(1)班 20-30, 一(3)班 15-27, 共24人",
                  "第3考场: 一(1)班 31-40, 一(3)班 28-40, 共23人",
                  "第4考场: 一(1)班 41-50, 共10人",
              }));
}

TEST(AutoAllocation, OccupiedRoomsAreSkippedAndTheRoomCountRaised) {
    const std::vector<ClassToPlace> classes = Grade(1, {30, 30, 30, 30});
    const AutoAllocationPlan plan = PlanOf(classes, Options(30), {1, 3, 4}, 4);
    std::vector<int> rooms;
    for (const PlannedRoom& room : plan.rooms) rooms.push_back(room.room);
    EXPECT_EQ(rooms, (std::vector<int>{2, 5, 6, 7}));
    EXPECT_EQ(plan.roomCount, 7);

    // A larger room count is kept, and its free rooms are used first.
    const AutoAllocationPlan inLargerCount = PlanOf(classes, Options(30), {2}, 12);
    EXPECT_EQ(inLargerCount.rooms.back().room, 5);
    EXPECT_EQ(inLargerCount.roomCount, 12);
}

TEST(AutoAllocation, RoomsBeyondWhatTheListShows) {
    std::vector<int> occupied;
    for (int r = 1; r < exam::kMostRooms; ++r) occupied.push_back(r);
    // Fifteen students fill one side of the last room; sixteen need two rooms.
    const AutoAllocationPlan last = PlanOf({Pending(1, 1, 15)}, Options(30), occupied, 9000);
    EXPECT_EQ(last.roomCount, exam::kMostRooms);
    EXPECT_EQ(PlanAutoAllocation({Pending(1, 1, 16)}, occupied, 9000, Options(30)),
              Expected<AutoAllocationPlan>::Refused("所需考场超过9999个,请增大每考场人数!"));
}

TEST(AutoAllocation, SamePlanWhateverTheOrderOfOccupiedRooms) {
    const std::vector<ClassToPlace> classes = Grade(1, {45, 42, 40, 47, 39});
    const auto first = PlanAutoAllocation(classes, {7, 3, 2, 5, 2}, 3, Options(30));
    EXPECT_EQ(PlanAutoAllocation(classes, {2, 3, 5, 7}, 3, Options(30)), first);
    EXPECT_EQ(PlanAutoAllocation(classes, {7, 3, 2, 5, 2}, 3, Options(30)), first);
    EXPECT_EQ(first->rooms.front().room, 1);
    EXPECT_EQ(first->rooms[1].room, 4);
}

TEST(AutoAllocation, Refusals) {
    AutoAllocationOptions noGrade = Options(30);
    noGrade.grades = {4};
    const struct {
        const char* why;
        std::vector<ClassToPlace> classes;
        AutoAllocationOptions options;
        const char* message;
    } cases[] = {
        {"two classes in a room of 1", Grade(1, {30}), Options(1), "每考场人数不能小于2!"},
        {"two classes in a room of 0", Grade(1, {30}), Options(0), "每考场人数不能小于2!"},
        {"one class in a room of 0", Grade(1, {30}), Options(0, Arrangement::OneClass),
         "每考场人数不能小于1!"},
        {"one class in a negative room", Grade(1, {30}), Options(-5, Arrangement::OneClass),
         "每考场人数不能小于1!"},
        {"no classes", {}, Options(30), "没有待编排的班级!"},
        {"every class complete",
         {PartlyPlaced(1, 1, 30, {}), PartlyPlaced(1, 2, 30, {})},
         Options(30),
         "没有待编排的班级!"},
        {"a grade of none of the classes", Grade(1, {30}), noGrade, "所选年级中没有班级!"},
        {"no classes at all for a grade list", {}, noGrade, "所选年级中没有班级!"},
    };
    for (const auto& c : cases) {
        const auto result = PlanAutoAllocation(c.classes, {}, 0, c.options);
        ASSERT_FALSE(result.ok()) << c.why;
        EXPECT_EQ(result.message(), c.message) << c.why;
    }
    // A selected grade whose classes are all placed has nothing pending.
    AutoAllocationOptions placedGrade = Options(30);
    placedGrade.grades = {2};
    EXPECT_EQ(
        PlanAutoAllocation({Pending(1, 1, 30), PartlyPlaced(2, 1, 30, {})}, {}, 0, placedGrade)
            .message(),
        "没有待编排的班级!");
    // One class a room works with rooms of one.
    EXPECT_EQ(PlanOf(Grade(1, {3}), Options(1, Arrangement::OneClass)).rooms.size(), 3u);
}

// 尽量坐满 cuts every class into full sides and a rest: four classes of 50 at 30 a room fill
// six rooms to 30 and share the rests two by two, where even parts leave every room 24 to 26.
TEST(AutoAllocation, FilledSidesFillTheRoomsAndPairTheRests) {
    AutoAllocationOptions fill = Options(30);
    fill.partSizes = PartSizes::FillSides;
    const std::vector<ClassToPlace> grade = Grade(1, {50, 50, 50, 50});
    EXPECT_EQ(RoomLines(PlanOf(grade, fill)), (std::vector<std::string>{
                                                  "第1考场: 一(1)班 1-15, 一(3)班 1-15, 共30人",
                                                  "第2考场: 一(1)班 16-30, 一(3)班 16-30, 共30人",
                                                  "第3考场: 一(1)班 31-45, 一(3)班 31-45, 共30人",
                                                  "第4考场: 一(1)班 46-50, 一(3)班 46-50, 共10人",
                                                  "第5考场: 一(2)班 1-15, 一(4)班 1-15, 共30人",
                                                  "第6考场: 一(2)班 16-30, 一(4)班 16-30, 共30人",
                                                  "第7考场: 一(2)班 31-45, 一(4)班 31-45, 共30人",
                                                  "第8考场: 一(2)班 46-50, 一(4)班 46-50, 共10人",
                                              }));
    const AutoAllocationPlan even = PlanOf(grade, Options(30));
    ASSERT_EQ(even.rooms.size(), 8u);
    EXPECT_EQ(RoomLines(even).front(), "第1考场: 一(1)班 1-13, 一(3)班 1-13, 共26人");
    // A class that fits one side is one part either way; 单班 fills whole rooms.
    fill.arrangement = Arrangement::OneClass;
    EXPECT_EQ(RoomLines(PlanOf(Grade(2, {70, 12}), fill)),
              (std::vector<std::string>{
                  "第1考场: 二(1)班 1-30, 共30人", "第2考场: 二(1)班 31-60, 共30人",
                  "第3考场: 二(1)班 61-70, 共10人", "第4考场: 二(2)班 1-12, 共12人"}));
}

TEST(AutoAllocation, DescribePlanEndsWithTheSummary) {
    const AutoAllocationPlan plan = PlanOf(Grade(1, {20, 18}), Options(41), {1}, 1);
    EXPECT_EQ(DescribePlan(plan), (std::vector<std::string>{
                                      "第2考场: 一(1)班 1-20, 一(2)班 1-18, 共38人",
                                      "共使用考场1个,安排学生38人,空余座位3个,考场数为2",
                                  }));
}

// Rosters of every shape: grades, class sizes, earlier ranges, room sizes, both arrangements,
// grade lists and rooms already used.
TEST(AutoAllocation, GeneratedRostersGiveSoundPlans) {
    std::mt19937 random(20240613);
    const auto uniform = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    int planned = 0;
    for (int round = 0; round < 400; ++round) {
        std::vector<ClassToPlace> classes;
        const int classCount = uniform(0, 14);
        for (int i = 0; i < classCount; ++i) {
            const int headCount = uniform(1, 75);
            ClassToPlace c = Pending(uniform(1, 4), i + 1, headCount);
            // Earlier ranges cover random stretches; the rest stays uncovered.
            c.uncovered.clear();
            std::vector<bool> covered(headCount + 1, false);
            for (int r = uniform(0, 3); r > 0; --r) {
                const int a = uniform(1, headCount);
                const int b = uniform(a, headCount);
                for (int p = a; p <= b; ++p) covered[p] = true;
            }
            for (int p = 1; p <= headCount; ++p) {
                if (covered[p]) continue;
                if (!c.uncovered.empty() && c.uncovered.back().last == p - 1) {
                    ++c.uncovered.back().last;
                } else {
                    c.uncovered.push_back({p, p});
                }
            }
            classes.push_back(std::move(c));
        }
        AutoAllocationOptions options =
            Options(uniform(2, 61),
                    uniform(0, 3) == 0 ? Arrangement::OneClass : Arrangement::TwoClassesSideBySide,
                    uniform(0, 3) != 0);
        if (uniform(0, 1) == 0) options.partSizes = PartSizes::FillSides;
        for (std::int64_t g = 1; g <= 4; ++g) {
            if (uniform(0, 4) == 0) options.grades.push_back(g);
        }
        std::vector<int> occupied;
        for (int r = uniform(0, 12); r > 0; --r) occupied.push_back(uniform(1, 20));
        const int currentRoomCount = uniform(0, 25);

        const auto result = PlanAutoAllocation(classes, occupied, currentRoomCount, options);
        const bool anySelected = std::any_of(classes.begin(), classes.end(), [&](const auto& c) {
            return Selected(options, c.grade);
        });
        const bool anyPending = std::any_of(classes.begin(), classes.end(), [&](const auto& c) {
            return Selected(options, c.grade) && !c.uncovered.empty();
        });
        if (!result) {
            EXPECT_EQ(result.message(), !options.grades.empty() && !anySelected
                                            ? "所选年级中没有班级!"
                                            : "没有待编排的班级!")
                << "round " << round;
            EXPECT_FALSE(anyPending) << "round " << round << ": " << result.message();
            continue;
        }
        ++planned;
        ExpectSoundPlan(classes, occupied, currentRoomCount, options, *result);
        if (HasFailure()) {
            ADD_FAILURE() << "round " << round;
            break;
        }
    }
    EXPECT_GT(planned, 300);
}

}  // namespace
}  // namespace quarnel

namespace quarnel {
namespace {

// 一(1)班 of 40 placed 1-20 in 第1考场 and 21-40 in 第2考场, two late students 41-42; 一(2)班 of
// 20 in 第2考场 beside it, one late student 21. 第2考场 holds the last ranges of both.
struct LateCase {
    const char* what;
    int perRoom;
    RoomOccupancy occupancy;
    std::vector<std::string> described;
};

void PrintTo(const LateCase& c, std::ostream* out) { *out << c.what; }

class LateStudents : public testing::TestWithParam<LateCase> {};

TEST_P(LateStudents, GoIntoAFreeDeskOfTheirClassBeforeANewRoom) {
    const LateCase& c = GetParam();
    ClassToPlace first = PartlyPlaced(1, 1, 42, {{41, 42}});
    first.seatedRooms = {2, 1};
    ClassToPlace second = PartlyPlaced(1, 2, 21, {{21, 21}});
    second.seatedRooms = {2};
    const auto planned =
        PlanAutoAllocation({first, second}, {1, 2}, 2, Options(c.perRoom), c.occupancy);
    ASSERT_TRUE(planned.ok()) << planned.message();
    EXPECT_EQ(DescribePlan(*planned), c.described);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LateStudents,
    testing::Values(
        LateCase{"the room of the last range has desks for all",
                 45,
                 {{1, 20}, {2, 40}},
                 {"第2考场(已有考场): 一(1)班 41-42, 一(2)班 21-21, 共3人",
                  "共使用考场1个,安排学生3人,空余座位2个,考场数为2"}},
        LateCase{"that room full, an earlier room of the class takes them",
                 40,
                 {{1, 20}, {2, 40}},
                 {"第1考场(已有考场): 一(1)班 41-42, 共2人", "第3考场: 一(2)班 21-21, 共1人",
                  "共使用考场2个,安排学生3人,空余座位57个,考场数为3"}},
        LateCase{"desks for some runs only: the others get a new room",
                 42,
                 {{1, 42}, {2, 41}},
                 {"第2考场(已有考场): 一(2)班 21-21, 共1人", "第3考场: 一(1)班 41-42, 共2人",
                  "共使用考场2个,安排学生3人,空余座位40个,考场数为3"}}));

}  // namespace
}  // namespace quarnel
