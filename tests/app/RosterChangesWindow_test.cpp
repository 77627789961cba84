// SPDX-License-Identifier: GPL-3.0-or-later
// The roster changing after the plan, in the window: an import into an exam with students asks
// 更新名册, 追加 or 取消, an update shows what it changes before it writes and proposes the late
// students alone, and 生成标签 shows the checks before printing as a question.
#include <gtest/gtest.h>

#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStringListModel>
#include <QTableWidget>

#include "app/Controls.h"
#include "app/MainWindow.h"
#include "app/RosterDialog.h"
#include "support/ExamFixture.h"
#include "support/QtText.h"
#include "support/SheetRows.h"
#include "support/TestWindow.h"

namespace quarnel::test {
namespace {

namespace fs = std::filesystem;

// Runs the main window over an exam whose three students already sit in 第1考场, then changes its
// roster by a second import or through the roster window. SetUp leaves that planned exam behind
// with the recorded messages and dialogs cleared, so a test sees only its own. Answers to
// questions, choices and file dialogs, and scripts for modal windows, are queued before the click
// that uses them. Results are read from the recorded texts, the controls and the stored roster.
constexpr const char* kExam = "期中";

// An update can pair 张三 with 张叁 because both rows carry 考号 1001; by name alone they would look
// like one student leaving and another arriving.
const std::vector<SheetRow> kRoster = {
    {"年级", "班号", "姓名", "座号", "考号"},
    {"一", "1", "张三", "1", "1001"},
    {"一", "1", "李四", "2", "1002"},
    {"一", "1", "王五", "3", "1003"},
};
// 张三 renamed, 王五 gone, 刘九 late.
const std::vector<SheetRow> kCorrected = {
    {"年级", "班号", "姓名", "座号", "考号"},
    {"一", "1", "张叁", "1", "1001"},
    {"一", "1", "李四", "2", "1002"},
    {"一", "1", "刘九", "4", "1004"},
};

class RosterChangesWindow : public ::testing::Test {
  protected:
    // The steps follow the window's own order: exam name, import, room count, then room, class and
    // places 1 to 3 before 按钮3 assigns them.
    void SetUp() override {
        t.Start();
        t.TypeExamName(kExam);
        Import(kRoster, {});
        t.ChooseRoomCount(1);
        t.SelectText(t->列表框1, "第1考场");
        t.SelectText(t->列表框2, "一(1)班");
        t->编辑框3->setText("1");
        t->编辑框4->setText("3");
        t.Click(t->按钮3);
        t.desktop.messages.clear();
        t.desktop.dialogsShown.clear();
    }
    // Writes the rows to a new workbook and clicks through the import with it. choices holds the
    // button index for the question about existing students: 0 is 更新名册, 2 is 取消.
    void Import(const std::vector<SheetRow>& rows, std::deque<int> choices) {
        const fs::path file = files / ("名册" + std::to_string(++imports) + ".xls");
        WriteSheetRows(file, 1, rows);
        // Assigning, not appending, drops an answer left unused by an earlier import, such as the
        // file name after 取消.
        t.desktop.choiceAnswers = std::move(choices);
        t.desktop.fileAnswers = {Q(file.string())};
        t.Click(t->按钮1);
    }

