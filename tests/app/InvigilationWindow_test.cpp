// SPDX-License-Identifier: GPL-3.0-or-later
// Opening the invigilation window: the form of the window, the three checks of 按钮5 in their
// order, and the label workbook's opening without checks.
#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "app/InvigilationFixture.h"
#include "app/OutputActions.h"
#include "support/FormCheck.h"

namespace quarnel::test {
namespace {

// Each row gives the object name, the Qt class, the caption and the geometry as x, y, width,
// height, so 标签1 is 80 wide and 24 high at (8, 14). The names are also used as lookup keys below,
// so renaming, moving or recaptioning a control in the dialog needs the same change here.
const ControlRow kForm[] = {
    {"标签1", "QLabel", "考场:", {8, 14, 80, 24}},
    {"列表框1", "QListWidget", "", {8, 43, 112, 200}},
    {"标签3", "QLabel", "考试班级:", {128, 17, 64, 24}},
    {"列表框3", "QListWidget", "", {126, 43, 96, 40}},
    {"按钮2", "QPushButton", "设置", {237, 41, 72, 28}},
    {"标签5", "QLabel", "考场地点:", {128, 83, 64, 23}},
    {"按钮1", "QPushButton", "清除", {240, 81, 72, 28}},
    {"组合框1", "QComboBox", "", {126, 112, 100, 20}},
    {"标签2", "QLabel", "监考老师一:", {128, 145, 80, 24}},
    {"编辑框1", "QLineEdit", "", {128, 169, 96, 24}},
    {"标签4", "QLabel", "监考老师二:", {128, 193, 80, 24}},
    {"编辑框2", "QLineEdit", "", {128, 218, 96, 24}},
    {"按钮3", "QPushButton", "清除全部", {240, 215, 72, 28}},
};

TEST_F(InvigilationTest, FormHasEveryControlWithItsNameKindCaptionAndGeometry) {
    StartExam();
    InWindow([&](InvigilationDialog& d) {
        EXPECT_EQ(d.windowTitle(), Q("监考设置"));
        EXPECT_EQ(d.parentWidget(), &t.window());
        // Equal minimum and maximum sizes mean the user cannot resize the window.
        EXPECT_EQ(d.minimumSize(), d.maximumSize());
        ExpectControls(d, kForm);
        for (const ControlRow& row : kForm) {
            const QWidget* w = d.findChild<QWidget*>(Q(row.name));
            // A failed ASSERT returns from the lambda alone, which still keeps the null pointer
            // from being used in the two checks after it.
            ASSERT_NE(w, nullptr) << row.name;
            EXPECT_FALSE(w->isHidden()) << row.name;
            EXPECT_TRUE(w->isEnabled()) << row.name;
        }
        // The object name and the member pointer must lead to the same widget, as the tests use
        // both ways to reach a control.
        EXPECT_EQ(d.findChild<QWidget*>(Q("编辑框1")), d.编辑框1);
        EXPECT_EQ(d.findChild<QWidget*>(Q("组合框1")), d.组合框1);
        EXPECT_TRUE(d.组合框1->isEditable());
        for (QLineEdit* teacher : {d.编辑框1, d.编辑框2}) {
            EXPECT_EQ(teacher->palette().color(QPalette::Text), QColor(0, 0, 255));
        }
    });
}

// The exam each row opens: its name, its students (none: a database without students; -1: no
// database at all) and its stored rooms.
struct OpeningCase {
    const char* what;
    const char* exam;
    int students;
    int rooms;
    const char* message;
    // Whether the refusal enables 组合框1 and clears 选择框1, so that the room count can be chosen.
    bool unlocks;
};

// Each row passes the checks before the one it targets and may fail later ones too. The fourth has
// neither roster nor rooms and must report the roster alone, which proves the order.
const OpeningCase kRefusedOpenings[] = {
    {"empty exam name first", "", -1, 0, "请填入本次考试的名称!", false},
    {"exam name outside the folder", "../x", -1, 0, "考试名称中不能含有\"/\",请修改考试名称!",
     false},
    {"no student in the roster", "期中", 0, 3, "未导入学生名册,不能设置考场,请先导入名册!", false},
    {"roster before rooms", "期中", -1, 0, "未导入学生名册,不能设置考场,请先导入名册!", false},
    {"no rooms", "期中", 2, 0, "请先选择考场数!", true},
};

TEST(InvigilationOpening, ChecksRefuseInOrderWithOneMessage) {
    for (const OpeningCase& c : kRefusedOpenings) {
        SCOPED_TRACE(c.what);
        TestWindow t;
        // Zero students still creates the exam's database, while -1 skips it. A row with stored
        // rooms needs the database, because WriteSetting fails without one.
        if (c.students >= 0) SeedExam(t.programFolder(), "期中", MakeClass(1, 1, c.students));
        if (c.rooms > 0) {
            EXPECT_TRUE(ExamWorkspace::WriteSetting(t.programFolder(), "期中", "班级设置", "班级数",
                                                    std::to_string(c.rooms)));
        }
        t.Start();
        t.TypeExamName(c.exam);
        // Locked, as after a chosen count, so that the unlock of the refusal shows.
        t->组合框1->setEnabled(false);
        t->选择框1->setChecked(true);
        t.desktop.messages.clear();

        t.Click(t->按钮5);

        EXPECT_EQ(t.desktop.modalCount, 0);
        // Comparing the whole list also fails when a later check adds a second message.
        EXPECT_EQ(t.desktop.messages, QStringList{Q(c.message)});
        EXPECT_EQ(t->组合框1->isEnabled(), c.unlocks);
        EXPECT_EQ(t->选择框1->isChecked(), !c.unlocks);
    }
}

TEST_F(InvigilationTest, OpensModallyWhenEveryCheckPasses) {
    StartExam();
    InWindow([](InvigilationDialog&) {});
    EXPECT_TRUE(t.desktop.messages.isEmpty());
    EXPECT_FALSE(t->组合框1->isEnabled());
}

TEST_F(InvigilationTest, LabelWorkbookOpensWithoutTheChecks) {
    StartExam();
    t->标签16->setText(Q("没有学生名册"));
    // The expectations in the script run only if a dialog opens, so without this flag the test
    // would pass when none does.
    bool ran = false;
    t.desktop.modalScripts.push_back([&](QDialog& dialog) {
        auto* d = dynamic_cast<InvigilationDialog*>(&dialog);
        // A dialog of another type ends the script here, before the flag is set, so the check
        // after RunOperation fails as well.
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->列表框1->count(), 3);
        ran = true;
    });
    // Runs the operation directly instead of clicking 按钮5, whose checks are the ones that must not
    // apply here.
    t->RunOperation(&actions::ShowInvigilationWindow);
    EXPECT_TRUE(ran);
    EXPECT_TRUE(t.desktop.messages.isEmpty());
}

}  // namespace
}  // namespace quarnel::test
