// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of rooms and of both workbooks on the exam without a window: the room count and its
// floor, what a class selection shows, clearing a room, and what the label workbook and the
// roster export hold, read back by xlrd.
#include <gtest/gtest.h>

#include "exam/AssignRange.h"
#include "exam/ClassLists.h"
#include "exam/ClearRoom.h"
#include "exam/ExamTexts.h"
#include "exam/Progress.h"
#include "exam/RoomCount.h"
#include "sheets/LabelWorkbook.h"
#include "sheets/RosterExport.h"
#include "support/ExamSession.h"
#include "support/SheetRows.h"

namespace quarnel::test {
namespace {

// Runs the exam's rules directly on a seeded session, then checks the results through the stored
// settings, the roster and the saved .xls files. Each test builds its own ExamSession with two
// classes and three rooms and places students through AssignRange; most start from Placed, which
// seats all ten students. The workbook tests store their extra settings after the placement,
// reopen the exam, write the file and only then read it back. Range passes its one label for two
// fields of the request.
RangeRequest Range(const char* room, const char* label, const char* start, const char* end) {
    return {room, label, label, start, end};
}

// 一(1)班 of 6 and 一(2)班 of 4: 一(1)班 1-4 in 第1考场 with 一(2)班, 一(1)班 5-6 in 第2考场.
Exam& Placed(ExamSession& s) {
    Exam& exam = s.Seed(Interleaved({MakeClass(1, 1, 6), MakeClass(1, 2, 4)}), 3);
    // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and so compile
    // only in functions that return void.
    EXPECT_TRUE(AssignRange(exam, Range("第1考场", "一(1)班", "1", "4")).outcome.ok);
    EXPECT_TRUE(AssignRange(exam, Range("第1考场", "一(2)班", "1", "4")).outcome.ok);
    EXPECT_TRUE(AssignRange(exam, Range("第2考场", "一(1)班", "5", "6")).outcome.ok);
    return exam;
}

TEST(RoomRules, TheRoomCountCannotHideARoomWithStudents) {
    ExamSession s;
    Exam& exam = Placed(s);
    // The floor is the highest room that holds students, here 2. A refused count must also leave
    // the stored 3 as it was, which the setting below shows.
    const Outcome lowered = SetRoomCount(exam, "1");
    EXPECT_FALSE(lowered.ok);
    EXPECT_EQ(lowered.message, "第2考场已安排学生,考场数不能少于2!请先清除第2考场.");
    EXPECT_EQ(s.Setting("班级设置", "班级数"), "3");
    // 第3考场 is empty, so going from 3 to 2 hides nobody and is accepted.
    EXPECT_TRUE(SetRoomCount(exam, "2").ok);
    EXPECT_EQ(exam.RoomCount(), 2);
    EXPECT_EQ(Exam::RoomNames(exam.RoomCount()), (std::vector<std::string>{"第1考场", "第2考场"}));
}

TEST(RoomRules, ClassSelectionsShowCountsRangesAndTheNextProposal) {
    ExamSession s;
    Exam& exam = s.Seed(Interleaved({MakeClass(1, 1, 6), MakeClass(1, 2, 4)}), 3);
    // Placing 3-4 of six students leaves two gaps, 1-2 and 5-6. The proposal below must be the
    // first gap, not the numbers that follow the last range.
    ASSERT_TRUE(AssignRange(exam, Range("第1考场", "一(1)班", "3", "4")).outcome.ok);
    const ClassView pending = ShowPendingClass(exam, "一(1)班");
    EXPECT_EQ(pending.headCount, "6");
    EXPECT_EQ(pending.placed, "2");
    EXPECT_EQ(pending.rangeShown, "3-4");
    EXPECT_EQ(pending.proposedStart, "1");
    EXPECT_EQ(pending.proposedEnd, "2");
    const ClassView placed = ShowPlacedClass(exam, "一(1)班", "第1考场");
    EXPECT_EQ(placed.rangeShown, "3-4");
    EXPECT_EQ(placed.proposedStart, "");
    EXPECT_EQ(RoomClasses(exam, "第1考场"), std::vector<std::string>{"一(1)班"});
    // Both labels count 0 and neither fails: the first is well formed but has no students, the
    // second has no grade and class number in it.
    EXPECT_EQ(HeadCount(exam, "一(9)班"), 0);
    EXPECT_EQ(HeadCount(exam, "x班"), 0);
}

TEST(RoomRules, ClearingARoomPutsItsClassesBackAndItsStudentsInNoRoom) {
    ExamSession s;
    Exam& exam = Placed(s);
    ASSERT_EQ(exam.PendingClasses(), std::vector<std::string>{});
    EXPECT_TRUE(ClearRoom(exam, "第1考场").ok);
    EXPECT_EQ(s.Setting("考场设置", "第1考场"), "");
    // An entry reads room|first-last and ends in a comma. Clearing removes only the entry of 第1考场,
    // so the class keeps its 5-6 in 第2考场.
    EXPECT_EQ(s.Setting("考场分配", "一(1)班"), "第2考场|5-6,");
    EXPECT_EQ(s.Setting("考场分配", "一(2)班"), "");
    // 一(1)班 is pending again although two of its students still have a room: one unplaced student
    // is enough.
    EXPECT_EQ(exam.PendingClasses(), (std::vector<std::string>{"一(1)班", "一(2)班"}));
    EXPECT_EQ(s.Rooms(1, 1), (std::vector<std::string>{"", "", "", "", "第2考场", "第2考场"}));
    EXPECT_EQ(s.Rooms(1, 2), (std::vector<std::string>{"", "", "", ""}));
    // Nothing selected, nothing cleared.
    const Outcome none = ClearRoom(exam, "");
    EXPECT_FALSE(none.ok);
    EXPECT_EQ(none.message, exam::kNoRoomSelected);
}

TEST(Workbooks, TheLabelWorkbookHoldsTwoSheetsPerRoomWithTheRoomsStudents) {
    ExamSession s;
    Placed(s);
    s.StoreSetting("监考设置", "第1考场老师", "张老师,");
    s.StoreSetting("监考设置", "第2考场老师", "李老师,");
    s.StoreSetting("监考设置", "第3考场老师", "王老师,");
    const LabelWorkbookReadiness ready =
        CheckLabelWorkbook(s.Reopen(), [](const std::string&) { return true; });
    ASSERT_EQ(ready.verdict, LabelWorkbookReadiness::Verdict::Ready) << ready.message;
    Progress unwatched;
    const std::filesystem::path target = s.folder / "标签.xls";
    const Outcome written = WriteLabelWorkbook(s.exam(), target, "标签.xls", unwatched);
    ASSERT_TRUE(written.ok) << written.message;
    EXPECT_EQ(written.message, exam::kExported);
    const std::vector<SheetTexts> sheets = ReadTextsWithXlrd(target);
    // Two sheets for each of three rooms. The room sheets come first and the label sheets after
    // them, so room r is at index r-1 and its labels are at r+2.
    ASSERT_EQ(sheets.size(), 6u);
    std::vector<std::string> names;
    for (const SheetTexts& sheet : sheets) names.push_back(sheet.name);
    EXPECT_EQ(names, (std::vector<std::string>{"第1考场", "第2考场", "第3考场", "第1考场标签",
                                               "第2考场标签", "Sheet6"}));
    // Every student of the room has a label, and no one of another room.
    const auto holds = [](const SheetTexts& sheet, const std::string& text) {
        for (const auto& [cell, value] : sheet.cells) {
            // Matches part of a cell, so a name counts even with other text around it. The names
            // must therefore not be contained in one another across rooms.
            if (value.find(text) != std::string::npos) return true;
        }
        return false;
    };
    const std::vector<Student> roster = ReadRoster(s.folder.path(), s.name);
    // An empty roster would let the loop below pass without checking anything.
    ASSERT_EQ(roster.size(), 10u);
    for (const Student& student : roster) {
        // Comparing the two booleans checks both directions: the eight students of 第1考场 must be on
        // its sheet, and the other two must not.
        EXPECT_EQ(holds(sheets[0], student.name), student.room == "第1考场") << student.name;
        EXPECT_EQ(holds(sheets[1], student.name), student.room == "第2考场") << student.name;
    }
    EXPECT_TRUE(holds(sheets[3], "张老师"));
    EXPECT_TRUE(holds(sheets[4], "李老师"));
}

TEST(Workbooks, TheRosterExportListsEveryClassWithItsStudentsRooms) {
    ExamSession s;
    Placed(s);
    // Only 第2考场 gets a location, so the location column must be filled for students 5-6 and stay
    // empty for 1-4.
    s.StoreSetting("考场地点", "第2考场", "一(2)班");
    Progress unwatched;
    const std::filesystem::path target = s.folder / "名册导出.xls";
    const Outcome written = WriteRosterExport(s.Reopen(), target, "名册导出.xls", unwatched);
    ASSERT_TRUE(written.ok) << written.message;
    const std::vector<SheetTexts> sheets = ReadTextsWithXlrd(target);
    ASSERT_GE(sheets.size(), 2u);
    EXPECT_EQ(sheets[0].name, "一(1)班");
    EXPECT_EQ(sheets[1].name, "一(2)班");
    EXPECT_EQ(sheets[0].Row(2),
              (std::vector<std::string>{"序号", "班级", "姓名", "考号", "考场", "考场地点"}));
    std::vector<std::string> rooms;
    std::vector<std::string> locations;
    // Row 2 has the headings, so the six students of 一(1)班 take rows 3 to 8.
    for (int row = 3; row <= 8; ++row) {
        rooms.push_back(sheets[0].At("E" + std::to_string(row)));
        locations.push_back(sheets[0].At("F" + std::to_string(row)));
    }
    EXPECT_EQ(rooms, (std::vector<std::string>{"第1考场", "第1考场", "第1考场", "第1考场",
                                               "第2考场", "第2考场"}));
    EXPECT_EQ(locations, (std::vector<std::string>{"", "", "", "", "一(2)班", "一(2)班"}));
    // 一(2)班 has four students in rows 3 to 6: E6 is the last one's room, and the empty A7 shows
    // that the list stops there.
    EXPECT_EQ(sheets[1].At("E6"), "第1考场");
    EXPECT_EQ(sheets[1].At("A7"), "");
}

}  // namespace
}  // namespace quarnel::test
