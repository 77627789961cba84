// SPDX-License-Identifier: GPL-3.0-or-later
// The invigilation window's operations on the exam's set.ini: the offered locations, selecting a
// room, set, clear and clear all, and the texts that are refused.
#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "app/Controls.h"
#include "app/InvigilationFixture.h"
#include "base/Gbk.h"

namespace quarnel::test {
namespace {

// Runs the invigilation window against set.ini: tests seed items, act inside the window, then
// compare the controls with what is stored. A room's invigilators are a comma list in 监考设置 and its
// location an item in 考场地点, where 已经设置 lists the locations in use. The combo box offers the exam's
// classes that are not in that list, and other places can be typed. A script selects the room
// first and fills the fields afterwards, because selecting a room replaces their contents with
// what is stored for it.
void Type(InvigilationDialog& d, std::string_view first, std::string_view second,
          std::string_view location) {
    d.编辑框1->setText(Q(first));
    d.编辑框2->setText(Q(second));
    d.组合框1->setEditText(Q(location));
}

// Picks an entry of the list, where Type merely writes into the edit field. A missing entry gives
// index -1; the ASSERT then leaves this helper, but the calling test goes on.
void ChooseOffered(InvigilationDialog& d, std::string_view location) {
    const int index = d.组合框1->findText(Q(location));
    ASSERT_GE(index, 0);
    d.组合框1->setCurrentIndex(index);
}

// classes goes into jilu.ini and used into set.ini; offered is what must remain, in class order.
struct OfferedCase {
    const char* classes;
    const char* used;
    QStringList offered;
};

TEST_F(InvigilationTest, InitialiseOffersClassesNotUsedAsLocationsAndCopiesTheRooms) {
    // The cases with 一(11)班 show that using one of two similar names does not withhold the other.
    // The last has a used place that is no class, and nothing to offer.
    const OfferedCase cases[] = {
        {"一(1)班,一(2)班,二(1)班,", "一(2)班,", {Q("一(1)班"), Q("二(1)班")}},
        {"一(1)班,一(11)班,", "一(11)班,", {Q("一(1)班")}},
        {"一(1)班,一(11)班,", "一(1)班,", {Q("一(11)班")}},
        {"一(1)班,一(2)班,", "", {Q("一(1)班"), Q("一(2)班")}},
        {"", "操场,", {}},
    };
    StartExam();
    for (const OfferedCase& c : cases) {
        SCOPED_TRACE(std::string(c.classes) + " / " + c.used);
        // Replaces the class list that StartExam stored. The main window is not started again, so
        // the invigilation window has to read the list when it opens.
        EXPECT_TRUE(SettingsFile::WriteItem(ExamWorkspace::JiluIni(t.programFolder()), kExam,
                                            "班级组成", c.classes));
        Seed("考场地点", "已经设置", c.used);
        InWindow([&](InvigilationDialog& d) {
            EXPECT_EQ(Items(d.组合框1), c.offered);
            // Qt makes the first item added to an empty combo box current, so an empty text here
            // means that no class is preselected.
            EXPECT_EQ(d.组合框1->currentText(), QString());
            EXPECT_EQ(ItemTexts(d.列表框1), ItemTexts(t->列表框1));
            EXPECT_EQ(SelectedIndex(d.列表框1), -1);
        });
    }
}

TEST_F(InvigilationTest, SelectingARoomShowsWhatIsStoredForIt) {
    StartExam();
    Seed("监考设置", "第2考场老师", "甲,乙,丙,");
    Seed("考场设置", "第2考场", "一(1)班,二(1)班,");
    Seed("考场地点", "第2考场", "三楼");
    InWindow([&](InvigilationDialog& d) {
        SelectRoom(d, "第2考场");
        // The stored list has three names and the window two boxes: 甲 and 乙 are shown, 丙 is not.
        EXPECT_EQ(d.编辑框1->text(), Q("甲"));
        EXPECT_EQ(d.编辑框2->text(), Q("乙"));
        EXPECT_EQ(ItemTexts(d.列表框3), (QStringList{Q("一(1)班"), Q("二(1)班")}));
        EXPECT_EQ(d.组合框1->currentText(), Q("三楼"));
        // 三楼 is shown as text without becoming an entry; the three are the exam's classes.
        EXPECT_EQ(d.组合框1->count(), 3);

        // Nothing is stored for this room, so the fields must empty. Names left over from 第2考场
        // would be stored for 第1考场 by the next set.
        SelectRoom(d, "第1考场");
        EXPECT_EQ(d.编辑框1->text(), QString());
        EXPECT_EQ(d.编辑框2->text(), QString());
        EXPECT_EQ(d.列表框3->count(), 0);
        EXPECT_EQ(d.组合框1->currentText(), QString());
    });
}

struct TeachersCase {
    const char* first;
    const char* second;
    const char* stored;
    const char* shownFirst;
    const char* shownSecond;
};

TEST_F(InvigilationTest, SetStoresTheInvigilatorsAsACommaList) {
    // A comma typed inside a name separates entries like any other: 张,三 in the first box is stored
    // as 张,三, and comes back as 张 in the first box and 三 in the second.
    const TeachersCase cases[] = {
        {"A", "", "A,", "A", ""},
        {"A", "B", "A,B,", "A", "B"},
        {"张,三", "", "张,三,", "张", "三"},
    };
    StartExam();
    for (const TeachersCase& c : cases) {
        SCOPED_TRACE(c.stored);
        // The recorder outlives the window, and the check below compares the whole list of
        // messages.
        t.desktop.messages.clear();
        InWindow([&](InvigilationDialog& d) {
            SelectRoom(d, "第1考场");
            Type(d, c.first, c.second, "");
            d.按钮2->click();
            EXPECT_EQ(t.desktop.messages, QStringList{Q("设置成功")});
            EXPECT_EQ(Setting("监考设置", "第1考场老师"), c.stored);

            // Going to another room and back makes the window load the stored list; otherwise the
            // boxes would still hold the typed text.
            SelectRoom(d, "第2考场");
            SelectRoom(d, "第1考场");
            EXPECT_EQ(d.编辑框1->text(), Q(c.shownFirst));
            EXPECT_EQ(d.编辑框2->text(), Q(c.shownSecond));
        });
    }
}

TEST_F(InvigilationTest, SetStoresTheLocationAndStopsOfferingIt) {
    StartExam();
    InWindow([&](InvigilationDialog& d) {
        SelectRoom(d, "第1考场");
        Type(d, "A", "", "");
        // Chosen after Type, which would otherwise overwrite the choice with its empty location.
        ChooseOffered(d, "一(2)班");
        d.按钮2->click();
        EXPECT_EQ(Setting("考场地点", "第1考场"), "一(2)班");
        EXPECT_EQ(Setting("考场地点", "已经设置"), "一(2)班,");
        // The class leaves the list as soon as it is set, yet its name has to stay in the edit
        // field.
        EXPECT_EQ(Items(d.组合框1), (QStringList{Q("一(1)班"), Q("二(1)班")}));
        EXPECT_EQ(d.组合框1->currentText(), Q("一(2)班"));

        SelectRoom(d, "第2考场");
        // A typed place joins the used locations too, but as it was never an entry the count stays
        // at 2.
        Type(d, "B", "", "操场");
        d.按钮2->click();
        EXPECT_EQ(Setting("考场地点", "第2考场"), "操场");
        EXPECT_EQ(Setting("考场地点", "已经设置"), "一(2)班,操场,");
        EXPECT_EQ(d.组合框1->count(), 2);
    });
    // A new window builds its list from set.ini, so this shows that the used locations were stored
    // and not just removed from the first window's list.
    InWindow([](InvigilationDialog& d) {
        EXPECT_EQ(Items(d.组合框1), (QStringList{Q("一(1)班"), Q("二(1)班")}));
    });
}

TEST_F(InvigilationTest, SetWithoutALocationKeepsTheStoredOne) {
    StartExam();
    Seed("考场地点", "第1考场", "三楼");
    Seed("考场地点", "已经设置", "三楼,");
    InWindow([&](InvigilationDialog& d) {
        SelectRoom(d, "第1考场");
        // Empties the field in which selecting the room had shown 三楼. An empty location on set
        // means no change, not removal.
        Type(d, "A", "", "");
        d.按钮2->click();
    });
    EXPECT_EQ(Setting("监考设置", "第1考场老师"), "A,");
    EXPECT_EQ(Setting("考场地点", "第1考场"), "三楼");
    EXPECT_EQ(Setting("考场地点", "已经设置"), "三楼,");
}

// No name at all but a location: the location alone is set, the stored invigilators stay.
TEST_F(InvigilationTest, SetWithoutNamesStoresTheLocationAlone) {
    StartExam();
    Seed("监考设置", "第1考场老师", "A,B,");
    Seed("考场地点", "第1考场", "三楼");
    Seed("考场地点", "已经设置", "三楼,");
    InWindow([&](InvigilationDialog& d) {
        SelectRoom(d, "第1考场");
        // Clears the A and B that selecting the room had filled in, so the set runs with both
        // names empty.
        Type(d, "", "", "");
        ChooseOffered(d, "一(2)班");
        d.按钮2->click();
        EXPECT_EQ(t.desktop.messages, QStringList{Q("设置成功")});
        EXPECT_EQ(Items(d.组合框1), (QStringList{Q("一(1)班"), Q("二(1)班")}));
        SelectRoom(d, "第2考场");
        SelectRoom(d, "第1考场");
        EXPECT_EQ(d.编辑框1->text(), Q("A"));
        EXPECT_EQ(d.编辑框2->text(), Q("B"));
        EXPECT_EQ(d.组合框1->currentText(), Q("一(2)班"));
    });
    EXPECT_EQ(Setting("监考设置", "第1考场老师"), "A,B,");
    EXPECT_EQ(Setting("考场地点", "第1考场"), "一(2)班");
    // 三楼 has left the list because the room no longer uses it.
    EXPECT_EQ(Setting("考场地点", "已经设置"), "一(2)班,");
}

struct RefusedSet {
    const char* what;
    const char* first;
    const char* second;
    const char* location;
    bool roomSelected;
    const char* message;
};

TEST_F(InvigilationTest, RefusedSetWritesNothing) {
    const char* kControl = "监考老师姓名和考场地点不能含有换行等控制字符!";
    // A location can be set alone if both names are empty; a second name without a first is
    // refused even with a location. With both names empty and no room selected, a location gets
    // the message about the room.
    const RefusedSet cases[] = {
        {"first empty", "", "B", "一(1)班", true, "请填入监考老师!"},
        {"no name and no location", "", "", "", true, "请填入监考老师!"},
        {"location alone, no room selected", "", "", "一(1)班", false, "未选择考场!"},
        {"location alone with a line break", "", "", "一楼\n", true, kControl},
        {"no room selected", "A", "B", "一(1)班", false, "未选择考场!"},
        {"line break in a name", "A\nB", "", "", true, kControl},
        {"tab in the second name", "A", "B\tC", "", true, kControl},
        {"carriage return in the location", "A", "", "一楼\r", true, kControl},
        {"character outside GBK", "A", "\xF0\xA0\xAE\xB7", "", true,
         "监考老师姓名和考场地点含有无法保存的字符(GBK以外的字符)!"},
    };
    StartExam();
    Seed("考场地点", "已经设置", "");
    // Taken after the last seed, so a difference in the bytes can come from nothing but the
    // window.
    const std::string before = SetIniBytes();
    for (const RefusedSet& c : cases) {
        SCOPED_TRACE(c.what);
        t.desktop.messages.clear();
        InWindow([&](InvigilationDialog& d) {
            if (c.roomSelected) SelectRoom(d, "第1考场");
            Type(d, c.first, c.second, "");
            // Offered classes are chosen as entries and other texts typed. An empty location
            // matches no entry and takes the second way.
            if (d.组合框1->findText(Q(c.location)) >= 0) {
                ChooseOffered(d, c.location);
            } else {
                d.组合框1->setEditText(Q(c.location));
            }
            d.按钮2->click();
            EXPECT_EQ(t.desktop.messages, QStringList{Q(c.message)});
            // A refused set must not withdraw the chosen class from the list either.
            EXPECT_EQ(d.组合框1->count(), 3);
        });
        EXPECT_EQ(SetIniBytes(), before);
    }
}

// The used-location list holds the location of each room once: setting it again does not add it
// a second time, and a clear frees it.
TEST_F(InvigilationTest, SettingTheSameLocationTwiceUsesItOnce) {
    StartExam();
    Seed("考场设置", "第1考场", "一(1)班,");
    InWindow([&](InvigilationDialog& d) {
        SelectRoom(d, "第1考场");
        Type(d, "A", "B", "");
        ChooseOffered(d, "一(1)班");
        d.按钮2->click();
        // The second set finds the location already held by this room; adding it blindly would
        // store 一(1)班 twice.
        d.按钮2->click();
        EXPECT_EQ(Setting("考场地点", "已经设置"), "一(1)班,");

        t.desktop.messages.clear();
        d.按钮1->click();
        EXPECT_EQ(t.desktop.messages, QStringList{Q("已经清除第1考场的监考老师!")});
        EXPECT_EQ(Setting("考场地点", "已经设置"), "");
        EXPECT_EQ(Setting("考场地点", "第1考场"), "");
        EXPECT_EQ(Setting("监考设置", "第1考场老师"), "");
        EXPECT_EQ(d.编辑框1->text(), QString());
        EXPECT_EQ(d.编辑框2->text(), QString());
        EXPECT_EQ(d.组合框1->currentText(), QString());
        // The freed class is not put back into the open window's list. The next opening, below,
        // offers all three again.
        EXPECT_EQ(Items(d.组合框1), (QStringList{Q("一(2)班"), Q("二(1)班")}));
        // The classes sitting in the room belong to 考场设置, which a clear of the invigilators leaves
        // alone.
        EXPECT_EQ(ItemTexts(d.列表框3), QStringList{Q("一(1)班")});
        EXPECT_EQ(SelectedText(d.列表框1), Q("第1考场"));
    });
    InWindow([](InvigilationDialog& d) { EXPECT_EQ(d.组合框1->count(), 3); });
}

// A room's earlier location is free again once the room has another: it is offered at the next
// opening.
TEST_F(InvigilationTest, ChangingTheLocationFreesTheOldOne) {
    StartExam();
    InWindow([&](InvigilationDialog& d) {
        SelectRoom(d, "第1考场");
        Type(d, "A", "", "");
        ChooseOffered(d, "一(1)班");
        d.按钮2->click();
        // The same room takes a second location. If the first stayed in 已经设置, the list would read
        // 一(1)班,一(2)班, and no room would hold 一(1)班.
        ChooseOffered(d, "一(2)班");
        d.按钮2->click();
    });
    EXPECT_EQ(Setting("考场地点", "第1考场"), "一(2)班");
    EXPECT_EQ(Setting("考场地点", "已经设置"), "一(2)班,");
    InWindow([&](InvigilationDialog& d) {
        EXPECT_EQ(Items(d.组合框1), (QStringList{Q("一(1)班"), Q("二(1)班")}));
        SelectRoom(d, "第1考场");
        // Clearing frees the location the room has now, which leaves the used list empty.
        d.按钮1->click();
    });
    EXPECT_EQ(Setting("考场地点", "已经设置"), "");
}

TEST_F(InvigilationTest, ClearWithoutARoomWritesNothing) {
    StartExam();
    Seed("监考设置", "第1考场老师", "A,");
    const std::string before = SetIniBytes();
    InWindow([&](InvigilationDialog& d) {
        // A location without a room gives the clear nothing to act on, so it must end with the
        // message alone.
        d.组合框1->setEditText(Q("一(1)班"));
        d.按钮1->click();
    });
    EXPECT_EQ(t.desktop.messages, QStringList{Q("未选择考场!")});
    EXPECT_EQ(SetIniBytes(), before);
}

// Looks for the bracketed section name in the raw bytes, since reading an item gives an empty text
// both for a removed section and for an emptied item. The name is converted because the file is in
// GBK, and must consist of GBK characters, as the result is dereferenced unchecked.
bool FileHasSection(const std::string& bytes, std::string_view section) {
    std::string header(1, '[');
    header.append(section).append(1, ']');
    return bytes.find(*Utf8ToGbk(header)) != std::string::npos;
}

TEST_F(InvigilationTest, ClearAllAnsweredNoChangesNothing) {
    StartExam();
    Seed("监考设置", "第1考场老师", "A,");
    Seed("考场地点", "第1考场", "一(1)班");
    const std::string before = SetIniBytes();
    // The answer is queued before the click that asks; the recorded question then proves that the
    // refusal came from it.
    t.desktop.yesNoAnswers = {false};
    InWindow([](InvigilationDialog& d) { d.按钮3->click(); });
    EXPECT_EQ(t.desktop.questions, QStringList{Q("确定要清除全部监考设置吗?")});
    EXPECT_TRUE(t.desktop.messages.isEmpty());
    EXPECT_EQ(SetIniBytes(), before);
}

TEST_F(InvigilationTest, ClearAllAnsweredYesRemovesBothSections) {
    StartExam();
    Seed("考场设置", "第1考场", "一(1)班,");
    Seed("监考设置", "第1考场老师", "A,B,");
    Seed("考场地点", "第1考场", "一(1)班");
    Seed("考场地点", "已经设置", "一(1)班,");
    t.desktop.yesNoAnswers = {true};
    InWindow([&](InvigilationDialog& d) {
        SelectRoom(d, "第1考场");
        d.按钮3->click();
        EXPECT_EQ(t.desktop.messages, QStringList{Q("已经清除所有的监考老师!")});
        // Clearing all leaves the fields as they were, so they show the old values until a room is
        // selected again.
        EXPECT_EQ(d.编辑框1->text(), Q("A"));
        EXPECT_EQ(d.组合框1->currentText(), Q("一(1)班"));

        // Selecting the same room once more has to reload it, now from sections that are gone.
        SelectRoom(d, "第1考场");
        EXPECT_EQ(d.编辑框1->text(), QString());
        EXPECT_EQ(d.组合框1->currentText(), QString());
    });
    const std::string after = SetIniBytes();
    EXPECT_FALSE(FileHasSection(after, "监考设置"));
    EXPECT_FALSE(FileHasSection(after, "考场地点"));
    // The seating in 考场设置 is a separate section and survives.
    EXPECT_EQ(Setting("考场设置", "第1考场"), "一(1)班,");
}

TEST_F(InvigilationTest, LoweredRoomCountKeepsWhatIsStored) {
    StartExam();
    InWindow([&](InvigilationDialog& d) {
        SelectRoom(d, "第3考场");
        Type(d, "A", "", "");
        ChooseOffered(d, "二(1)班");
        d.按钮2->click();
    });
    t.ClickCheckBox(t->选择框1);
    t.ChooseRoomCount(2);
    InWindow([](InvigilationDialog& d) {
        EXPECT_EQ(ItemTexts(d.列表框1), (QStringList{Q("第1考场"), Q("第2考场")}));
        // 二(1)班 is still withheld, although the list no longer shows the room that holds it: the
        // used locations do not depend on the room count.
        EXPECT_EQ(Items(d.组合框1), (QStringList{Q("一(1)班"), Q("一(2)班")}));
    });
    // The items of a room beyond the new count stay in set.ini unchanged.
    EXPECT_EQ(Setting("监考设置", "第3考场老师"), "A,");
    EXPECT_EQ(Setting("考场地点", "第3考场"), "二(1)班");
}

}  // namespace
}  // namespace quarnel::test
