// SPDX-License-Identifier: GPL-3.0-or-later
// The whole life of two exams in one program folder, through the real main window and the
// invigilation window: template, filled rosters (our writer and LibreOffice), import, rooms,
// assignments and a clear, invigilators, roster export, labels, and a restart. Every step is
// checked in the settings files, the records and, for the workbooks, through xlrd.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>
#include <set>

#include "app/AllocationFixture.h"
#include "app/InvigilationDialog.h"
#include "roster/RosterTemplate.h"
#include "store/SettingsFile.h"
#include "support/ExternalTools.h"
#include "support/SheetRows.h"

namespace quarnel::test {
namespace {

namespace fs = std::filesystem;

const SheetRow kHeader = {"年级", "班号", "姓名", "座号", "考号"};

// 一(1)班 of six, 一(2)班 of three and 二(1)班 of two, interleaved, with the grade written in
// the forms the import cleans.
const std::vector<SheetRow> kMidtermRows = {
    {"初一", "1", " 张 三", "1", "2024101"}, {"一年级", "2", "周甲", "1", "2024201"},
    {"一", "1", "李四", "2", "2024102"},     {"二", "1", "冯丁", "1", "2024301"},
    {"一", "1", "王五", "3", "2024103"},     {"一", "2", "吴乙", "2", "2024202"},
    {"一", "1", "赵六", "4", "2024104"},     {"高二", "1", "陈戊", "2", "2024302"},
    {"一", "1", "钱七", "5", "2024105"},     {"一", "2", "郑丙", "3", "2024203"},
    {"一", "1", "孙八", "6", "2024106"},
};

const char* const kFinal = "期末";  // the second exam; kExam (期中) is the one that lives here

std::vector<std::string> Names(const std::vector<Student>& students) {
    std::vector<std::string> names;
    for (const Student& s : students) names.push_back(s.name);
    return names;
}

// The students' names found anywhere on a sheet, in cell order.
std::vector<std::string> NamesOnSheet(const SheetTexts& sheet, const std::set<std::string>& all) {
    std::vector<std::string> found;
    for (const auto& [cell, text] : sheet.cells) {
        if (all.count(text) > 0) found.push_back(text);
    }
    std::sort(found.begin(), found.end());
    return found;
}

std::vector<std::string> Sorted(std::vector<std::string> texts) {
    std::sort(texts.begin(), texts.end());
    return texts;
}

std::vector<std::string> Head(std::vector<std::string> row, std::size_t n) {
    row.resize(n);
    return row;
}

class ExamLife : public ::testing::Test, public AllocationSession {
  protected:
    fs::path Answer(const std::string& name) {
        const fs::path file = files / name;
        t.desktop.fileAnswers.push_back(Q(file.string()));
        return file;
    }
    std::string Jilu(std::string_view section, std::string_view key) {
        return SettingsFile::ReadItem(ExamWorkspace::JiluIni(t.programFolder()), section, key);
    }
    void ExpectOnlyMessage(const char* text) {
        EXPECT_EQ(t.desktop.messages, QStringList({Q(text)}));
        t.desktop.messages.clear();
    }