    TempFolder files;
    TestWindow t;
    int imports = 0;
};

TEST_F(RosterChangesWindow, AnUpdateAsksFirstShowsWhatChangesAndKeepsTheRooms) {
    t.desktop.yesNoAnswers = {true};
    Import(kCorrected, {0});
    ASSERT_EQ(t.desktop.choiceQuestions.size(), 1);
    EXPECT_EQ(
        t.desktop.choiceQuestions[0],
        Q("本次考试已有3名学生.\n更新名册: 按考号、学号或姓名对应新名册,已安排的学生考场和座位不变,"
          "新学生待安排考场,新名册中没有的学生标为退出考试,手工添加或退出的学生保持不变.\n"
          "追加: 把新名册的学生加到现有学生之后."
          "|更新名册|追加|取消"));
    ASSERT_EQ(t.desktop.questions.size(), 1);
    EXPECT_EQ(t.desktop.questions[0],
              Q("更新名册将:\n新增 1 人:\n  一(1)班 刘九\n退出 1 人:\n  一(1)班 王五\n"
                "修改 1 人:\n  一(1)班 张叁(姓名 张三→张叁)\n确定要更新名册吗?"));
    EXPECT_EQ(t.desktop.messages, QStringList{Q("名册更新完毕!新增1人,退出1人,修改1人.")});
    // 张叁, 李四 and 刘九 sit the exam; 王五 is counted apart as withdrawn.
    EXPECT_EQ(t->标签16->text(), Q("全校共有学生 3 人(另有退出考试 1 人)"));
    EXPECT_EQ(ItemTexts(t->列表框2), QStringList{Q("一(1)班")});
    // Four rows are stored, since 王五 stays on file with his room; only the fourth, 刘九, has none
    // yet.
    EXPECT_EQ(RoomsOfClass(t.programFolder(), kExam, 1, 1), RoomsOf(4, {{1, 3, "第1考场"}}));

    // The late student is proposed alone; 自动编排 seats him at a free desk of 第1考场.
    t.SelectText(t->列表框2, "一(1)班");
    EXPECT_EQ(t->编辑框3->text(), Q("4"));
    EXPECT_EQ(t->编辑框4->text(), Q("4"));
}

TEST_F(RosterChangesWindow, AnUpdateKeepsWhatTheRosterWindowChangedAndSaysWhy) {
    t.desktop.modalScripts.push_back([](QDialog& dialog) {
        // The cast is unchecked, so this script must be next in line when 按钮12 opens the roster
        // window.
        auto& roster = static_cast<RosterDialog&>(dialog);
        roster.nameBox->setText(Q("赵六"));
        roster.examNumberBox->setText(Q("1009"));
        roster.addButton->click();
        roster.students->selectRow(1);  // 李四
        roster.withdrawButton->click();
    });
    t.Click(t->按钮12);
    t.desktop.messages.clear();
    t.desktop.yesNoAnswers = {true};
    Import(kCorrected, {0});
    ASSERT_EQ(t.desktop.questions.size(), 1);
    EXPECT_EQ(t.desktop.questions[0],
              Q("更新名册将:\n新增 1 人:\n  一(1)班 刘九\n退出 1 人:\n  一(1)班 王五\n"
                "修改 1 人:\n  一(1)班 张叁(姓名 张三→张叁)\n保留 2 人:\n"
                "  一(1)班 李四(手工退出考试,新名册中仍有,仍退出考试)\n"
                "  一(1)班 赵六(手工添加,不在新名册中,仍参加考试)\n确定要更新名册吗?"));
    EXPECT_EQ(t.desktop.messages, QStringList{Q("名册更新完毕!新增1人,退出1人,修改1人,保留2人.")});
    std::vector<std::string> sitting;
    for (const Student& s : ReadRoster(t.programFolder(), kExam)) {
        if (s.status.empty()) sitting.push_back(s.name);
    }
    // 李四 and 王五 are withdrawn and drop out; 刘九 comes after 赵六 because the update adds new students
    // behind the stored ones.
    EXPECT_EQ(sitting, (std::vector<std::string>{"张叁", "赵六", "刘九"}));

    // The same list again changes nothing and still says whom it leaves as the office set them.
    t.desktop.messages.clear();
    Import(kCorrected, {0});
    // Still the one question from the first update: with nothing to write, there is nothing to
    // confirm.
    EXPECT_EQ(t.desktop.questions.size(), 1);
    EXPECT_EQ(t.desktop.messages,
              QStringList{Q("新名册与本次考试的名册相同,没有需要更新的学生.\n保留 2 人:\n"
                            "  一(1)班 李四(手工退出考试,新名册中仍有,仍退出考试)\n"
                            "  一(1)班 赵六(手工添加,不在新名册中,仍参加考试)")});
}

TEST_F(RosterChangesWindow, CancelledOrRefusedUpdatesChangeNothing) {
    const auto before = SnapshotTree(t.programFolder());
    Import(kCorrected, {2});  // 取消: no file is asked for
    EXPECT_TRUE(t.desktop.dialogsShown.empty());
    // No yes/no answer is queued in this test, and the question then counts as No.
    Import(kCorrected, {0});  // 更新名册, then No to what it changes
    EXPECT_EQ(t.desktop.questions.size(), 1);
    EXPECT_TRUE(t.desktop.messages.isEmpty());
    // That kRoster still matches the stored students also shows the refused update left no trace
    // of 张叁 or 刘九.
    Import(kRoster, {0});  // nothing to change
    EXPECT_EQ(t.desktop.messages, QStringList{Q("新名册与本次考试的名册相同,没有需要更新的学生.")});
    EXPECT_TRUE(SnapshotTree(t.programFolder()) == before);
}

TEST_F(RosterChangesWindow, LabelsAskBeforeWritingWhenTheChecksWarn) {
    t.InInvigilationWindow(t->按钮5, [&](InvigilationDialog& dialog) {
        // The teacher is set and the location left empty, so the location is the one warning the
        // question lists.
        t.SetInvigilation(dialog, "第1考场", "", "张老师", "");
    });
    t.desktop.messages.clear();
    t.Click(t->按钮2);  // No to the warnings: nothing is written
    ASSERT_EQ(t.desktop.questions.size(), 1);
    EXPECT_EQ(t.desktop.questions[0], Q("请注意:\n第1考场未设置考场地点\n仍要生成标签吗?"));
    EXPECT_TRUE(t.desktop.dialogsShown.empty());
}

}  // namespace
}  // namespace quarnel::test

