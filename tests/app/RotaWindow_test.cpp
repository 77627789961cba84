// SPDX-License-Identifier: GPL-3.0-or-later
// The invigilation schedule window through 按钮11 of the main window: opened only for an exam with
// a roster; the timetable and the teacher list edited in their tables and saved, a fault refused
// with its cell; the automatic assignment asked about missing places; choosing a teacher for a
// place with the reasons of the others, a forced place after a Yes, lock, clear, undo, export.
#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <deque>

#include "app/Controls.h"
#include "app/DialogForm.h"
#include "app/RotaDialog.h"
#include "exam/Exam.h"
#include "exam/ExamTexts.h"
#include "rota/RotaEdits.h"
#include "support/ExamFixture.h"
#include "support/TestWindow.h"

namespace quarnel::test {
namespace {

constexpr const char* kExam = "期中";

using Rows = std::vector<std::vector<std::string>>;

// The window's own controls and its tabs' (in each tab's coordinates, once the window is shown
// and its tabs laid out), as an exam without a timetable shows them.
const ControlRow kWindowForm[] = {
    {"tabs", "QTabWidget", "", {8, 8, 704, 432}},
};
const ControlRow kTimetableTab[] = {
    {"timetableTable", "QTableWidget", "", {8, 8, 680, 344}},
    {"timetableImportButton", "QPushButton", "导入场次表...", {8, 364, 120, 28}},
    {"timetableBlankButton", "QPushButton", "空白场次表...", {136, 364, 120, 28}},
    {"timetableAddRowButton", "QPushButton", "添加一行", {376, 364, 96, 28}},
    {"timetableRemoveRowButton", "QPushButton", "删除所选行", {480, 364, 96, 28}},
    {"timetableSaveButton", "QPushButton", "保存", {608, 364, 80, 28}},
};
const ControlRow kTeacherTab[] = {
    {"teacherTable", "QTableWidget", "", {8, 8, 680, 344}},
    {"teacherImportButton", "QPushButton", "导入教师名单...", {8, 364, 120, 28}},
    {"teacherBlankButton", "QPushButton", "空白教师名单...", {136, 364, 120, 28}},
    {"teacherAddRowButton", "QPushButton", "添加一行", {376, 364, 96, 28}},
    {"teacherRemoveRowButton", "QPushButton", "删除所选行", {480, 364, 96, 28}},
    {"teacherSaveButton", "QPushButton", "保存", {608, 364, 80, 28}},
};
const ControlRow kScheduleTab[] = {
    {"invigilatorsPerRoomCaption", "QLabel", "每考场监考人数:", {8, 8, 100, 24}},
    {"invigilatorsPerRoomBox", "QComboBox", "2", {108, 10, 48, 20}},
    {"classRuleBox", "QCheckBox", "本班回避", {176, 8, 88, 24}},
    {"subjectRuleBox", "QCheckBox", "本学科回避", {272, 8, 100, 24}},
    {"scheduleTable", "QTableWidget", "", {8, 36, 480, 316}},
    {"teacherChoicesCaption", "QLabel", "可选监考老师(最多选两位):", {496, 8, 192, 24}},
    {"teacherChoiceList", "QListWidget", "", {496, 36, 192, 244}},
    {"swapRoomBox", "QComboBox", "", {496, 290, 112, 24}},
    {"swapButton", "QPushButton", "交换", {616, 288, 72, 28}},
    {"setPlaceButton", "QPushButton", "设置", {496, 324, 192, 28}},
    {"autoAssignButton", "QPushButton", "自动安排", {8, 364, 80, 28}},
    {"lockButton", "QPushButton", "锁定", {96, 364, 64, 28}},
    {"clearButton", "QPushButton", "清除", {168, 364, 64, 28}},
    {"undoButton", "QPushButton", "撤销", {240, 364, 64, 28}},
    {"exportButton", "QPushButton", "导出...", {312, 364, 72, 28}},
    {"summaryLine", "QLabel", "共需0人次,已安排0,缺0", {392, 364, 296, 28}},
};

// Types rows into a table below its heading, one new row each, as the operator would.
void Type(QPushButton* addRow, QTableWidget* table, const Rows& rows) {
    for (const auto& cells : rows) {
        addRow->click();
        const int row = table->rowCount() - 1;
        for (std::size_t c = 0; c < cells.size(); ++c) {
            table->setItem(row, int(c), new QTableWidgetItem(Q(cells[c])));
        }
    }
}

std::string CellText(const QTableWidget* table, int row, int col) {
    const QTableWidgetItem* item = table->item(row, col);
    return item ? Utf8(item->text()) : std::string();
}

QStringList Items(const QListWidget* list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
    return texts;
}
QStringList Items(const QComboBox* box) {
    QStringList texts;
    for (int i = 0; i < box->count(); ++i) texts << box->itemText(i);
    return texts;
}

// 期中 in three rooms of one class each: 一(1)班, 一(2)班, 二(1)班.
class RotaWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        std::vector<Student> students;
        const std::pair<int, int> classes[] = {{1, 1}, {1, 2}, {2, 1}};
        for (int r = 0; r < 3; ++r) {
            for (Student& s : MakeClass(classes[r].first, classes[r].second, 4)) {
                s.room = "第" + std::to_string(r + 1) + "考场";
                students.push_back(s);
            }
        }
        SeedExam(t.programFolder(), kExam, students);
        PlanRooms(t.programFolder(), kExam,
                  {{"一(1)班,", "", "一(1)班"}, {"一(2)班,", "", ""}, {"二(1)班,", "", ""}},
                  "一(1)班,一(2)班,二(1)班,");
        t.Start();
    }
    // Clicks 按钮11 and runs script inside the window it opens.
    void InWindow(const std::function<void(RotaDialog&)>& script) { t.InDialog(t->按钮11, script); }
    void FillLists(RotaDialog& w) {
        Type(w.timetableAddRowButton, w.timetableTable,
             {{"1", "2027-01-12", "8:00", "9:30", "语文", "数学"},
              {"2", "2027-01-12", "10:00", "11:30", "数学", ""}});
        w.timetableSaveButton->click();
        Type(w.teacherAddRowButton, w.teacherTable,
             {{"张伟", "语文", "一(1)班"}, {"王芳", "数学"}, {"李娜"}, {"赵敏"}});
        w.teacherSaveButton->click();
        EXPECT_EQ(t.desktop.messages, QStringList({"已保存考试场次2场", "已保存教师4人"}));
        t.desktop.messages.clear();
    }
    void Select(RotaDialog& w, int room, int session) {
        w.scheduleTable->clearSelection();
        w.scheduleTable->item(room, session)->setSelected(true);
    }