    TempFolder files;
};

TEST_F(ExamLife, TwoExamsFromAnEmptyProgramFolderToARestart) {
    MainWindow& w = t.Start();

    // The template, saved by 按钮6 and filled in by our own writer.
    const fs::path blank = Answer("名册.xls");
    t.Click(w.按钮6);
    EXPECT_EQ(ReadFileBytes(blank), RosterTemplateBytes());
    EXPECT_EQ(ReadFileBytes(ExamWorkspace::TemplateFile(t.programFolder())), RosterTemplateBytes());
    EXPECT_EQ(t.desktop.openedDocuments, QStringList({Q(blank.string())}));
    const fs::path midterm = files / "期中名册.xls";
    WriteSheetRows(midterm, 2, kMidtermRows, blank);
    const std::vector<SheetTexts> filled = ReadTextsWithXlrd(midterm);
    ASSERT_EQ(filled.size(), 3u);
    EXPECT_EQ(Head(filled[0].Row(1), 5), std::vector<std::string>(kHeader.begin(), kHeader.end()));
    EXPECT_EQ(Head(filled[0].Row(12), 5),
              (std::vector<std::string>{"一", "1", "孙八", "6", "2024106"}));

    // The second exam's roster, saved by LibreOffice from a CSV, imported first.
    const fs::path csv = files / "期末名册.csv";
    WriteFileBytes(csv, "年级,班号,姓名,座号,考号\n三,1,甲某,1,3001\n三,1,乙某,2,3002\n");
    const fs::path finalRoster =
        ConvertWithLibreOffice(csv, "xls:MS Excel 97", files / "lo", "CSV:44,34,76,1");
    ASSERT_FALSE(finalRoster.empty());
    t.TypeExamName(kFinal);
    t.desktop.fileAnswers.push_back(Q(finalRoster.string()));
    t.Click(w.按钮1);
    ExpectOnlyMessage("导入完毕!");
    EXPECT_EQ(Names(ReadRoster(t.programFolder(), kFinal)),
              (std::vector<std::string>{"甲某", "乙某"}));
    t.ChooseRoomCount(1);
    const fs::path finalFolder = ExamWorkspace::Folder(t.programFolder(), kFinal);
    const auto finalBefore = SnapshotTree(finalFolder);
    EXPECT_EQ(finalBefore.count("set.ini"), 1u);
    EXPECT_EQ(Jilu(kFinal, "班级组成"), "三(1)班,");

    // 期中 is another exam: the window shows it, without 期末's room, and imports it.
    t.TypeExamName(kExam);
    EXPECT_EQ(w.列表框1->count(), 0);
    EXPECT_TRUE(w.组合框1->isEnabled());
    t.desktop.fileAnswers.push_back(Q(midterm.string()));
    t.Click(w.按钮1);
    ExpectOnlyMessage("导入完毕!");
    EXPECT_EQ(w.标签16->text(), Q("全校共有学生 11 人"));
    EXPECT_EQ(ItemTexts(w.列表框2), QStringList({"一(1)班", "一(2)班", "二(1)班"}));
    EXPECT_EQ(Jilu("操作记录", "最后操作考试"), kExam);
    EXPECT_EQ(Jilu(kExam, "班级组成"), "一(1)班,一(2)班,二(1)班,");
    EXPECT_EQ(Names(ReadRoster(t.programFolder(), kExam)),
              (std::vector<std::string>{"张三", "周甲", "李四", "冯丁", "王五", "吴乙", "赵六",
                                        "陈戊", "钱七", "郑丙", "孙八"}));
    EXPECT_TRUE(w.组合框1->isEnabled());
    t.ChooseRoomCount(2);
    EXPECT_EQ(ItemTexts(w.列表框1), QStringList({"第1考场", "第2考场"}));
    EXPECT_FALSE(w.组合框1->isEnabled());
    EXPECT_TRUE(w.选择框1->isChecked());
    EXPECT_EQ(Setting("班级设置", "班级数"), "2");

    // 一(1)班 split over both rooms, two classes in each room; 第2考场 cleared once on the way.
    Choose("第1考场", "一(1)班");
    EXPECT_EQ(w.编辑框2->text(), "6");
    Add("1", "4");
    EXPECT_EQ(Setting("考场分配", "一(1)班"), "第1考场|1-4,");
    EXPECT_EQ(ItemTexts(w.列表框2), QStringList({"一(1)班", "一(2)班", "二(1)班"}));
    Choose("第1考场", "一(2)班");
    Add("1", "3");
    Choose("第2考场", "二(1)班");
    Add("1", "2");
    EXPECT_EQ(PlacedClasses(), "一(2)班,二(1)班,");
    Clear("第2考场");
    EXPECT_EQ(PlacedClasses(), "一(2)班,");
    EXPECT_EQ(Setting("考场分配", "二(1)班"), "");
    EXPECT_EQ(ItemTexts(w.列表框2), QStringList({"一(1)班", "二(1)班"}));
    Choose("第2考场", "一(1)班");
    EXPECT_EQ(w.编辑框3->text(), "5");  // proposed: the rest of the class
    EXPECT_EQ(w.编辑框4->text(), "6");
    t.Click(w.按钮3);
    Choose("第2考场", "二(1)班");
    Add("1", "2");
    EXPECT_TRUE(t.desktop.messages.isEmpty()) << t.desktop.messages.join("|").toStdString();
    EXPECT_EQ(w.列表框2->count(), 0);
    EXPECT_EQ(ItemTexts(w.列表框3), QStringList({"一(1)班", "二(1)班"}));
    EXPECT_EQ(Setting("考场设置", "第1考场"), "一(1)班,一(2)班,");
    EXPECT_EQ(Setting("考场设置", "第2考场"), "一(1)班,二(1)班,");
    EXPECT_EQ(Setting("考场分配", "一(1)班"), "第1考场|1-4,第2考场|5-6,");
    EXPECT_EQ(Setting("考场分配", "二(1)班"), "第2考场|1-2,");
    EXPECT_EQ(PlacedClasses(), "一(2)班,一(1)班,二(1)班,");
    EXPECT_EQ(Rooms(1, 1), RoomsOf(6, {{1, 4, "第1考场"}, {5, 6, "第2考场"}}));
    EXPECT_EQ(Rooms(1, 2), RoomsOf(3, {{1, 3, "第1考场"}}));
    EXPECT_EQ(Rooms(2, 1), RoomsOf(2, {{1, 2, "第2考场"}}));

    // Invigilators and locations, set inside the invigilation window.
    t.InInvigilationWindow(w.按钮5, [&](InvigilationDialog& d) {
        ASSERT_EQ(d.组合框1->count(), 3);
        EXPECT_EQ(d.组合框1->itemText(2), Q("二(1)班"));
        t.SetInvigilation(d, "第1考场", "一(1)班", "张老师", "李老师");
        EXPECT_EQ(ItemTexts(d.列表框3), QStringList({"一(1)班", "一(2)班"}));
        t.SetInvigilation(d, "第2考场", "二(1)班", "王老师", "");
        EXPECT_EQ(d.组合框1->count(), 1);  // both chosen locations left the offers
    });
    EXPECT_EQ(t.desktop.messages, QStringList({Q("设置成功"), Q("设置成功")}));
    t.desktop.messages.clear();
    EXPECT_EQ(Setting("监考设置", "第1考场老师"), "张老师,李老师,");
    EXPECT_EQ(Setting("监考设置", "第2考场老师"), "王老师,");
    EXPECT_EQ(Setting("考场地点", "第1考场"), "一(1)班");
    EXPECT_EQ(Setting("考场地点", "第2考场"), "二(1)班");
    EXPECT_EQ(Setting("考场地点", "已经设置"), "一(1)班,二(1)班,");

    // The roster export: one sheet per class, every student with room and location.
    const fs::path exported = Answer("期中名册导出.xls");
    t.Click(w.按钮7);
    ExpectOnlyMessage("导出完毕");
    const std::vector<SheetTexts> roster = ReadTextsWithXlrd(exported);
    ASSERT_EQ(roster.size(), 3u);
    EXPECT_EQ(roster[0].name, "一(1)班");
    EXPECT_EQ(roster[2].name, "二(1)班");
    EXPECT_EQ(roster[0].At("A1"), "一(1)班期中考试学生名册");
    EXPECT_EQ(roster[0].Row(2),
              (std::vector<std::string>{"序号", "班级", "姓名", "考号", "考场", "考场地点"}));
    EXPECT_EQ(roster[0].Row(3),
              (std::vector<std::string>{"1", "一(1)班", "张三", "2024101", "第1考场", "一(1)班"}));
    EXPECT_EQ(roster[0].Row(7),
              (std::vector<std::string>{"5", "一(1)班", "钱七", "2024105", "第2考场", "二(1)班"}));
    EXPECT_EQ(roster[0].Row(9), std::vector<std::string>(6));
    EXPECT_EQ(roster[1].Row(5),
              (std::vector<std::string>{"3", "一(2)班", "郑丙", "2024203", "第1考场", "一(1)班"}));
    EXPECT_EQ(roster[2].Row(4),
              (std::vector<std::string>{"2", "二(1)班", "陈戊", "2024302", "第2考场", "二(1)班"}));

    // The labels: a seat sheet and a door sheet per room.
    const fs::path labels = Answer("期中标签.xls");
    t.Click(w.按钮2);
    ExpectOnlyMessage("导出完毕");
    // The only question of the life was the one before 第2考场 was cleared.
    EXPECT_EQ(t.desktop.questions, QStringList({Q("确定要清除第2考场的全部考场安排吗?")}));
    EXPECT_EQ(t.desktop.openedDocuments.back(), Q(labels.string()));
    const std::vector<SheetTexts> book = ReadTextsWithXlrd(labels);
    ASSERT_EQ(book.size(), 4u);
    EXPECT_EQ(book[0].name, "第1考场");
    EXPECT_EQ(book[3].name, "第2考场标签");
    const std::set<std::string> everyone = {"张三", "周甲", "李四", "冯丁", "王五", "吴乙",
                                            "赵六", "陈戊", "钱七", "郑丙", "孙八"};
    EXPECT_EQ(NamesOnSheet(book[0], everyone),
              Sorted({"张三", "李四", "王五", "赵六", "周甲", "吴乙", "郑丙"}));
    EXPECT_EQ(NamesOnSheet(book[1], everyone), Sorted({"钱七", "孙八", "冯丁", "陈戊"}));
    EXPECT_EQ(book[2].At("A1"), "第1考场");
    EXPECT_EQ(Head(book[2].Row(4), 4),
              (std::vector<std::string>{"一(1)班", "4", "2024101 - 2024104", "张老师"}));
    EXPECT_EQ(Head(book[2].Row(5), 4),
              (std::vector<std::string>{"一(2)班", "3", "2024201 - 2024203", "李老师"}));
    EXPECT_EQ(Head(book[3].Row(4), 4),
              (std::vector<std::string>{"一(1)班", "2", "2024105 - 2024106", "王老师"}));
    EXPECT_EQ(Head(book[3].Row(5), 4),
              (std::vector<std::string>{"二(1)班", "2", "2024301 - 2024302", ""}));

    // A restart finds 期中 as it was left, and 期末 was never touched by its life.
    const std::string setIni = SetIniBytes();
    MainWindow& again = t.Start();
    EXPECT_EQ(again.编辑框1->text(), Q(kExam));
    EXPECT_EQ(ItemTexts(again.列表框1), QStringList({"第1考场", "第2考场"}));
    EXPECT_EQ(again.组合框1->currentText(), "2");
    EXPECT_FALSE(again.组合框1->isEnabled());
    EXPECT_TRUE(again.选择框1->isChecked());
    EXPECT_EQ(again.列表框2->count(), 0);
    EXPECT_EQ(again.标签16->text(), Q("全校共有学生 11 人"));
    t.SelectText(again.列表框1, "第2考场");
    EXPECT_EQ(ItemTexts(again.列表框3), QStringList({"一(1)班", "二(1)班"}));
    t.SelectText(again.列表框3, "一(1)班");
    EXPECT_EQ(again.标签14->text(), "5-6");
    EXPECT_EQ(SetIniBytes(), setIni);
    EXPECT_TRUE(t.desktop.messages.isEmpty());

    EXPECT_EQ(SnapshotTree(finalFolder), finalBefore);
    EXPECT_EQ(Jilu(kFinal, "班级组成"), "三(1)班,");
}

}  // namespace
}  // namespace quarnel::test
