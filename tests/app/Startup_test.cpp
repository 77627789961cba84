// SPDX-License-Identifier: GPL-3.0-or-later
// The window-created steps: the last exam restored, the room list and lock from the stored room
// count, the pending classes, and the roster status line.
#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "app/Controls.h"
#include "exam/ExamWorkspace.h"
#include "store/SettingsFile.h"
#include "support/ExamFixture.h"
#include "support/TestWindow.h"

namespace quarnel::test {
namespace {

std::vector<Student> Students(int count) {
    std::vector<Student> all = MakeClass(1, 1, count / 2);
    const std::vector<Student> second = MakeClass(1, 2, count - count / 2);
    all.insert(all.end(), second.begin(), second.end());
    return all;
}

TEST(Startup, FirstStartWithoutSettings) {
    TestWindow t;
    MainWindow& w = t.Start();
    EXPECT_EQ(w.编辑框1->text(), "");
    EXPECT_EQ(w.组合框1->count(), 100);
    EXPECT_EQ(w.组合框1->itemText(0), "1");
    EXPECT_EQ(w.组合框1->itemText(99), "100");
    EXPECT_EQ(w.组合框1->currentText(), "0");
    EXPECT_TRUE(w.组合框1->isEnabled());
    EXPECT_FALSE(w.选择框1->isChecked());
    EXPECT_EQ(w.列表框1->count(), 0);
    EXPECT_EQ(w.列表框2->count(), 0);
    EXPECT_EQ(w.标签16->text(), "");
    EXPECT_FALSE(std::filesystem::exists(ExamWorkspace::JiluIni(t.programFolder())));
    EXPECT_TRUE(t.desktop.messages.isEmpty());
}

TEST(Startup, StoredRoomCountWithRosterKeepsTheLock) {
    TestWindow t;
    SeedExam(t.programFolder(), "期中", Students(120));
    EXPECT_TRUE(ExamWorkspace::WriteSetting(t.programFolder(), "期中", "班级设置", "班级数", "3"));
    MainWindow& w = t.Start();
    EXPECT_EQ(w.编辑框1->text(), "期中");
    EXPECT_EQ(ItemTexts(w.列表框1), QStringList({"第1考场", "第2考场", "第3考场"}));
    EXPECT_EQ(w.组合框1->currentText(), "3");
    EXPECT_FALSE(w.组合框1->isEnabled());
    EXPECT_TRUE(w.选择框1->isChecked());
    EXPECT_EQ(w.标签16->text(), "全校共有学生 120 人");
    EXPECT_TRUE(w.CurrentExam().HasDatabase());
}

TEST(Startup, EmptyRosterTableSaysNoRoster) {
    TestWindow t;
    SeedExam(t.programFolder(), "期中", {});
    MainWindow& w = t.Start();
    EXPECT_EQ(w.标签16->text(), "没有学生名册");
    EXPECT_TRUE(w.组合框1->isEnabled());  // no rooms: unlocked
}

// Placed is what the ranges cover: a class marked placed whose students are not all in a range
// (as earlier versions marked a split class) is pending again at the start.
TEST(Startup, PendingClassesAreTheClassesNotCompletelyPlaced) {
    struct Case {
        const char* name;
        int placedOf12;  // students of 一(2)班 in 第1考场
        const char* marked;
        QStringList pending;
    };
    const Case cases[] = {
        {"one class placed", 2, "一(2)班,", {"一(1)班", "二(1)班"}},
        {"none", 0, "", {"一(1)班", "一(2)班", "二(1)班"}},
        {"placed but not marked", 2, "", {"一(1)班", "二(1)班"}},
        {"marked but half placed", 1, "一(2)班,", {"一(1)班", "一(2)班", "二(1)班"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWindow t;
        std::vector<Student> students = MakeClass(1, 1, 2);
        std::vector<Student> second = MakeClass(1, 2, 2);
        for (int i = 0; i < c.placedOf12; ++i) second[i].room = "第1考场";
        for (const auto& more : {second, MakeClass(2, 1, 2)}) {
            students.insert(students.end(), more.begin(), more.end());
        }
        SeedExam(t.programFolder(), "期末", students);
        EXPECT_TRUE(ExamWorkspace::WriteSetting(t.programFolder(), "期末", "已编排班级",
                                                "所有已编排班级", c.marked));
        MainWindow& w = t.Start();
        EXPECT_EQ(ItemTexts(w.列表框2), c.pending);
    }
}

TEST(Startup, RoomCountAboveTheChoicesIsListedInFull) {
    TestWindow t;
    SeedExam(t.programFolder(), "期中", Students(4));
    EXPECT_TRUE(
        ExamWorkspace::WriteSetting(t.programFolder(), "期中", "班级设置", "班级数", "120"));
    MainWindow& w = t.Start();
    EXPECT_EQ(w.列表框1->count(), 120);
    EXPECT_EQ(w.列表框1->item(119)->text(), "第120考场");
}

// A count no room list can show is damaged: the start lists no rooms and unlocks the count, says
// nothing, and does not hang adding a hundred million items.
TEST(Startup, DamagedRoomCountListsNoRoomsAndUnlocks) {
    TestWindow t;
    SeedExam(t.programFolder(), "期中", Students(4));
    EXPECT_TRUE(
        ExamWorkspace::WriteSetting(t.programFolder(), "期中", "班级设置", "班级数", "99999999"));
    MainWindow& w = t.Start();
    EXPECT_EQ(w.列表框1->count(), 0);
    EXPECT_TRUE(w.组合框1->isEnabled());
    EXPECT_FALSE(w.选择框1->isChecked());
    EXPECT_TRUE(t.desktop.messages.isEmpty());
    t.ChooseRoomCount(3);
    EXPECT_EQ(w.列表框1->count(), 3);
}

TEST(Startup, UnusableLastExamNameIsTreatedAsNoExam) {
    TestWindow t;
    // An exam folder beside the program folder, reachable only through "..".
    const std::filesystem::path outside =
        t.programFolder().parent_path() / (t.programFolder().filename().string() + "-outside");
    std::filesystem::create_directories(outside);
    const std::string hostile = "../" + outside.filename().string();
    EXPECT_TRUE(SettingsFile::WriteItem(outside / "set.ini", "班级设置", "班级数", "5"));
    EXPECT_TRUE(SettingsFile::WriteItem(ExamWorkspace::JiluIni(t.programFolder()), "操作记录",
                                        "最后操作考试", hostile));
    MainWindow& w = t.Start();
    EXPECT_EQ(w.列表框1->count(), 0);
    EXPECT_EQ(w.标签16->text(), "");
    EXPECT_FALSE(w.CurrentExam().HasDatabase());
    EXPECT_TRUE(t.desktop.messages.isEmpty());
    std::filesystem::remove_all(outside);
}

}  // namespace
}  // namespace quarnel::test
