// Placing a range of a class's students into a room: the checks, the settings written, the
// class's state and the students' rooms.
#include <functional>

#include "allocation/AllocationFixture.h"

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

// Each row starts from inputs that would be accepted (room 1, class 一(2)班 of 45, range 1-45),
// breaks some of them, and expects the message of the first failing check and no change.
TEST_F(AssignRangeTest, ChecksComeInTheirOrderAndChangeNothing) {
    struct Case {
        const char* name;
        std::function<void(MainWindow&)> breakInputs;
        const char* message;
    };
    const auto range = [](const char* start, const char* end) {
        return [=](MainWindow& w) {
            w.编辑框3->setText(Q(start));
            w.编辑框4->setText(Q(end));
        };
    };
    const auto noRoster = [](MainWindow& w) { w.标签16->setText("没有学生名册"); };
    const auto noClass = [](MainWindow& w) { SelectNone(w.列表框2); };
    const Case cases[] = {
        {"empty exam name first",
         [&](MainWindow& w) {
             w.编辑框1->clear();
             noRoster(w);
             w.列表框1->clear();
             range("", "")(w);
             noClass(w);
         },
         "请填入本次考试的名称!"},
        {"no roster",
         [&](MainWindow& w) {
             noRoster(w);
             w.列表框1->clear();
         },
         "未导入学生名册,不能设置考场,请先导入名册!"},
        {"no rooms", [](MainWindow& w) { w.列表框1->clear(); }, "请先设置考场数!"},
        {"no start", range("", "45"), "请填入起止人数!"},
        {"no end", range("1", ""), "请填入起止人数!"},
        {"start above the count", range("46", "46"), "起始人数不能大于45"},
        {"no count yet, before the class check",
         [&](MainWindow& w) {
             w.编辑框2->clear();
             range("1", "5")(w);
             noClass(w);
         },
         "起始人数不能大于"},
        {"start below 1, before the end check", range("0", "46"), "起始人数不能小于1!"},
        {"end above the count", range("1", "46"), "终止人数不能大于45"},
        {"start above the end", range("30", "29"), "起始数不能大于终止数!"},
        {"no class, before the room check",
         [&](MainWindow& w) {
             noClass(w);
             SelectNone(w.列表框1);
         },
         "未选择班级!"},
        {"no room", [](MainWindow& w) { SelectNone(w.列表框1); }, "未选择考场!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AllocationSession s;
        MainWindow& w = s.StartExam(MakeClass(1, 2, 45), 3);
        s.Choose("第1考场", "一(2)班");
        range("1", "45")(w);
        const std::string before = s.SetIniBytes();
        c.breakInputs(w);

        s.t.Click(w.按钮3);
        EXPECT_EQ(s.t.desktop.messages, QStringList({Q(c.message)}));
        EXPECT_EQ(s.SetIniBytes(), before);
        EXPECT_EQ(s.Rooms(1, 2), RoomsOf(45, {}));
        EXPECT_EQ(w.列表框3->count(), 0);
        EXPECT_EQ(w.标签14->text(), "未设置");
        EXPECT_EQ(w.编辑框5->text(), "0");
    }
}

TEST_F(AssignRangeTest, FirstRangeCompletesTheClassOnlyWhenItCoversTheHeadCount) {
    struct Case {
        const char* start;
        const char* end;
        bool complete;
        const char* entries;  // 考场分配/一(2)班
        const char* placed;   // 编辑框5
        Span students;
    };
    const Case cases[] = {
        {"1", "45", true, "第1考场|1-45,", "45", {1, 45, "第1考场"}},
        {"11", "45", false, "第1考场|11-45,", "35", {11, 45, "第1考场"}},
        {"7", "7", false, "第1考场|7-7,", "1", {7, 7, "第1考场"}},
        {"05", "20", false, "第1考场|05-20,", "16", {5, 20, "第1考场"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.start) + "-" + c.end);
        AllocationSession test;
        test.StartTwoClasses();
        MainWindow& w = test.t.window();
        test.Choose("第1考场", "一(2)班");
        test.Add(c.start, c.end);
        EXPECT_TRUE(test.t.desktop.messages.isEmpty());
        EXPECT_EQ(test.Setting("考场分配", "一(2)班"), c.entries);
        EXPECT_EQ(test.PlacedClasses(), c.complete ? "一(2)班," : "");
        EXPECT_EQ(ItemTexts(w.列表框2).contains("一(2)班"), !c.complete);
        EXPECT_EQ(w.标签14->text(), Q(std::string(c.start) + "-" + c.end));
        EXPECT_EQ(w.编辑框5->text(), Q(c.placed));
        EXPECT_EQ(test.Rooms(1, 2), RoomsOf(45, {c.students}));
        EXPECT_EQ(test.Rooms(1, 1), RoomsOf(20, {}));
    }
}

TEST_F(AssignRangeTest, SecondRangeCompletesTheClassWhateverItCovers) {
    MainWindow& w = StartTwoClasses();
    Choose("第1考场", "一(2)班");
    Add("1", "30");
    Choose("第2考场", "一(2)班");
    Add("45", "45");
    EXPECT_EQ(PlacedClasses(), "一(2)班,");
    EXPECT_EQ(ItemTexts(w.列表框2), QStringList({"一(1)班"}));
    EXPECT_EQ(Rooms(1, 2), RoomsOf(45, {{1, 30, "第1考场"}, {45, 45, "第2考场"}}));
}

// The already-set test looks at the range 标签14 shows: selecting another class of the room in
// 列表框3 shows that class's range, so the same class is added to the room a second time.
TEST_F(AssignRangeTest, RepeatedClassWhenAnotherRangeIsShown) {
    MainWindow& w = StartTwoClasses();
    Choose("第1考场", "一(1)班");
    Add("1", "20");
    Choose("第1考场", "一(2)班");
    Add("1", "30");
    Choose("第1考场", "一(2)班");
    t.SelectText(w.列表框3, "一(1)班");
    ASSERT_EQ(w.标签14->text(), "1-20");
    ASSERT_EQ(w.编辑框2->text(), "20");
    Add("1", "10");
    EXPECT_TRUE(t.desktop.messages.isEmpty());
    EXPECT_EQ(Setting("考场设置", "第1考场"), "一(1)班,一(2)班,一(2)班,");
    EXPECT_EQ(Setting("考场分配", "一(2)班"), "第1考场|1-30,第1考场|1-10,");
    EXPECT_EQ(PlacedClasses(), "一(1)班,一(2)班,");
    EXPECT_EQ(w.列表框2->count(), 0);
}

TEST_F(AssignRangeTest, OverlappingRangeGivesTheLaterRoom) {
    MainWindow& w = StartTwoClasses();
    Choose("第1考场", "一(2)班");
    Add("1", "30");
    Choose("第2考场", "一(2)班");
    Add("21", "45");
    EXPECT_EQ(Rooms(1, 2), RoomsOf(45, {{1, 20, "第1考场"}, {21, 45, "第2考场"}}));
    EXPECT_EQ(w.编辑框5->text(), "25");
}

}  // namespace
}  // namespace quarnel::test
