// SPDX-License-Identifier: GPL-3.0-or-later
// The automatic allocation window through 按钮8 of the main window: the checks before it opens,
// its form and defaults, the preview table, 取消 changing nothing, 确定 placing the students and
// refreshing the main window as a manual choice does, and 撤销自动编排 giving the exam back.
#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include "app/AllocationFixture.h"
#include "app/AutoAllocationDialog.h"
#include "app/DialogForm.h"
#include "app/InvigilationDialog.h"
#include "exam/AutoAllocationApply.h"
#include "exam/ExamTexts.h"

namespace quarnel::test {
namespace {

using Row = std::vector<std::string>;

const ControlRow kForm[] = {
    {"studentsPerRoomCaption", "QLabel", "每考场人数:", {12, 12, 76, 24}},
    {"studentsPerRoomBox", "QLineEdit", "30", {92, 14, 56, 20}},
    {"arrangementGroup", "QGroupBox", "", {12, 44, 152, 100}},
    {"twoClassesOption", "QRadioButton", "两班交叉", {24, 66, 128, 20}},
    {"oneClassOption", "QRadioButton", "单班", {24, 90, 128, 20}},
    {"fillSidesBox", "QCheckBox", "尽量坐满", {24, 116, 128, 20}},
    {"sameGradeBox", "QCheckBox", "同年级同考场", {24, 150, 140, 24}},
    {"classesGroup", "QGroupBox", "", {12, 180, 152, 162}},
    {"allClassesOption", "QRadioButton", "全部待选班级", {24, 202, 128, 20}},
    {"chosenGradesOption", "QRadioButton", "所选年级", {24, 226, 128, 20}},
    {"gradeList", "QListWidget", "", {24, 252, 128, 78}},
    {"previewTable", "QTableWidget", "", {176, 12, 372, 300}},
    {"previewSummary", "QLabel", "", {176, 318, 372, 24}},
    {"previewButton", "QPushButton", "预览", {12, 356, 80, 28}},
    {"undoButton", "QPushButton", "撤销自动编排", {104, 356, 104, 28}},
    {"applyButton", "QPushButton", "确定", {376, 356, 80, 28}},
    {"cancelButton", "QPushButton", "取消", {468, 356, 80, 28}},
};

// The worked example of the README: 一(1)班 45, 一(2)班 42, 一(3)班 40; and 二(1)班 of 12.
std::vector<Student> School() {
    return Interleaved(
        {MakeClass(1, 1, 45), MakeClass(1, 2, 42), MakeClass(1, 3, 40), MakeClass(2, 1, 12)});
}

Row TableRow(const QTableWidget* table, int row) {
    Row cells;
    for (int c = 0; c < table->columnCount(); ++c) {
        const QTableWidgetItem* item = table->item(row, c);
        cells.push_back(item ? Utf8(item->text()) : std::string());
    }
    return cells;
}

class AutoAllocationWindow : public ::testing::Test, public AllocationSession {
  protected:
    // Clicks 按钮8 and runs script inside the window it opens.
    void InWindow(const std::function<void(AutoAllocationDialog&)>& script) {
        t.InDialog(t->按钮8, script);
    }
    QStringList Items(const QListWidget* list) const { return ItemTexts(list); }
};

TEST_F(AutoAllocationWindow, OpensOnlyForAnExamWithARoster) {
    struct Case {
        const char* name;
        const char* examName;
        const char* message;
    };
    for (const Case& c :
         {Case{"no name", "", exam::kNoExamName}, Case{"no roster", "期末", exam::kNoRoster}}) {
        SCOPED_TRACE(c.name);
        AllocationSession session;
        session.t.Start();
        session.t.TypeExamName(c.examName);
        session.t.desktop.modalScripts.push_back([](QDialog&) { FAIL() << "window opened"; });
        session.t.Click(session.t->按钮8);
        EXPECT_EQ(session.t.desktop.modalCount, 0);
        EXPECT_EQ(session.t.desktop.messages, QStringList{Q(c.message)});
    }
}

TEST_F(AutoAllocationWindow, FormDefaultsAndGrades) {
    StartExam(School(), 2);
    InWindow([&](AutoAllocationDialog& d) {
        EXPECT_EQ(d.objectName(), "AutoAllocationDialog");
        EXPECT_EQ(d.windowTitle(), Q("自动编排"));
        EXPECT_EQ(d.parentWidget(), &t.window());
        EXPECT_EQ(d.minimumSize(), d.maximumSize());
        ExpectControls(d, kForm);
        ExpectNoControlOutside(d, {kForm});
        EXPECT_EQ(d.arrangementGroup->title(), Q("编排方式"));
        EXPECT_EQ(d.classesGroup->title(), Q("编排班级"));
        EXPECT_TRUE(d.twoClassesOption->isChecked());
        EXPECT_TRUE(d.sameGradeBox->isChecked());
        EXPECT_TRUE(d.allClassesOption->isChecked());
        EXPECT_FALSE(d.gradeList->isEnabled());
        EXPECT_EQ(Items(d.gradeList), (QStringList{Q("一年级"), Q("二年级")}));
        EXPECT_FALSE(d.undoButton->isEnabled());
        QTest::keyClicks(d.studentsPerRoomBox, "a-1");
        EXPECT_EQ(d.studentsPerRoomBox->text(), "301");
        d.chosenGradesOption->click();
        EXPECT_TRUE(d.gradeList->isEnabled());
        EXPECT_FALSE(d.allClassesOption->isChecked());
        EXPECT_TRUE(d.twoClassesOption->isChecked()) << "the two choices are separate";
    });
}

TEST_F(AutoAllocationWindow, PreviewShowsTheRoomsAndCancelChangesNothing) {
    StartExam(School(), 2);
    const auto before = SnapshotTree(t.programFolder());
    InWindow([&](AutoAllocationDialog& d) {
        t.Click(d.previewButton);
        const QTableWidget* table = d.previewTable;
        ASSERT_EQ(table->rowCount(), 7);
        EXPECT_EQ(TableRow(table, 0), (Row{"第1考场", "一(1)班", "1-15", "一(2)班", "1-14", "29"}));
        EXPECT_EQ(TableRow(table, 2),
                  (Row{"第3考场", "一(1)班", "31-45", "一(2)班", "29-42", "29"}));
        EXPECT_EQ(TableRow(table, 5), (Row{"第6考场", "一(3)班", "28-40", "", "", "13"}));
        EXPECT_EQ(TableRow(table, 6), (Row{"第7考场", "二(1)班", "1-12", "", "", "12"}));
        EXPECT_EQ(d.previewSummary->text(),
                  Q("共使用考场7个,安排学生139人,空余座位71个,考场数为7"));
        t.Click(d.cancelButton);
        EXPECT_EQ(d.result(), QDialog::Rejected);
    });
    EXPECT_TRUE(t.desktop.messages.isEmpty());
    EXPECT_TRUE(SnapshotTree(t.programFolder()) == before);
    EXPECT_EQ(t->列表框1->count(), 2);
    EXPECT_EQ(t->列表框2->count(), 4);
}

TEST_F(AutoAllocationWindow, ApplyPlacesEveryoneAndRefreshesTheMainWindow) {
    StartExam(School(), 2);
    t.SelectText(t->列表框1, "第1考场");
    t.SelectText(t->列表框2, "一(1)班");
    InWindow([&](AutoAllocationDialog& d) {
        t.Click(d.applyButton);
        EXPECT_EQ(d.result(), QDialog::Accepted);
    });
    EXPECT_TRUE(t.desktop.messages.isEmpty());
    EXPECT_EQ(Setting("班级设置", "班级数"), "7");
    EXPECT_EQ(PlacedClasses(), "一(1)班,一(2)班,一(3)班,二(1)班,");
    EXPECT_EQ(Rooms(1, 3),
              RoomsOf(40, {{1, 14, "第4考场"}, {15, 27, "第5考场"}, {28, 40, "第6考场"}}));
    EXPECT_EQ(Rooms(2, 1), RoomsOf(12, {{1, 12, "第7考场"}}));
    // As after a chosen room count: the rooms listed, the count shown and locked, no selection.
    EXPECT_EQ(t->列表框1->count(), 7);
    EXPECT_EQ(t->列表框2->count(), 0);
    EXPECT_EQ(t->组合框1->currentText(), "7");
    EXPECT_FALSE(t->组合框1->isEnabled());
    EXPECT_TRUE(t->选择框1->isChecked());
    EXPECT_EQ(t->列表框3->count(), 0);
    EXPECT_EQ(t->编辑框2->text(), "");
    // The room's classes as a manual allocation shows them.
    t.SelectText(t->列表框1, "第2考场");
    EXPECT_EQ(Items(t->列表框3), (QStringList{Q("一(1)班"), Q("一(2)班")}));
}

// 尽量坐满: every side a full half room but each class's rest, previewed and applied.
TEST_F(AutoAllocationWindow, FillingTheRoomsCutsClassesIntoFullSides) {
    StartExam(School(), 2);
    InWindow([&](AutoAllocationDialog& d) {
        EXPECT_FALSE(d.fillSidesBox->isChecked());
        t.Click(d.previewButton);
        d.fillSidesBox->click();
        EXPECT_EQ(d.previewTable->rowCount(), 0) << "the even parts' preview is gone";
        t.Click(d.previewButton);
        ASSERT_EQ(d.previewTable->rowCount(), 7);
        EXPECT_EQ(TableRow(d.previewTable, 0),
                  (Row{"第1考场", "一(1)班", "1-15", "一(2)班", "1-15", "30"}));
        EXPECT_EQ(TableRow(d.previewTable, 2),
                  (Row{"第3考场", "一(1)班", "31-45", "一(2)班", "31-42", "27"}));
        EXPECT_EQ(TableRow(d.previewTable, 5), (Row{"第6考场", "一(3)班", "31-40", "", "", "10"}));
        EXPECT_EQ(d.previewSummary->text(),
                  Q("共使用考场7个,安排学生139人,空余座位71个,考场数为7"));
        t.Click(d.applyButton);
    });
    EXPECT_TRUE(t.desktop.messages.isEmpty());
    EXPECT_EQ(Rooms(1, 2),
              RoomsOf(42, {{1, 15, "第1考场"}, {16, 30, "第2考场"}, {31, 42, "第3考场"}}));
    EXPECT_EQ(Rooms(1, 3),
              RoomsOf(40, {{1, 15, "第4考场"}, {16, 30, "第5考场"}, {31, 40, "第6考场"}}));
}

TEST_F(AutoAllocationWindow, UndoGivesTheExamBackAndIsOfferedOnlyAfterAnApply) {
    StartExam(School(), 2);
    Choose("第2考场", "二(1)班");
    Add("1", "5");
    const std::string before = SetIniBytes();
    InWindow([&](AutoAllocationDialog& d) { t.Click(d.applyButton); });
    ASSERT_NE(SetIniBytes(), before);
    ASSERT_EQ(t->列表框2->count(), 0);

    InWindow([&](AutoAllocationDialog& d) {
        ASSERT_TRUE(d.undoButton->isEnabled());
        t.desktop.yesNoAnswers = {false};
        t.Click(d.undoButton);
        EXPECT_NE(SetIniBytes(), before) << "No keeps the plan";
        t.desktop.yesNoAnswers = {true};
        t.Click(d.undoButton);
        EXPECT_EQ(SetIniBytes(), before);
        EXPECT_FALSE(d.undoButton->isEnabled());
        // The main window shows the exam as before while the window is still open.
        EXPECT_EQ(t->列表框1->count(), 2);
        EXPECT_EQ(t->列表框2->count(), 4);
        t.Click(d.cancelButton);
    });
    // The question says what will be undone, the message what was.
    // 二(1)班's other students join it in 第2考场, which has free desks: one room fewer is made.
    const QString rooms = Q("第1考场,第3考场,第4考场,第5考场,第6考场等6个考场");
    const QString question = Q("撤销后") + rooms +
                             Q("的安排恢复到自动编排之前,考场数为2,各考场的监考老师和考场地点"
                               "保留.确定要撤销自动编排吗?");
    EXPECT_EQ(t.desktop.questions, QStringList({question, question}));
    EXPECT_EQ(t.desktop.messages,
              QStringList({Q("已撤销自动编排:") + rooms +
                           Q("的安排已恢复,考场数为2,监考老师和考场地点已保留.")}));
    EXPECT_EQ(Rooms(2, 1), RoomsOf(12, {{1, 5, "第2考场"}}));
    EXPECT_EQ(Rooms(1, 1), RoomsOf(45, {}));
}

// Invigilators and locations set after the plan stay for the rooms that still exist; a room the
// plan added goes with its invigilators, and its location is offered again.
TEST_F(AutoAllocationWindow, UndoKeepsTheInvigilationOfTheRoomsThatStay) {
    StartExam(School(), 2);
    InWindow([&](AutoAllocationDialog& d) { t.Click(d.applyButton); });
    ASSERT_EQ(Setting("班级设置", "班级数"), "7");
    t.InInvigilationWindow(t->按钮5, [&](InvigilationDialog& d) {
        t.SetInvigilation(d, "第1考场", "一(1)班", "张老师", "李老师");
        t.SetInvigilation(d, "第7考场", "一(2)班", "王老师", "");
    });
    t.desktop.messages.clear();
    InWindow([&](AutoAllocationDialog& d) {
        t.desktop.yesNoAnswers = {true};
        t.Click(d.undoButton);
    });
    EXPECT_EQ(Setting("班级设置", "班级数"), "2");
    EXPECT_EQ(Setting("考场设置", "第1考场"), "");
    EXPECT_EQ(PlacedClasses(), "");
    EXPECT_EQ(Setting("监考设置", "第1考场老师"), "张老师,李老师,");
    EXPECT_EQ(Setting("考场地点", "第1考场"), "一(1)班");
    EXPECT_EQ(Setting("监考设置", "第7考场老师"), "");
    EXPECT_EQ(Setting("考场地点", "第7考场"), "");
    EXPECT_EQ(Setting("考场地点", "已经设置"), "一(1)班,");
    EXPECT_EQ(Rooms(1, 1), RoomsOf(45, {}));
    EXPECT_EQ(t->列表框1->count(), 2);
    EXPECT_EQ(t->列表框2->count(), 4);
    EXPECT_EQ(t.desktop.messages.size(), 1);
}

TEST_F(AutoAllocationWindow, SelectedGradesAloneArePlaced) {
    StartExam(School(), 0);
    InWindow([&](AutoAllocationDialog& d) {
        d.chosenGradesOption->click();
        t.Click(d.previewButton);
        EXPECT_EQ(d.previewTable->rowCount(), 0);
        d.gradeList->item(1)->setCheckState(Qt::Checked);
        d.oneClassOption->click();
        t.Click(d.previewButton);
        ASSERT_EQ(d.previewTable->rowCount(), 1);
        EXPECT_EQ(TableRow(d.previewTable, 0), (Row{"第1考场", "二(1)班", "1-12", "", "", "12"}));
        // A changed option takes the preview away: it would no longer be what 确定 applies.
        d.studentsPerRoomBox->setText("10");
        EXPECT_EQ(d.previewTable->rowCount(), 0);
        EXPECT_EQ(d.previewSummary->text(), "");
        t.Click(d.applyButton);
    });
    EXPECT_EQ(t.desktop.messages, QStringList{Q("未选择年级!")});
    EXPECT_EQ(Items(t->列表框2), (QStringList{Q("一(1)班"), Q("一(2)班"), Q("一(3)班")}));
    EXPECT_EQ(Rooms(2, 1), RoomsOf(12, {{1, 6, "第1考场"}, {7, 12, "第2考场"}}));
}

TEST_F(AutoAllocationWindow, BadOptionsAreRefusedWithTheirMessageAndChangeNothing) {
    struct Case {
        const char* perRoom;
        bool single;
        const char* message;
    };
    const Case cases[] = {
        {"", false, "请填入每考场人数!"},
        {"1", false, "每考场人数不能小于2!"},
        {"0", true, "每考场人数不能小于1!"},
    };
    StartExam(School(), 2);
    const auto before = SnapshotTree(t.programFolder());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        t.desktop.messages.clear();
        InWindow([&](AutoAllocationDialog& d) {
            d.studentsPerRoomBox->setText(c.perRoom);
            if (c.single) d.oneClassOption->click();
            t.Click(d.previewButton);
            t.Click(d.applyButton);
            EXPECT_EQ(d.result(), QDialog::Rejected) << "still open";
        });
        EXPECT_EQ(t.desktop.messages, (QStringList{Q(c.message), Q(c.message)}));
        EXPECT_TRUE(SnapshotTree(t.programFolder()) == before);
    }
}

}  // namespace
}  // namespace quarnel::test
