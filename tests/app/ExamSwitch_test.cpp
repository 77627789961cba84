// SPDX-License-Identifier: GPL-3.0-or-later
// Typing another exam's name switches the whole exam: what the window then shows and every
// operation reads and writes, settings and roster alike, belong to the exam of the new name.
#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>

#include "app/AllocationFixture.h"
#include "exam/ExamWorkspace.h"
#include "store/SettingsFile.h"
#include "support/FullDisk.h"

namespace quarnel::test {
namespace {

TEST(ExamSwitch, AnAssignmentAfterTypingAnotherExamChangesThatExamAlone) {
    TestWindow t;
    const std::filesystem::path folder = t.programFolder();
    SeedExam(folder, "期末", MakeClass(2, 1, 8));
    EXPECT_TRUE(ExamWorkspace::WriteSetting(folder, "期末", "班级设置", "班级数", "2"));
    SeedExam(folder, "期中", Interleaved({MakeClass(1, 1, 5), MakeClass(1, 2, 4)}));
    EXPECT_TRUE(ExamWorkspace::WriteSetting(folder, "期中", "班级设置", "班级数", "3"));
    MainWindow& w = t.Start();
    ASSERT_EQ(w.编辑框1->text(), "期中");
    ASSERT_EQ(w.列表框1->count(), 3);
    const auto midterm = SnapshotTree(ExamWorkspace::Folder(folder, "期中"));
    const std::string midtermRecord =
        SettingsFile::ReadItem(ExamWorkspace::JiluIni(folder), "期中", "班级组成");

    t.TypeExamName("期末");
    EXPECT_EQ(ItemTexts(w.列表框1), QStringList({"第1考场", "第2考场"}));
    EXPECT_EQ(ItemTexts(w.列表框2), QStringList({"二(1)班"}));
    EXPECT_EQ(w.标签16->text(), "全校共有学生 8 人");
    t.SelectText(w.列表框1, "第2考场");
    t.SelectText(w.列表框2, "二(1)班");
    w.编辑框3->setText("1");
    w.编辑框4->setText("8");
    t.Click(w.按钮3);

    EXPECT_TRUE(t.desktop.messages.isEmpty()) << t.desktop.messages.join("|").toStdString();
    EXPECT_TRUE(SnapshotTree(ExamWorkspace::Folder(folder, "期中")) == midterm);
    EXPECT_EQ(SettingsFile::ReadItem(ExamWorkspace::JiluIni(folder), "期中", "班级组成"),
              midtermRecord);
    EXPECT_EQ(ExamWorkspace::ReadSetting(folder, "期末", "考场分配", "二(1)班"), "第2考场|1-8,");
    EXPECT_EQ(ExamWorkspace::ReadSetting(folder, "期末", "已编排班级", "所有已编排班级"),
              "二(1)班,");
    EXPECT_EQ(RoomsOfClass(folder, "期末", 2, 1), RoomsOf(8, {{1, 8, "第2考场"}}));

    // Back to 期中: its own rooms and classes, as they were.
    t.TypeExamName("期中");
    EXPECT_EQ(w.列表框1->count(), 3);
    EXPECT_EQ(ItemTexts(w.列表框2), QStringList({"一(1)班", "一(2)班"}));
    EXPECT_EQ(w.标签16->text(), "全校共有学生 9 人");

    // An exam without a roster behaves as one: no roster imported.
    t.TypeExamName("补考");
    EXPECT_EQ(w.列表框1->count(), 0);
    EXPECT_EQ(w.标签16->text(), "");
    t.Click(w.按钮5);
    EXPECT_EQ(t.desktop.messages, QStringList({"未导入学生名册,不能设置考场,请先导入名册!"}));
}

// The exam worked on last comes back at the next start: the last existing exam shown, not the
// one imported into last; a name typed on the way to another, or of no exam, is not stored.
TEST(ExamSwitch, TheExamShownLastComesBackAtTheNextStart) {
    TestWindow t;
    const std::filesystem::path folder = t.programFolder();
    SeedExam(folder, "期末", MakeClass(2, 1, 8));
    SeedExam(folder, "期中", MakeClass(1, 1, 5));  // imported last
    const auto lastExam = [&] {
        return SettingsFile::ReadItem(ExamWorkspace::JiluIni(folder), "操作记录", "最后操作考试");
    };
    MainWindow& w = t.Start();
    ASSERT_EQ(w.编辑框1->text(), "期中");
    t.TypeExamName("期");
    EXPECT_EQ(lastExam(), "期中");
    t.TypeExamName("期末");
    EXPECT_EQ(lastExam(), "期末");
    t.TypeExamName("补考");
    EXPECT_EQ(lastExam(), "期末");
    EXPECT_FALSE(std::filesystem::exists(ExamWorkspace::Folder(folder, "补考")));
    EXPECT_TRUE(t.desktop.messages.isEmpty());

    // A jilu.ini that cannot be written is told, with its cause; the exam is shown all the same.
    {
        FullDisk full;
        t.TypeExamName("期中");
    }
    EXPECT_EQ(t.desktop.messages, QStringList({QString::fromStdString(
                                      "无法保存文件" + ExamWorkspace::JiluIni(folder).string() +
                                      ",磁盘已满!下次启动时不会打开这个考试!")}));
    EXPECT_EQ(ItemTexts(w.列表框2), QStringList({"一(1)班"}));
    EXPECT_EQ(lastExam(), "期末");

    MainWindow& again = t.Start();
    EXPECT_EQ(again.编辑框1->text(), "期末");
    EXPECT_EQ(ItemTexts(again.列表框2), QStringList({"二(1)班"}));
}

}  // namespace
}  // namespace quarnel::test
