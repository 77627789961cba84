// SPDX-License-Identifier: GPL-3.0-or-later
// Placing a range of a class's students into a room, on the exam without a window: the checks in
// their order, the settings written, the class's state and the students' rooms.
#include <gtest/gtest.h>

#include <functional>

#include "exam/AssignRange.h"
#include "exam/ExamTexts.h"
#include "support/ExamSession.h"

namespace quarnel::test {
namespace {

// The class is also the one whose head count was shown last.
RangeRequest Range(const char* room, const char* label, const char* start, const char* end) {
    return {room, label, label, start, end};
}

// 一(1)班 of 20 and 一(2)班 of 45 in three rooms.
Exam& TwoClasses(ExamSession& s, int rooms = 3) {
    return s.Seed(Interleaved({MakeClass(1, 1, 20), MakeClass(1, 2, 45)}), rooms);
}

// Each row starts from an exam and a request that would be accepted (room 1, 一(2)班 of 45, 1-45),
// breaks some of it, and expects the message of the first failing check and no change.
TEST(AssignRange, ChecksComeInTheirOrderAndChangeNothing) {
    struct Case {
        const char* name;
        int students;  // of 一(2)班; 0: a roster without students
        int rooms;
        const char* exam;
        RangeRequest request;
        const char* message;
    };
    const Case cases[] = {
        {"empty exam name first", 0, 0, "", Range("", "", "", ""), exam::kNoExamName},
        {"no roster", 0, 0, "期中", Range("第1考场", "一(2)班", "1", "45"), exam::kNoRoster},
        {"no rooms", 45, 0, "期中", Range("第1考场", "一(2)班", "1", "45"), "请先设置考场数!"},
        {"no start", 45, 3, "期中", Range("第1考场", "一(2)班", "", "45"), "请填入起止人数!"},
        {"no end", 45, 3, "期中", Range("第1考场", "一(2)班", "1", ""), "请填入起止人数!"},
        {"start above the count", 45, 3, "期中", Range("第1考场", "一(2)班", "46", "46"),
         "起始人数不能大于45"},
        {"no class yet: no count, before the class check",
         45,
         3,
         "期中",
         {"第1考场", "", "", "1", "5"},
         "起始人数不能大于"},
        {"start below 1, before the end check", 45, 3, "期中",
         Range("第1考场", "一(2)班", "0", "46"), "起始人数不能小于1!"},
        {"end above the count", 45, 3, "期中", Range("第1考场", "一(2)班", "1", "46"),
         "终止人数不能大于45"},
        {"start above the end", 45, 3, "期中", Range("第1考场", "一(2)班", "30", "29"),
         "起始数不能大于终止数!"},
        {"no class, before the room check",
         45,
         3,
         "期中",
         {"", "", "一(2)班", "1", "45"},
         "未选择班级!"},
        {"no room", 45, 3, "期中", Range("", "一(2)班", "1", "45"), "未选择考场!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExamSession s;
        s.Seed(MakeClass(1, 2, c.students), c.rooms);
        const std::string before = s.SetIniBytes();
        s.name = c.exam;
        const RangePlaced placed = AssignRange(s.Reopen(), c.request);
        EXPECT_FALSE(placed.outcome.ok);
        EXPECT_EQ(placed.outcome.message, c.message);
        s.name = kCoreExam;
        EXPECT_EQ(s.SetIniBytes(), before);
        EXPECT_EQ(s.Rooms(1, 2), RoomsOf(c.students, {}));
    }
}

TEST(AssignRange, WorkedExample) {
    ExamSession s;
    Exam& exam = TwoClasses(s);
    RangePlaced placed = AssignRange(exam, Range("第1考场", "一(2)班", "1", "30"));
    EXPECT_TRUE(placed.outcome.ok);
    EXPECT_FALSE(placed.classComplete);
    EXPECT_EQ(placed.rangeShown, "1-30");
    EXPECT_EQ(placed.placed, 30);
    EXPECT_EQ(s.Setting("考场设置", "第1考场"), "一(2)班,");
    EXPECT_EQ(s.Setting("考场分配", "一(2)班"), "第1考场|1-30,");
    EXPECT_EQ(s.Setting("已编排班级", "所有已编排班级"), "");
    EXPECT_EQ(s.Rooms(1, 2), RoomsOf(45, {{1, 30, "第1考场"}}));
    EXPECT_EQ(s.Rooms(1, 1), RoomsOf(20, {}));

    placed = AssignRange(exam, Range("第2考场", "一(2)班", "31", "45"));
    EXPECT_TRUE(placed.outcome.ok);
    EXPECT_TRUE(placed.classComplete);
    EXPECT_EQ(s.Setting("已编排班级", "所有已编排班级"), "一(2)班,");
    EXPECT_EQ(s.Setting("考场分配", "一(2)班"), "第1考场|1-30,第2考场|31-45,");
    EXPECT_EQ(s.Setting("考场设置", "第2考场"), "一(2)班,");
    EXPECT_EQ(s.Rooms(1, 2), RoomsOf(45, {{1, 30, "第1考场"}, {31, 45, "第2考场"}}));
    EXPECT_EQ(exam.PendingClasses(), std::vector<std::string>{"一(1)班"});
}

// A class is placed in a room once, and no student is claimed by two ranges: both are refused,
// saying which, and change nothing.
TEST(AssignRange, RangeAlreadySetIsRefused) {
    struct Case {
        const char* name;
        RangeRequest request;
        const char* message;
    };
    const Case cases[] = {
        {"the rest into the same room", Range("第1考场", "一(2)班", "31", "45"),
         "一(2)班已安排在第1考场,请选择其他考场!"},
        {"overlapping range in another room", Range("第2考场", "一(2)班", "21", "45"),
         "第21至30人已安排在第1考场,请重新设置起止!"},
        {"overlapping the first range's start", Range("第2考场", "一(2)班", "1", "10"),
         "第1至10人已安排在第1考场,请重新设置起止!"},
        {"one student of the first range", Range("第3考场", "一(2)班", "30", "30"),
         "第30人已安排在第1考场,请重新设置起止!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExamSession s;
        Exam& exam = TwoClasses(s);
        ASSERT_TRUE(AssignRange(exam, Range("第1考场", "一(2)班", "1", "30")).outcome.ok);
        const std::string before = s.SetIniBytes();
        const RangePlaced placed = AssignRange(exam, c.request);
        EXPECT_FALSE(placed.outcome.ok);
        EXPECT_EQ(placed.outcome.message, c.message);
        EXPECT_EQ(s.SetIniBytes(), before);
        EXPECT_EQ(s.Rooms(1, 2), RoomsOf(45, {{1, 30, "第1考场"}}));
    }
}

TEST(AssignRange, FirstRangeCompletesTheClassOnlyWhenItCoversTheHeadCount) {
    struct Case {
        const char* start;
        const char* end;
        bool complete;
        const char* entries;  // 考场分配/一(2)班
        std::int64_t placed;
        Span students;
    };
    const Case cases[] = {
        {"1", "45", true, "第1考场|1-45,", 45, {1, 45, "第1考场"}},
        {"11", "45", false, "第1考场|11-45,", 35, {11, 45, "第1考场"}},
        {"7", "7", false, "第1考场|7-7,", 1, {7, 7, "第1考场"}},
        {"05", "20", false, "第1考场|05-20,", 16, {5, 20, "第1考场"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.start) + "-" + c.end);
        ExamSession s;
        const RangePlaced placed =
            AssignRange(TwoClasses(s), Range("第1考场", "一(2)班", c.start, c.end));
        EXPECT_TRUE(placed.outcome.ok);
        EXPECT_EQ(placed.classComplete, c.complete);
        EXPECT_EQ(placed.placed, c.placed);
        EXPECT_EQ(placed.rangeShown, std::string(c.start) + "-" + c.end);
        EXPECT_EQ(s.Setting("考场分配", "一(2)班"), c.entries);
        EXPECT_EQ(s.Setting("已编排班级", "所有已编排班级"), c.complete ? "一(2)班," : "");
        EXPECT_EQ(s.Rooms(1, 2), RoomsOf(45, {c.students}));
        EXPECT_EQ(s.Rooms(1, 1), RoomsOf(20, {}));
    }
}

}  // namespace
}  // namespace quarnel::test
