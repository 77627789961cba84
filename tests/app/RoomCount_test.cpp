// SPDX-License-Identifier: GPL-3.0-or-later
// Choosing the room count and the room-count lock.
#include <QCheckBox>
#include <QComboBox>

#include "app/AllocationFixture.h"
#include "store/SettingsFile.h"

namespace quarnel::test {
namespace {

using RoomCount = AllocationTest;

// Started with 0 rooms, the exam leaves 组合框1 open, so the count can be chosen without a click on
// 选择框1 first. That one choice then fills the list, stores 班级数 and sets the lock.
TEST_F(RoomCount, FirstChoiceListsTheRoomsLocksAndStoresTheCount) {
    MainWindow& w = StartExam(MakeClass(1, 1, 5), 0);
    ASSERT_TRUE(w.组合框1->isEnabled());
    t.ChooseRoomCount(3);
    EXPECT_EQ(ItemTexts(w.列表框1), QStringList({"第1考场", "第2考场", "第3考场"}));
    EXPECT_EQ(SelectedIndex(w.列表框1), -1);
    EXPECT_FALSE(w.组合框1->isEnabled());
    EXPECT_TRUE(w.选择框1->isChecked());
    EXPECT_EQ(Setting("班级设置", "班级数"), "3");
    EXPECT_TRUE(t.desktop.messages.isEmpty());
}

TEST_F(RoomCount, RebuildingTheListLeavesNoRoomSelected) {
    MainWindow& w = StartExam(MakeClass(1, 1, 5), 3);
    t.SelectText(w.列表框1, "第2考场");
    // An exam that starts with 3 rooms is locked, so this click has to open 组合框1 before a new
    // count can be chosen.
    t.ClickCheckBox(w.选择框1);
    t.ChooseRoomCount(12);
    EXPECT_EQ(w.列表框1->count(), 12);
    EXPECT_EQ(w.列表框1->item(11)->text(), "第12考场");
    EXPECT_EQ(SelectedIndex(w.列表框1), -1);
    t.SelectText(w.列表框2, "一(1)班");
    // A class is selected here, so the message can be about the room alone: 第2考场, picked before
    // the rebuild, must not be carried over.
    Add("1", "5");
    EXPECT_EQ(t.desktop.messages, QStringList({"未选择考场!"}));
}

// A room above a lowered count would hide its students from the lists and the labels: the count
// cannot go below the highest room that holds classes until that room is cleared.
TEST_F(RoomCount, CountBelowAFilledRoomIsRefusedUntilTheRoomIsCleared) {
    MainWindow& w = StartExam(Interleaved({MakeClass(1, 1, 5), MakeClass(1, 2, 4)}), 3);
    Choose("第3考场", "一(1)班");
    Add("1", "5");
    ASSERT_EQ(PlacedClasses(), "一(1)班,");
    // Taken before the lock is opened, so the later comparison covers the click on 选择框1 as well as
    // the refused choice.
    const std::string before = SetIniBytes();

    t.ClickCheckBox(w.选择框1);
    t.ChooseRoomCount(2);
    EXPECT_EQ(t.desktop.messages,
              QStringList({"第3考场已安排学生,考场数不能少于3!请先清除第3考场."}));
    EXPECT_EQ(SetIniBytes(), before);
    EXPECT_EQ(w.列表框1->count(), 3);
    // The refusal leaves the box open, which is why the next choice needs no further click.
    EXPECT_TRUE(w.组合框1->isEnabled());

    t.desktop.messages.clear();
    t.ChooseRoomCount(3);  // the highest filled room itself is fine
    EXPECT_TRUE(t.desktop.messages.isEmpty());
    Clear("第3考场");
    // The accepted count of 3 set the lock again, so it must be opened once more before 2 can be
    // chosen.
    t.ClickCheckBox(w.选择框1);
    t.ChooseRoomCount(2);
    EXPECT_TRUE(t.desktop.messages.isEmpty());
    EXPECT_EQ(ItemTexts(w.列表框1), QStringList({"第1考场", "第2考场"}));
    EXPECT_EQ(Setting("班级设置", "班级数"), "2");
    // Clearing 第3考场 gives 一(1)班 back to the classes still to be placed, ahead of 一(2)班.
    EXPECT_EQ(ItemTexts(w.列表框2), QStringList({"一(1)班", "一(2)班"}));
}

// The lock after clicking 选择框1, for each state the roster and the room list can be in.
TEST_F(RoomCount, LockFollowsTheCheckBoxOnlyWithRosterAndRooms) {
    struct Case {
        const char* name;
        bool database;  // an exam database exists (else 标签16 stays empty)
        int students;
        int rooms;
        int clicks;
        bool lockedAfter;
        bool message;
    };
    // With 5 students and 3 rooms the window starts locked: one click opens it, a second locks it
    // again. Without students a click ends unlocked with a message; with students but no rooms it
    // ends unlocked silently.
    const Case cases[] = {
        {"no database, rooms listed", false, 0, 3, 1, false, true},
        {"empty roster, no rooms", true, 0, 0, 1, false, true},
        {"empty roster, rooms listed", true, 0, 3, 1, false, true},
        {"roster, no rooms", true, 5, 0, 1, false, false},
        {"roster, rooms, unchecked", true, 5, 3, 1, false, false},
        {"roster, rooms, checked again", true, 5, 3, 2, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new window for each case keeps settings and messages of the previous one out.
        TestWindow window;
        if (c.database) {
            SeedExam(window.programFolder(), kExam, MakeClass(1, 1, c.students));
        } else {
            std::filesystem::create_directories(
                ExamWorkspace::Folder(window.programFolder(), kExam));
            EXPECT_TRUE(SettingsFile::WriteItem(ExamWorkspace::JiluIni(window.programFolder()),
                                                "操作记录", "最后操作考试", kExam));
        }
        // For 0 rooms the setting stays unwritten instead of being stored as "0".
        if (c.rooms > 0) {
            EXPECT_TRUE(ExamWorkspace::WriteSetting(window.programFolder(), kExam, "班级设置",
                                                    "班级数", std::to_string(c.rooms)));
        }
        MainWindow& w = window.Start();
        for (int i = 0; i < c.clicks; ++i) window.ClickCheckBox(w.选择框1);
        EXPECT_EQ(w.选择框1->isChecked(), c.lockedAfter);
        EXPECT_EQ(w.组合框1->isEnabled(), !c.lockedAfter);
        // One entry is enough, since the cases that expect the message click once.
        const QStringList expected =
            c.message ? QStringList({"未导入学生名册,不能设置考场,请先导入名册!"}) : QStringList();
        EXPECT_EQ(window.desktop.messages, expected);
    }
}

}  // namespace
}  // namespace quarnel::test
