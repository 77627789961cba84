// SPDX-License-Identifier: GPL-3.0-or-later
// Emptying a room: its classes lose their ranges in it, classes without a range are pending
// again, and the room's students are in no room.
#include <vector>

#include "app/AllocationFixture.h"

namespace quarnel::test {
namespace {

using ClearRoomTest = AllocationTest;

struct Assignment {
    const char* room;
    const char* start;
    const char* end;
};

// 一(2)班 of 45 placed by the rows' assignments, then 第1考场 cleared.
TEST_F(ClearRoomTest, ClassesKeepTheirRangesInOtherRooms) {
    struct Case {
        const char* name;
        std::vector<Assignment> assignments;
        const char* rangesAfter;
        bool pendingAfter;
        std::vector<std::string> roomsAfter;
    };
    const Case cases[] = {
        {"partly placed", {{"第1考场", "1", "30"}}, "", true, RoomsOf(45, {})},
        {"complete in the room alone", {{"第1考场", "1", "45"}}, "", true, RoomsOf(45, {})},
        {"split over two rooms",
         {{"第1考场", "1", "30"}, {"第2考场", "31", "45"}},
         "第2考场|31-45,",
         true,
         RoomsOf(45, {{31, 45, "第2考场"}})},
        {"split with room 11",
         {{"第11考场", "1", "20"}, {"第1考场", "21", "45"}},
         "第11考场|1-20,",
         true,
         RoomsOf(45, {{1, 20, "第11考场"}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AllocationSession s;
        MainWindow& w = s.StartTwoClasses(11);
        for (const Assignment& a : c.assignments) {
            s.Choose(a.room, "一(2)班");
            s.Add(a.start, a.end);
        }
        s.Choose("第2考场", "一(1)班");
        s.Add("1", "20");
        ASSERT_TRUE(s.t.desktop.messages.isEmpty());

        s.Clear("第1考场");
        EXPECT_TRUE(s.t.desktop.messages.isEmpty());
        EXPECT_EQ(s.Setting("考场分配", "一(2)班"), c.rangesAfter);
        EXPECT_EQ(s.Setting("考场设置", "第1考场"), "");
        EXPECT_EQ(w.列表框3->count(), 0);
        EXPECT_EQ(s.PlacedClasses(), c.pendingAfter ? "一(1)班," : "一(2)班,一(1)班,");
        EXPECT_EQ(ItemTexts(w.列表框2), c.pendingAfter ? QStringList({"一(2)班"}) : QStringList());
        EXPECT_EQ(s.Rooms(1, 2), c.roomsAfter);
        EXPECT_EQ(s.Rooms(1, 1), RoomsOf(20, {{1, 20, "第2考场"}}));
        EXPECT_EQ(s.Setting("考场分配", "一(1)班"), "第2考场|1-20,");
        EXPECT_EQ(SelectedText(w.列表框1), "第1考场");
    }
}

// A room that lists its class twice, with two ranges in the room (as earlier versions could
// leave it, and a complete mark for a class of which 20 of 25 are placed): opening the exam lists
// the class once and pending; clearing takes both ranges.
TEST_F(ClearRoomTest, RepeatedClassLosesEveryRangeOfTheRoom) {
    std::vector<Student> students = MakeClass(1, 2, 25);
    for (int i = 0; i < 20; ++i) students[i].room = "第1考场";
    SeedExam(t.programFolder(), kExam, students);
    StoreSetting("班级设置", "班级数", "2");
    StoreSetting("考场设置", "第1考场", "一(2)班,一(2)班,");
    StoreSetting("考场分配", "一(2)班", "第1考场|1-10,第1考场|11-20,");
    StoreSetting("已编排班级", "所有已编排班级", "一(2)班,");
    MainWindow& w = t.Start();
    EXPECT_EQ(Setting("考场设置", "第1考场"), "一(2)班,");
    EXPECT_EQ(ItemTexts(w.列表框2), QStringList({"一(2)班"}));

    Clear("第1考场");
    EXPECT_EQ(Setting("考场分配", "一(2)班"), "");
    EXPECT_EQ(PlacedClasses(), "");
    EXPECT_EQ(ItemTexts(w.列表框2), QStringList({"一(2)班"}));
    EXPECT_EQ(Rooms(1, 2), RoomsOf(25, {}));
}

TEST_F(ClearRoomTest, ClearingTwiceRebuildsThePendingListOnce) {
    MainWindow& w = StartTwoClasses();
    Choose("第1考场", "一(1)班");
    Add("1", "20");
    Choose("第2考场", "一(2)班");
    Add("1", "45");
    Clear("第1考场");
    Clear("第1考场");
    EXPECT_TRUE(t.desktop.messages.isEmpty());
    EXPECT_EQ(PlacedClasses(), "一(2)班,");
    EXPECT_EQ(Setting("考场设置", "第1考场"), "");
    EXPECT_EQ(Setting("考场设置", "第2考场"), "一(2)班,");
    EXPECT_EQ(ItemTexts(w.列表框2), QStringList({"一(1)班"}));
    EXPECT_EQ(Rooms(1, 2), RoomsOf(45, {{1, 45, "第2考场"}}));
}

// A cleared room filled again holds only the students placed anew.
TEST_F(ClearRoomTest, RefilledRoomHoldsOnlyTheNewStudents) {
    MainWindow& w = StartTwoClasses();
    Choose("第1考场", "一(2)班");
    Add("1", "30");
    Clear("第1考场");
    t.SelectText(w.列表框2, "一(2)班");
    Add("1", "10");
    EXPECT_EQ(Rooms(1, 2), RoomsOf(45, {{1, 10, "第1考场"}}));
    EXPECT_EQ(Setting("考场分配", "一(2)班"), "第1考场|1-10,");
}

// 清除 asks first, naming the room; No keeps everything. An empty room has nothing to ask about.
TEST_F(ClearRoomTest, AsksBeforeClearingARoomWithClasses) {
    MainWindow& w = StartTwoClasses();
    Choose("第1考场", "一(2)班");
    Add("1", "45");
    const std::string before = SetIniBytes();
    t.desktop.yesNoAnswers = {false};
    t.Click(w.按钮4);
    EXPECT_EQ(t.desktop.questions, QStringList({Q("确定要清除第1考场的全部考场安排吗?")}));
    EXPECT_EQ(SetIniBytes(), before);
    EXPECT_EQ(ItemTexts(w.列表框3), QStringList({"一(2)班"}));
    EXPECT_EQ(Rooms(1, 2), RoomsOf(45, {{1, 45, "第1考场"}}));

    t.desktop.questions.clear();
    t.desktop.yesNoAnswers = {true};
    t.Click(w.按钮4);
    EXPECT_EQ(t.desktop.questions.size(), 1);
    EXPECT_EQ(Setting("考场设置", "第1考场"), "");
    EXPECT_EQ(w.列表框3->count(), 0);
    EXPECT_EQ(ItemTexts(w.列表框2), QStringList({"一(1)班", "一(2)班"}));

    t.desktop.questions.clear();
    t.Click(w.按钮4);  // now empty
    EXPECT_TRUE(t.desktop.questions.isEmpty());
    EXPECT_TRUE(t.desktop.messages.isEmpty());
}

TEST_F(ClearRoomTest, NoRoomSelectedIsRefused) {
    MainWindow& w = StartTwoClasses();
    Choose("第1考场", "一(2)班");
    Add("1", "45");
    SelectNone(w.列表框1);
    const std::string before = SetIniBytes();
    t.Click(w.按钮4);
    EXPECT_EQ(t.desktop.messages, QStringList({"未选择考场!"}));
    EXPECT_EQ(SetIniBytes(), before);
    EXPECT_EQ(ItemTexts(w.列表框3), QStringList({"一(2)班"}));
    EXPECT_EQ(ItemTexts(w.列表框2), QStringList({"一(1)班"}));
    EXPECT_EQ(Rooms(1, 2), RoomsOf(45, {{1, 45, "第1考场"}}));
}

}  // namespace
}  // namespace quarnel::test
