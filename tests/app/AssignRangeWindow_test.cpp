// SPDX-License-Identifier: GPL-3.0-or-later
// Placing a range of a class's students into a room: the checks, the settings written, the
// class's state and the students' rooms.
#include <QTest>
#include <functional>

#include "app/AllocationFixture.h"

namespace quarnel::test {
namespace {

using AssignRangeTest = AllocationTest;

TEST_F(AssignRangeTest, WorkedExampleStepByStep) {
    MainWindow& w = StartTwoClasses();

    Choose("第1考场", "一(2)班");
    EXPECT_EQ(w.编辑框3->text(), "1");  // proposed: the whole class
    EXPECT_EQ(w.编辑框4->text(), "45");
    Add("1", "30");
    EXPECT_TRUE(t.desktop.messages.isEmpty());
    EXPECT_EQ(Setting("考场设置", "第1考场"), "一(2)班,");
    EXPECT_EQ(Setting("考场分配", "一(2)班"), "第1考场|1-30,");
    EXPECT_EQ(PlacedClasses(), "");
    EXPECT_EQ(Rooms(1, 2), RoomsOf(45, {{1, 30, "第1考场"}}));
    EXPECT_EQ(Rooms(1, 1), RoomsOf(20, {}));
    EXPECT_EQ(w.标签14->text(), "1-30");
    EXPECT_EQ(w.编辑框5->text(), "30");
    EXPECT_EQ(ItemTexts(w.列表框3), QStringList({"一(2)班"}));
    EXPECT_EQ(ItemTexts(w.列表框2), QStringList({"一(1)班", "一(2)班"}));
    EXPECT_EQ(SelectedText(w.列表框2), "一(2)班");
    EXPECT_EQ(w.编辑框3->text(), "31");  // proposed at once: the rest of the class
    EXPECT_EQ(w.编辑框4->text(), "45");

    // The same room again: the range shown is already set there.
    const std::string before = SetIniBytes();
    Add("31", "45");
    EXPECT_EQ(t.desktop.messages, QStringList({"一(2)班已安排在第1考场,请选择其他考场!"}));
    EXPECT_EQ(SetIniBytes(), before);
    EXPECT_EQ(Rooms(1, 2), RoomsOf(45, {{1, 30, "第1考场"}}));
    EXPECT_EQ(ItemTexts(w.列表框3), QStringList({"一(2)班"}));
    t.desktop.messages.clear();

    Choose("第2考场", "一(2)班");
    EXPECT_EQ(w.编辑框3->text(), "31");
    EXPECT_EQ(w.编辑框4->text(), "45");
    Add(Utf8(w.编辑框3->text()), Utf8(w.编辑框4->text()));
    EXPECT_TRUE(t.desktop.messages.isEmpty());
    EXPECT_EQ(ItemTexts(w.列表框2), QStringList({"一(1)班"}));
    EXPECT_EQ(SelectedIndex(w.列表框2), -1);
    EXPECT_EQ(PlacedClasses(), "一(2)班,");
    EXPECT_EQ(Setting("考场分配", "一(2)班"), "第1考场|1-30,第2考场|31-45,");
    EXPECT_EQ(Setting("考场设置", "第2考场"), "一(2)班,");
    EXPECT_EQ(Setting("考场设置", "第1考场"), "一(2)班,");
    EXPECT_EQ(Rooms(1, 2), RoomsOf(45, {{1, 30, "第1考场"}, {31, 45, "第2考场"}}));
    // The whole class is placed now, over both ranges; nothing is left to propose.
    EXPECT_EQ(w.标签14->text(), "1-30,31-45");
    EXPECT_EQ(w.编辑框5->text(), "45");
    EXPECT_EQ(w.编辑框3->text(), "");
    EXPECT_EQ(w.编辑框4->text(), "");
    EXPECT_EQ(SelectedText(w.列表框1), "第2考场");
}

// The fields show the class as it stands right after each 添加, not as it was when selected;
// Enter after the end adds as 添加 does.
TEST_F(AssignRangeTest, FieldsShowTheClassAtOnceAndEnterAdds) {
    MainWindow& w = StartTwoClasses();
    Choose("第1考场", "一(2)班");
    Add("1", "10");
    Choose("第2考场", "一(2)班");
    EXPECT_EQ(w.编辑框3->text(), "11");
    EXPECT_EQ(w.编辑框4->text(), "45");
    Add("11", "20");
    EXPECT_EQ(w.编辑框5->text(), "20");  // both ranges, not this one's 10
    EXPECT_EQ(w.标签14->text(), "1-10,11-20");
    EXPECT_EQ(w.编辑框3->text(), "21");
    EXPECT_EQ(w.编辑框4->text(), "45");

    Choose("第3考场", "一(2)班");
    QTest::keyClick(w.编辑框4, Qt::Key_Return);
    EXPECT_TRUE(t.desktop.messages.isEmpty()) << t.desktop.messages.join("|").toStdString();
    EXPECT_EQ(Setting("考场分配", "一(2)班"), "第1考场|1-10,第2考场|11-20,第3考场|21-45,");
    EXPECT_EQ(Rooms(1, 2),
              RoomsOf(45, {{1, 10, "第1考场"}, {11, 20, "第2考场"}, {21, 45, "第3考场"}}));
    EXPECT_EQ(ItemTexts(w.列表框2), QStringList({"一(1)班"}));
    EXPECT_EQ(w.编辑框5->text(), "45");
    EXPECT_EQ(w.编辑框3->text(), "");
    EXPECT_EQ(w.编辑框4->text(), "");
}

}  // namespace
}  // namespace quarnel::test
