// SPDX-License-Identifier: GPL-3.0-or-later
// Selecting a room, a pending class or a placed class: the fields that prepare an assignment.
#include "app/AllocationFixture.h"

namespace quarnel::test {
namespace {

using ClassLists = AllocationTest;

struct RangeFields {
    const char* start;   // 编辑框3
    const char* end;     // 编辑框4
    const char* placed;  // 编辑框5
    const char* shown;   // 标签14
};

void ExpectRangeFields(MainWindow& w, const RangeFields& expected) {
    EXPECT_EQ(w.编辑框3->text(), Q(expected.start));
    EXPECT_EQ(w.编辑框4->text(), Q(expected.end));
    EXPECT_EQ(w.编辑框5->text(), Q(expected.placed));
    EXPECT_EQ(w.标签14->text(), Q(expected.shown));
}

TEST_F(ClassLists, PendingClassShowsItsCountAndProposesTheNextRange) {
    struct Case {
        const char* ranges;  // 考场分配/一(2)班
        RangeFields expected;
    };
    // The proposal is the first run of students no range covers (the whole class when nothing is
    // placed, nothing when all is); the placed count counts each covered student once.
    const Case cases[] = {
        {"", {"1", "45", "0", "未设置"}},
        {"第1考场|1-30,", {"31", "45", "30", "1-30"}},
        {"第2考场|31-45,", {"1", "30", "15", "31-45"}},
        {"第1考场|01-30,", {"31", "45", "30", "01-30"}},
        {"第1考场|1-3,第2考场|8-10,", {"4", "7", "6", "1-3,8-10"}},
        {"第1考场|1-30,第2考场|31-45,", {"", "", "45", "1-30,31-45"}},
        // Pieces the program never writes count as no entry.
        {"第1考场1-30,", {"1", "45", "0", "未设置"}},
        {"第1考场|130,第2考场|1-30,", {"31", "45", "30", "1-30"}},
        {"第1考场|1-99999999999999999999,", {"", "", "45", "1-99999999999999999999"}},
    };
    MainWindow& w = StartExam(Interleaved({MakeClass(1, 1, 3), MakeClass(1, 2, 45)}), 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ranges);
        StoreSetting("考场分配", "一(2)班", c.ranges);
        t.SelectText(w.列表框2, "一(2)班");
        EXPECT_EQ(w.编辑框2->text(), "45");
        ExpectRangeFields(w, c.expected);
    }
    EXPECT_TRUE(t.desktop.messages.isEmpty());
}

TEST_F(ClassLists, RoomSelectionListsItsClassesAndCancelsTheClassSelection) {
    MainWindow& w = StartExam(Interleaved({MakeClass(1, 1, 3), MakeClass(1, 2, 4)}), 2);
    StoreSetting("考场设置", "第1考场", "一(1)班,一(2)班,");
    t.SelectText(w.列表框2, "一(2)班");
    t.SelectText(w.列表框1, "第1考场");
    EXPECT_EQ(ItemTexts(w.列表框3), QStringList({"一(1)班", "一(2)班"}));
    EXPECT_EQ(SelectedIndex(w.列表框2), -1);
    EXPECT_EQ(w.编辑框2->text(), "4");  // the class fields keep what they show
    ExpectRangeFields(w, {"1", "4", "0", "未设置"});

    t.SelectText(w.列表框2, "一(1)班");
    t.SelectText(w.列表框1, "第2考场");  // no key stored for it
    EXPECT_EQ(w.列表框3->count(), 0);
    EXPECT_EQ(SelectedIndex(w.列表框2), -1);
}

TEST_F(ClassLists, PlacedClassShowsItsRangeInTheSelectedRoom) {
    struct Case {
        const char* ranges;  // 考场分配/一(2)班
        const char* room;    // selected in 列表框1 while the class is selected; "" for none
        const char* shown;   // 标签14
    };
    const Case cases[] = {
        {"第1考场|1-30,第2考场|31-45,", "第2考场", "31-45"},
        {"第1考场|1-30,第2考场|31-45,", "第1考场", "1-30"},
        {"第1考场|1-10,第1考场|11-20,", "第1考场", "1-10"},
        {"第11考场|1-20,", "第1考场", "未设置"},
        {"第1考场|1-30,第2考场|31-45,", "", "未设置"},
    };
    MainWindow& w = StartExam(Interleaved({MakeClass(1, 1, 3), MakeClass(1, 2, 45)}), 11);
    for (const char* room : {"第1考场", "第2考场", "第11考场"}) {
        StoreSetting("考场设置", room, "一(2)班,");
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.ranges) + " in " + c.room);
        StoreSetting("考场分配", "一(2)班", c.ranges);
        t.SelectText(w.列表框2, "一(1)班");  // leaves a proposal and a count behind
        t.SelectText(w.列表框1, *c.room != '\0' ? c.room : "第1考场");
        if (*c.room == '\0') SelectNone(w.列表框1);
        t.SelectText(w.列表框3, "一(2)班");
        EXPECT_EQ(w.编辑框2->text(), "45");
        ExpectRangeFields(w, {"", "", "0", c.shown});
    }
}

TEST_F(ClassLists, LosingTheSelectionChangesNothing) {
    MainWindow& w = StartExam(MakeClass(1, 1, 3), 2);
    t.SelectText(w.列表框1, "第1考场");
    t.SelectText(w.列表框2, "一(1)班");
    w.编辑框3->setText("2");
    SelectNone(w.列表框2);
    EXPECT_EQ(w.编辑框3->text(), "2");
    EXPECT_EQ(w.编辑框2->text(), "3");
}

}  // namespace
}  // namespace quarnel::test
