// Placing a range of a class's students into a room: the checks, the settings written, the
// class's state and the students' rooms.
#include <functional>

#include "app/AllocationFixture.h"

namespace quarnel::test {
namespace {

using AssignRangeTest = AllocationTest;

TEST_F(AssignRangeTest, WorkedExampleStepByStep) {
    MainWindow& w = StartTwoClasses();

    Choose("第1考场", "一(2)班");
    EXPECT_EQ(w.编辑框3->text(), "1");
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
    EXPECT_EQ(w.编辑框3->text(), "1");
    EXPECT_EQ(w.编辑框4->text(), "30");

    // The same room again: the range shown is already set there.
    const std::string before = SetIniBytes();
    Add("31", "45");
    EXPECT_EQ(t.desktop.messages, QStringList({"起止31-45已经设置,请重新设置起止"}));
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
    EXPECT_EQ(w.标签14->text(), "31-45");
    EXPECT_EQ(w.编辑框5->text(), "15");
    EXPECT_EQ(SelectedText(w.列表框1), "第2考场");
}

}  // namespace
}  // namespace quarnel::test