namespace quarnel::test {
namespace {

// Reads the names that the exam name box completes from. The cast holds only while its completer
// uses a QStringListModel.
QStringList ExamNamesOffered(MainWindow& window) {
    return static_cast<QStringListModel*>(window.编辑框1->completer()->model())->stringList();
}

TEST_F(RosterChangesWindow, TheRosterWindowChangesOneStudentAndRemovesTheExam) {
    EXPECT_EQ(ExamNamesOffered(t.window()), QStringList{Q(kExam)});
    t.desktop.modalScripts.push_back([](QDialog& dialog) {
        auto& roster = static_cast<RosterDialog&>(dialog);
        // A failed ASSERT leaves only this lambda; the test body goes on after the window closes.
        ASSERT_EQ(roster.students->rowCount(), 3);
        EXPECT_EQ(roster.students->item(2, 1)->text(), Q("王五"));
        EXPECT_EQ(roster.students->item(2, 5)->text(), Q("第1考场"));
        roster.nameBox->setText(Q("赵六"));
        roster.seatBox->setText(Q("4"));
        roster.examNumberBox->setText(Q("1009"));
        roster.addButton->click();
        ASSERT_EQ(roster.students->rowCount(), 4);
        EXPECT_EQ(roster.students->item(3, 5)->text(), Q(""));
        roster.students->selectRow(2);
        EXPECT_EQ(roster.nameBox->text(), Q("王五"));
        roster.withdrawButton->click();
        EXPECT_EQ(roster.students->item(2, 4)->text(), Q("已退出"));
        EXPECT_EQ(roster.students->item(2, 5)->text(), Q(""));
    });
    t.Click(t->按钮12);
    EXPECT_EQ(t.desktop.messages,
              QStringList({Q("已添加学生赵六,为一(1)班第4人"),
                           Q("王五已退出考试,座位留空,其他学生的考场和座位不变")}));
    EXPECT_EQ(ItemTexts(t->列表框2), QStringList{Q("一(1)班")});
    // Three students, one added and one withdrawn: 3 + 1 - 1 = 3 sitting, with 王五 counted apart.
    EXPECT_EQ(t->标签16->text(), Q("全校共有学生 3 人(另有退出考试 1 人)"));

    t.desktop.messages.clear();
    t.desktop.yesNoAnswers = {true};
    t.desktop.modalScripts.push_back(
        [](QDialog& dialog) { static_cast<RosterDialog&>(dialog).removeExamButton->click(); });
    t.Click(t->按钮12);
    EXPECT_EQ(t.desktop.questions.back(),
              Q("确定要删除考试期中吗?该考试有3名学生(另有1名已退出),其名册、考场和监考设置将移到"
                "程序文件夹的已删除文件夹中."));
    EXPECT_EQ(t.desktop.messages, QStringList{Q("已删除考试期中,文件夹已移到已删除/期中")});
    EXPECT_FALSE(fs::exists(t.programFolder() / kExam));
    // The exam is moved as a folder, so its database must turn up under 已删除.
    EXPECT_TRUE(fs::is_regular_file(t.programFolder() / "已删除" / kExam / "mingce.mdb"));
    EXPECT_TRUE(ExamNamesOffered(t.window()).isEmpty());
    EXPECT_EQ(t->标签16->text(), Q(""));  // as for any name without an exam
    EXPECT_EQ(t->列表框2->count(), 0);
}

}  // namespace
}  // namespace quarnel::test