    TestWindow t;
};

TEST(RotaWindowOpening, NeedsAnExamWithARoster) {
    TestWindow t;
    t.Start();
    t.TypeExamName("期末");
    t.desktop.modalScripts.push_back([](QDialog&) { FAIL() << "window opened"; });
    t.Click(t->按钮11);
    EXPECT_EQ(t.desktop.modalCount, 0);
    EXPECT_EQ(t.desktop.messages, QStringList{Q(exam::kNoRoster)});
}

TEST_F(RotaWindow, TheFormNamesEveryControlByItsRole) {
    InWindow([&](RotaDialog& w) {
        EXPECT_EQ(w.objectName(), "RotaDialog");
        EXPECT_EQ(w.minimumSize(), w.maximumSize());
        EXPECT_EQ(w.size(), QSize(720, 448));
        w.show();
        ExpectControls(w, kWindowForm);
        ASSERT_EQ(w.tabs->count(), 3);
        const std::span<const ControlRow> tabForms[] = {kTimetableTab, kTeacherTab, kScheduleTab};
        for (int tab = 0; tab < 3; ++tab) {
            w.tabs->setCurrentIndex(tab);  // a tab is laid out when it is shown
            ExpectControls(*w.tabs->widget(tab), tabForms[tab]);
        }
        ExpectNoControlOutside(w, {kWindowForm, kTimetableTab, kTeacherTab, kScheduleTab});
        EXPECT_EQ(w.summaryLine->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        EXPECT_FALSE(w.swapButton->autoDefault()) << "Enter in a table must not swap";
        w.hide();
    });
}

TEST_F(RotaWindow, TablesSaveTheListsAndRefuseAFaultNamingItsCell) {
    InWindow([&](RotaDialog& w) {
        EXPECT_EQ(w.windowTitle(), "监考安排");
        ASSERT_EQ(w.tabs->count(), 3);
        EXPECT_EQ(w.tabs->tabText(0), "考试场次");
        EXPECT_EQ(w.tabs->tabText(1), "教师名单");
        EXPECT_EQ(w.tabs->tabText(2), "安排");
        ASSERT_EQ(w.timetableTable->columnCount(), 6);
        EXPECT_EQ(w.timetableTable->horizontalHeaderItem(5)->text(), "二");
        EXPECT_EQ(w.teacherTable->horizontalHeaderItem(4)->text(), "不监考场次");
        Type(w.timetableAddRowButton, w.timetableTable,
             {{"1", "2027-13-12", "8:00", "9:30", "语文", ""}});
        w.timetableSaveButton->click();
        EXPECT_EQ(t.desktop.messages.back(),
                  "考试场次表第2行B列的日期\"2027-13-12\"不是日期,应写作2027-01-12或2027/1/12");
        w.timetableTable->item(0, 1)->setText("2027/1/12");
        w.timetableSaveButton->click();
        EXPECT_EQ(t.desktop.messages.back(), "已保存考试场次1场");
        EXPECT_EQ(CellText(w.timetableTable, 0, 1), "2027-01-12");  // shown as stored
        EXPECT_EQ(w.scheduleTable->columnCount(), 1);
        EXPECT_EQ(w.scheduleTable->rowCount(), 3);
    });
    // The next opening shows what was saved.
    InWindow([&](RotaDialog& w) { EXPECT_EQ(CellText(w.timetableTable, 0, 4), "语文"); });
}

TEST_F(RotaWindow, AssignsChoosesForcesLocksClearsUndoesAndExports) {
    InWindow([&](RotaDialog& w) {
        FillLists(w);
        w.invigilatorsPerRoomBox->setCurrentIndex(0);  // one invigilator per room
        Select(w, 0, 0);  // 第1考场, session 1: 张伟 teaches 一(1)班 and 语文
        EXPECT_EQ(Items(w.teacherChoiceList), QStringList({"王芳 (0场)", "李娜 (0场)", "赵敏 (0场)",
                                                           "张伟 (0场) 本班、本学科"}));
        w.teacherChoiceList->item(3)->setSelected(true);
        t.desktop.yesNoAnswers = {false};
        w.setPlaceButton->click();
        ASSERT_EQ(t.desktop.questions.size(), 1);
        EXPECT_EQ(t.desktop.questions[0],
                  "第1考场第1场的监考老师不合安排规则:\n张伟: 本班、本学科\n确定仍要这样安排吗?");
        // Until an assignment with the new choice, the places are counted with the stored two.
        EXPECT_EQ(CellText(w.scheduleTable, 0, 0), "缺2人");
        t.desktop.yesNoAnswers = {true};
        w.setPlaceButton->click();
        EXPECT_EQ(t.desktop.messages.back(), "设置成功");
        EXPECT_EQ(CellText(w.scheduleTable, 0, 0), "张伟 缺1人 [锁]");
        EXPECT_EQ(w.scheduleTable->item(0, 0)->foreground().color(), QColor(255, 0, 0));

        w.autoAssignButton->click();
        EXPECT_EQ(t.desktop.messages.back(), "共需5人次,已安排5,缺0; 每人1-2场");
        EXPECT_EQ(w.summaryLine->text(), "共需5人次,已安排5,缺0; 每人1-2场");
        EXPECT_EQ(CellText(w.scheduleTable, 2, 1), "—");  // 二(1)班 sits nothing in session 2
        EXPECT_EQ(CellText(w.scheduleTable, 0, 0), "张伟 [锁]");  // kept

        Select(w, 0, 0);
        EXPECT_EQ(w.lockButton->text(), "解锁");
        w.lockButton->click();
        EXPECT_EQ(CellText(w.scheduleTable, 0, 0), "张伟");
        // 第1考场 and 第2考场 of session 2 exchange their invigilators where the rules let them.
        Exam& exam = t->CurrentExam();
        ASSERT_TRUE(ClearRotaPlace(exam, 2, "第1考场").ok && ClearRotaPlace(exam, 2, "第2考场").ok);
        ASSERT_TRUE(SetRotaPlace(exam, 2, "第1考场", {"李娜"}, false).outcome.ok);
        ASSERT_TRUE(SetRotaPlace(exam, 2, "第2考场", {"张伟"}, false).outcome.ok);
        ASSERT_TRUE(w.Reload());
        Select(w, 0, 1);
        ASSERT_EQ(Items(w.swapRoomBox), QStringList{"第2考场"});  // 第3考场 sits nothing then
        w.swapButton->click();
        EXPECT_EQ(t.desktop.messages.back(), "张伟不能监考第1考场第2场: 本班");
        ASSERT_TRUE(SetRotaPlace(exam, 2, "第2考场", {"赵敏"}, false).outcome.ok);
        ASSERT_TRUE(w.Reload());
        Select(w, 0, 1);
        w.swapButton->click();
        EXPECT_EQ(t.desktop.messages.back(), "已交换第1考场和第2考场第2场的监考老师");
        EXPECT_EQ(CellText(w.scheduleTable, 0, 1), "赵敏 [锁]");
        EXPECT_EQ(CellText(w.scheduleTable, 1, 1), "李娜 [锁]");
        Select(w, 1, 1);
        w.clearButton->click();
        EXPECT_EQ(t.desktop.messages.back(), "已经清除第2考场第2场的监考老师!");
        EXPECT_EQ(CellText(w.scheduleTable, 1, 1), "缺1人");

        t.desktop.yesNoAnswers = {true};
        w.undoButton->click();
        EXPECT_EQ(t.desktop.messages.back(), "已撤销自动安排");
        // As before it: its one place, counted with the two per room the exam had then.
        EXPECT_EQ(w.summaryLine->text(), "共需10人次,已安排1,缺9; 每人0-1场");
        EXPECT_EQ(w.invigilatorsPerRoomBox->currentText(), "2");

        const std::filesystem::path file = t.programFolder() / "监考安排表.xls";
        t.desktop.fileAnswers.push_back(Q(file.string()));
        w.exportButton->click();
        EXPECT_EQ(t.desktop.messages.back(), "导出完毕");
        EXPECT_TRUE(std::filesystem::exists(file));
        EXPECT_EQ(t.desktop.openedDocuments.size(), 1);
    });
}

TEST_F(RotaWindow, MissingPlacesAreAskedAboutAndNoChangesNothing) {
    InWindow([&](RotaDialog& w) {
        FillLists(w);  // four teachers for six places a session
        t.desktop.yesNoAnswers = {false};
        w.autoAssignButton->click();
        ASSERT_EQ(t.desktop.questions.size(), 1);
        EXPECT_TRUE(t.desktop.questions[0].contains("第1场 2027-01-12 08:00-09:30 语文、数学: 缺"));
        EXPECT_EQ(w.summaryLine->text(), "共需10人次,已安排0,缺10; 每人0场");
        t.desktop.yesNoAnswers = {true};
        w.autoAssignButton->click();
        EXPECT_NE(w.summaryLine->text(), "共需10人次,已安排0,缺10; 每人0场");
    });
}

// Saving the teacher table asks before it takes a name the exam does not have and before it
// leaves a planned place short; No keeps the schedule as it was.
TEST_F(RotaWindow, ATeacherListWithUnknownNamesOrWithoutPlannedTeachersIsAskedAboutFirst) {
    InWindow([&](RotaDialog& w) {
        FillLists(w);
        ASSERT_TRUE(SetRotaPlace(t->CurrentExam(), 1, "第2考场", {"王芳"}, false).outcome.ok);
        ASSERT_TRUE(w.Reload());
        w.teacherTable->item(1, 0)->setText(Q("孙丽"));  // 王芳 is no longer on the list
        w.teacherTable->item(2, 1)->setText(Q("数字"));  // 李娜's subject mistyped
        const std::string unknown =
            "教师名单中以下名称与本次考试不符:\n"
            "教师名单第4行B列的学科\"数字\"不是考试场次表中的科目,最接近的是: 数学";
        const std::string short_ =
            "新的教师名单中没有已安排监考的王芳,以下1处监考将缺人:\n第1场第2考场: 王芳";
        const std::pair<std::deque<bool>, QStringList> refused[] = {
            {{false}, {Q(unknown + "\n仍要保存吗?")}},
            {{true, false}, {Q(unknown + "\n仍要保存吗?"), Q(short_ + "\n仍要保存吗?")}},
        };
        for (const auto& [answers, questions] : refused) {
            t.desktop.questions.clear();
            t.desktop.yesNoAnswers = answers;
            w.teacherSaveButton->click();
            EXPECT_EQ(t.desktop.questions, questions);
            EXPECT_EQ(t.desktop.messages, QStringList());
            EXPECT_EQ(CellText(w.scheduleTable, 1, 0), "王芳 缺1人 [锁]");
        }
        t.desktop.yesNoAnswers = {true, true};
        w.teacherSaveButton->click();
        EXPECT_EQ(t.desktop.messages,
                  QStringList{Q("已保存教师4人\n教师名单中以下名称与本次考试不符,已照原样保存:\n"
                                "教师名单第4行B列的学科\"数字\"不是考试场次表中的科目,最接近的是: "
                                "数学\n新的教师名单中没有已安排监考的王芳,以下1处监考现在缺人:\n"
                                "第1场第2考场: 王芳")});
        EXPECT_EQ(CellText(w.scheduleTable, 1, 0), "缺2人");
        EXPECT_EQ(CellText(w.teacherTable, 1, 0), "孙丽");
    });
}

}  // namespace
}  // namespace quarnel::test
