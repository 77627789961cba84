// SPDX-License-Identifier: GPL-3.0-or-later
// Automatic allocation on a real exam: the preview changes nothing, applying writes exactly what
// the same ranges assigned by hand write, what was placed before stays as it was, the undo gives
// back the exam byte for byte, and the workbooks of an automatically placed school carry every
// student once.
#include "exam/AutoAllocationApply.h"

#include <gtest/gtest.h>

#include <map>

#include "base/TextChecks.h"
#include "exam/AssignRange.h"
#include "exam/ClassLabel.h"
#include "exam/ClearRoom.h"
#include "exam/ExamTexts.h"
#include "exam/ExamWorkspace.h"
#include "exam/Progress.h"
#include "exam/RoomCount.h"
#include "sheets/LabelWorkbook.h"
#include "sheets/RosterExport.h"
#include "support/ExamSession.h"
#include "support/SheetRows.h"

namespace quarnel::test {
namespace {

using Lines = std::vector<std::string>;

// Every record as one text, in store order.
Lines Records(const ExamSession& s) {
    Lines records;
    for (const Student& r : ReadRoster(s.folder.path(), s.name)) {
        records.push_back(std::to_string(r.grade) + "|" + std::to_string(r.classNumber) + "|" +
                          r.name + "|" + r.examNumber + "|" + r.room);
    }
    return records;
}

AutoAllocationOptions PerRoom(int perRoom,
                              Arrangement arrangement = Arrangement::TwoClassesSideBySide) {
    AutoAllocationOptions options;
    options.perRoom = perRoom;
    options.arrangement = arrangement;
    return options;
}

// The worked example: 一(1)班 45, 一(2)班 42, 一(3)班 40, interleaved in the roster.
std::vector<Student> WorkedExample() {
    return Interleaved({MakeClass(1, 1, 45), MakeClass(1, 2, 42), MakeClass(1, 3, 40)});
}

// 一(1)班 of 10 with students 1-4 in 第2考场, 一(2)班 of 7 and 二(1)班 of 12 not placed; three
// rooms counted.
std::vector<Student> PartlyPlacedSchool() {
    std::vector<Student> first = MakeClass(1, 1, 10);
    for (int i = 0; i < 4; ++i) first[i].room = "第2考场";
    return Interleaved({first, MakeClass(1, 2, 7), MakeClass(2, 1, 12)});
}

TEST(AutoAllocationApply, PreviewShowsThePlanAndChangesNothing) {
    ExamSession s;
    s.Seed(WorkedExample(), 2);
    const auto filesBefore = SnapshotTree(s.folder.path());
    const Lines recordsBefore = Records(s);

    const auto preview = PreviewAutoAllocation(s.Reopen(), PerRoom(30));
    ASSERT_TRUE(preview.ok()) << preview.message();
    EXPECT_EQ(
        DescribePlan(*preview),
        (Lines{"第1考场: 一(1)班 1-15, 一(2)班 1-14, 共29人",
               "第2考场: 一(1)班 16-30, 一(2)班 15-28, 共29人",
               "第3考场: 一(1)班 31-45, 一(2)班 29-42, 共29人", "第4考场: 一(3)班 1-14, 共14人",
               "第5考场: 一(3)班 15-27, 共13人", "第6考场: 一(3)班 28-40, 共13人",
               "共使用考场6个,安排学生127人,空余座位53个,考场数为6"}));
    EXPECT_TRUE(SnapshotTree(s.folder.path()) == filesBefore);
    EXPECT_EQ(Records(s), recordsBefore);
    EXPECT_FALSE(HasAutoAllocationUndo(s.exam()));
}

// The same exam placed twice: once automatically, once by assigning the plan's ranges one by one
// (the room count raised first, as the operator would); both leave the same set.ini and roster.
TEST(AutoAllocationApply, WritesExactlyWhatTheSameRangesAssignedByHandWrite) {
    struct Case {
        const char* name;
        std::vector<Student> students;
        int rooms;
        AutoAllocationOptions options;
    };
    AutoAllocationOptions mixed = PerRoom(8);
    mixed.sameGradePerRoom = false;
    const std::vector<Case> cases = {
        {"worked example, no room count yet", WorkedExample(), 0, PerRoom(30)},
        {"partly placed, count raised", PartlyPlacedSchool(), 3, PerRoom(8)},
        {"partly placed, one class a room", PartlyPlacedSchool(), 3,
         PerRoom(5, Arrangement::OneClass)},
        {"grades mixed", PartlyPlacedSchool(), 12, mixed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExamSession automatic;
        automatic.Seed(c.students, c.rooms);
        const AutoAllocationApplied applied = ApplyAutoAllocation(automatic.exam(), c.options);
        ASSERT_TRUE(applied.outcome.ok) << applied.outcome.message;

        ExamSession manual;
        Exam& exam = manual.Seed(c.students, c.rooms);
        if (applied.plan.roomCount > c.rooms) {
            ASSERT_TRUE(SetRoomCount(exam, std::to_string(applied.plan.roomCount)).ok);
        }
        for (const quarnel::PlannedRoom& room : applied.plan.rooms) {
            for (const PlannedSide& side : room.sides) {
                const RangeRequest request{exam::RoomName(room.room), side.label, side.label,
                                           std::to_string(side.first), std::to_string(side.last)};
                ASSERT_TRUE(AssignRange(exam, request).outcome.ok);
            }
        }
        EXPECT_EQ(automatic.SetIniBytes(), manual.SetIniBytes());
        EXPECT_EQ(Records(automatic), Records(manual));
        EXPECT_EQ(automatic.Reopen().PendingClasses(), Lines{});
    }
}

TEST(AutoAllocationApply, LeavesPartlyPlacedClassesAndUsedRoomsAsTheyAre) {
    ExamSession s;
    s.Seed(PartlyPlacedSchool(), 3);
    const AutoAllocationApplied applied = ApplyAutoAllocation(s.exam(), PerRoom(8));
    ASSERT_TRUE(applied.outcome.ok) << applied.outcome.message;
    // Sides of 4: 一(1)班 5-7, 8-10 against 一(2)班 1-4, 5-7; 二(1)班 alone, skipping 第2考场.
    EXPECT_EQ(DescribePlan(applied.plan),
              (Lines{"第1考场: 一(1)班 5-7, 一(2)班 1-4, 共7人",
                     "第3考场: 一(1)班 8-10, 一(2)班 5-7, 共6人", "第4考场: 二(1)班 1-4, 共4人",
                     "第5考场: 二(1)班 5-8, 共4人", "第6考场: 二(1)班 9-12, 共4人",
                     "共使用考场5个,安排学生25人,空余座位15个,考场数为6"}));
    EXPECT_EQ(s.Setting("考场设置", "第2考场"), "一(1)班,");
    EXPECT_EQ(s.Setting("考场分配", "一(1)班"), "第2考场|1-4,第1考场|5-7,第3考场|8-10,");
    EXPECT_EQ(s.Setting("班级设置", "班级数"), "6");
    EXPECT_EQ(s.Setting("已编排班级", "所有已编排班级"), "一(1)班,一(2)班,二(1)班,");
    EXPECT_EQ(s.Rooms(1, 1),
              RoomsOf(10, {{1, 4, "第2考场"}, {5, 7, "第1考场"}, {8, 10, "第3考场"}}));
    EXPECT_EQ(s.Rooms(2, 1),
              RoomsOf(12, {{1, 4, "第4考场"}, {5, 8, "第5考场"}, {9, 12, "第6考场"}}));

    // 清除 of an automatically filled room undoes that room alone.
    ASSERT_TRUE(ClearRoom(s.Reopen(), "第3考场").ok);
    EXPECT_EQ(s.Reopen().PendingClasses(), (Lines{"一(1)班", "一(2)班"}));
    EXPECT_EQ(s.Rooms(1, 1), RoomsOf(10, {{1, 4, "第2考场"}, {5, 7, "第1考场"}}));
    EXPECT_EQ(s.Rooms(1, 2), RoomsOf(7, {{1, 4, "第1考场"}}));
}

TEST(AutoAllocationApply, UndoGivesBackTheSettingsByteForByteAndEveryStudentsRoom) {
    ExamSession s;
    s.Seed(PartlyPlacedSchool(), 3);
    s.StoreSetting("监考设置", "第1考场老师", "张老师,");
    const std::string settingsBefore = s.SetIniBytes();
    const Lines recordsBefore = Records(s);

    ASSERT_TRUE(ApplyAutoAllocation(s.Reopen(), PerRoom(30)).outcome.ok);
    ASSERT_NE(s.SetIniBytes(), settingsBefore);
    ASSERT_NE(Records(s), recordsBefore);
    EXPECT_TRUE(HasAutoAllocationUndo(s.exam()));

    const Outcome undone = UndoAutoAllocation(s.Reopen());
    EXPECT_TRUE(undone.ok) << undone.message;
    EXPECT_EQ(s.SetIniBytes(), settingsBefore);
    EXPECT_EQ(Records(s), recordsBefore);
    EXPECT_FALSE(HasAutoAllocationUndo(s.exam()));
    EXPECT_FALSE(std::filesystem::exists(s.exam().Folder() / kAutoAllocationUndoFile));
    // Opening the exam again finds it in line: nothing is rewritten.
    s.Reopen();
    EXPECT_EQ(s.SetIniBytes(), settingsBefore);

    const auto filesBefore = SnapshotTree(s.folder.path());
    EXPECT_EQ(UndoAutoAllocation(s.exam()).message, kNothingToUndo);
    EXPECT_TRUE(SnapshotTree(s.folder.path()) == filesBefore);
}

TEST(AutoAllocationApply, RefusalsSayWhyAndChangeNothing) {
    struct Case {
        const char* name;
        std::vector<Student> students;
        AutoAllocationOptions options;
        std::string message;
    };
    std::vector<Student> allPlaced = MakeClass(1, 1, 3);
    for (Student& st : allPlaced) st.room = "第1考场";
    AutoAllocationOptions thirdGrade = PerRoom(30);
    thirdGrade.grades = {3};
    const std::vector<Case> cases = {
        {"no roster", {}, PerRoom(30), exam::kNoRoster},
        {"nothing pending", allPlaced, PerRoom(30), "没有待编排的班级!"},
        {"two a room below 2", PartlyPlacedSchool(), PerRoom(1), "每考场人数不能小于2!"},
        {"one a room below 1", PartlyPlacedSchool(), PerRoom(0, Arrangement::OneClass),
         "每考场人数不能小于1!"},
        {"grades naming none", PartlyPlacedSchool(), thirdGrade, "所选年级中没有班级!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExamSession s;
        s.Seed(c.students, 1);
        const auto filesBefore = SnapshotTree(s.folder.path());
        const auto preview = PreviewAutoAllocation(s.exam(), c.options);
        ASSERT_FALSE(preview.ok());
        EXPECT_EQ(preview.message(), c.message);
        const AutoAllocationApplied applied = ApplyAutoAllocation(s.exam(), c.options);
        EXPECT_FALSE(applied.outcome.ok);
        EXPECT_EQ(applied.outcome.message, c.message);
        EXPECT_TRUE(SnapshotTree(s.folder.path()) == filesBefore);
    }
}

// A school of three grades placed automatically, its workbooks read by xlrd: every student on
// exactly one seat label, in the sheet of their room, counted on that room's door label, and
// exported with that room.
TEST(AutoAllocationApply, WorkbooksOfAnAutomaticallyPlacedSchoolCarryEveryStudentOnce) {
    std::vector<std::vector<Student>> classes;
    const int sizes[3][3] = {{31, 28, 35}, {40, 17, 0}, {23, 26, 29}};
    for (int grade = 1; grade <= 3; ++grade) {
        for (int n = 1; n <= 3; ++n) {
            if (sizes[grade - 1][n - 1] > 0) {
                classes.push_back(MakeClass(grade, n, sizes[grade - 1][n - 1]));
            }
        }
    }
    ExamSession s;
    s.Seed(Interleaved(classes), 0);
    ASSERT_TRUE(ApplyAutoAllocation(s.exam(), PerRoom(30)).outcome.ok);
    const std::vector<Student> roster = ReadRoster(s.folder.path(), s.name);

    Progress unwatched;
    const std::filesystem::path labels = s.folder / "标签.xls";
    ASSERT_TRUE(WriteLabelWorkbook(s.Reopen(), labels, labels.string(), unwatched).ok);
    std::map<std::string, std::string> seatSheetOf;                // exam number -> sheet
    std::map<std::string, int> seatLabels;                         // exam number -> labels
    std::map<std::pair<std::string, std::string>, int> doorCount;  // room, class -> count
    for (const SheetTexts& sheet : ReadTextsWithXlrd(labels)) {
        const bool door = sheet.name.size() > 6 && sheet.name.ends_with("标签");
        for (const auto& [cell, text] : sheet.cells) {
            const bool examNumber = text.size() == 6 && IsAsciiDigits(text);
            if (!door && (cell[0] == 'C' || cell[0] == 'G') && examNumber) {
                ++seatLabels[text];
                seatSheetOf[text] = sheet.name;
            }
        }
        if (!door) continue;
        const std::string room = sheet.name.substr(0, sheet.name.size() - 6);
        for (int row = 4; !sheet.At("A" + std::to_string(row)).empty(); ++row) {
            doorCount[{room, sheet.At("A" + std::to_string(row))}] =
                std::stoi(sheet.At("B" + std::to_string(row)));
        }
    }
    std::map<std::pair<std::string, std::string>, int> inRoom;
    for (const Student& st : roster) {
        SCOPED_TRACE(st.examNumber);
        ASSERT_FALSE(st.room.empty());
        EXPECT_EQ(seatLabels[st.examNumber], 1);
        EXPECT_EQ(seatSheetOf[st.examNumber], st.room);
        ++inRoom[{st.room, ClassLabel(st.grade, std::to_string(st.classNumber))}];
    }
    EXPECT_EQ(seatLabels.size(), roster.size());
    EXPECT_EQ(doorCount, inRoom);

    const std::filesystem::path exported = s.folder / "导出.xls";
    ASSERT_TRUE(WriteRosterExport(s.Reopen(), exported, exported.string(), unwatched).ok);
    std::map<std::string, std::string> exportedRoom;
    for (const SheetTexts& sheet : ReadTextsWithXlrd(exported)) {
        for (int row = 3; !sheet.At("D" + std::to_string(row)).empty(); ++row) {
            exportedRoom[sheet.At("D" + std::to_string(row))] = sheet.At("E" + std::to_string(row));
        }
    }
    EXPECT_EQ(exportedRoom.size(), roster.size());
    for (const Student& st : roster) EXPECT_EQ(exportedRoom[st.examNumber], st.room);
}

}  // namespace
}  // namespace quarnel::test
