// SPDX-License-Identifier: GPL-3.0-or-later
// Hostile input through the real main window: exam names that would reach outside the program
// folder, into another exam's workspace or break a settings file, and roster texts shaped as SQL.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <functional>

#include "app/AllocationFixture.h"
#include "store/SettingsFile.h"
#include "support/SheetRows.h"

namespace quarnel::test {
namespace {

namespace fs = std::filesystem;

const SheetRow kHeader = {"年级", "班号", "姓名", "座号", "考号"};
const char* const kOther = "其他";  // another exam of the same program folder

// The program folder lies in a folder of its own, so that anything written beside it shows.
class HostileInput : public ::testing::Test {
  protected:
    HostileInput() : programFolder(parent / "程序"), t(programFolder) {
        fs::create_directory(programFolder);
        SeedExam(programFolder, kOther, MakeClass(2, 1, 3));
        EXPECT_TRUE(ExamWorkspace::WriteSetting(programFolder, kOther, "班级设置", "班级数", "1"));
        SeedExam(programFolder, kExam, Interleaved({MakeClass(1, 1, 20), MakeClass(1, 2, 45)}));
        EXPECT_TRUE(ExamWorkspace::WriteSetting(programFolder, kExam, "班级设置", "班级数", "3"));
        t.Start();
    }

    fs::path Roster(const std::string& name, const std::vector<SheetRow>& rows) {
        const fs::path file = files / name;
        std::vector<SheetRow> all = {kHeader};
        all.insert(all.end(), rows.begin(), rows.end());
        WriteSheetRows(file, 1, all);
        return file;
    }
    // Into an exam that has students, the operator answers 追加.
    void Import(const fs::path& file) {
        t.desktop.choiceAnswers.push_back(1);
        t.desktop.fileAnswers.push_back(Q(file.string()));
        t.Click(t->按钮1);
    }

    TempFolder parent;
    TempFolder files;  // rosters and export targets, outside the watched folder
    fs::path programFolder;
    TestWindow t;
};

TEST_F(HostileInput, UnusableExamNamesAreRefusedByEveryOperationThatBuildsAPath) {
    const fs::path roster = Roster("名册.xls", {{"一", "1", "甲", "", "1"}});
    const fs::path wrongHeader = files / "表头.xls";
    WriteSheetRows(wrongHeader, 1, {{"年级", "班级", "姓名", "座号", "考号"}});
    const fs::path target = files / "导出.xls";
    struct Operation {
        const char* name;
        std::function<void()> act;
    };
    const Operation operations[] = {
        {"import", [&] { Import(roster); }},
        {"template on a wrong header", [&] { Import(wrongHeader); }},
        {"room count", [&] { t.ChooseRoomCount(5); }},
        {"assign",
         [&] {
             t->编辑框3->setText("1");
             t->编辑框4->setText("5");
             t.Click(t->按钮3);
         }},
        {"clear", [&] { t.Click(t->按钮4); }},
        {"invigilation", [&] { t.Click(t->按钮5); }},
        {"export",
         [&] {
             t.desktop.yesNoAnswers.push_back(true);  // the checks before printing: go on
             t.desktop.fileAnswers.push_back(Q(target.string()));
             t.Click(t->按钮7);
         }},
        {"labels",
         [&] {
             t.desktop.yesNoAnswers.push_back(true);  // the checks before printing: go on
             t.desktop.fileAnswers.push_back(Q(target.string()));
             t.Click(t->按钮2);
         }},
    };
    // An allocation to keep: the operations below must not change it.
    t.SelectText(t->列表框1, "第1考场");
    t.SelectText(t->列表框2, "一(2)班");
    t->编辑框3->setText("1");
    t->编辑框4->setText("30");
    t.Click(t->按钮3);
    t.SelectText(t->列表框2, "一(1)班");
    ASSERT_TRUE(t.desktop.messages.isEmpty());

    const auto before = SnapshotTree(parent.path());
    for (const char* exam :
         {"../x", "a/b", "a\\b", "..", ".", "[x]", "a]b", "期\n中", "期\r中", "../其他", "/tmp"}) {
        t.TypeExamName(exam);
        for (const Operation& op : operations) {
            SCOPED_TRACE(std::string(op.name) + " with " + exam);
            t.desktop.messages.clear();
            t.desktop.fileAnswers.clear();
            t.desktop.dialogsShown.clear();
            op.act();
            EXPECT_EQ(t.desktop.messages,
                      QStringList({Q(ExamWorkspace::CheckUsableName(exam).message)}));
            EXPECT_TRUE(t.desktop.dialogsShown.empty());
            EXPECT_EQ(t.desktop.modalCount, 0);
            EXPECT_TRUE(t.desktop.openedDocuments.isEmpty());
            EXPECT_FALSE(fs::exists(target));
            EXPECT_TRUE(SnapshotTree(parent.path()) == before);
        }
    }
    EXPECT_EQ(ItemTexts(t->列表框1), QStringList({"第1考场", "第2考场", "第3考场"}));
    EXPECT_EQ(ItemTexts(t->列表框3), QStringList({"一(2)班"}));
    EXPECT_EQ(t->标签16->text(), Q("全校共有学生 65 人"));
}

// Names that pass as text but that the settings files or the file system cannot hold: the
// import refuses them with a message and leaves no half-made exam behind, nor a last exam the
// next start could not open.
TEST_F(HostileInput, NamesNoWorkspaceCanHoldLeaveNoHalfMadeExam) {
    const fs::path roster = Roster("名册.xls", {{"一", "1", "甲", "", "1"}});
    const QString noDatabase = Q("无法打开本次考试的名册数据库mingce.mdb,名册没有导入!");
    struct Case {
        std::string exam;
        QString message;
    };
    const Case cases[] = {
        {"期中😀", Q("考试名称中的\"😀\"不是GBK中的字符(如表情符号),不能使用,请修改考试名称!")},
        {std::string(300, 'a'), noDatabase},  // longer than a folder name
        {"jilu.ini", noDatabase},             // a file of the program folder
    };
    const auto before = SnapshotTree(parent.path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exam.substr(0, 16));
        t.TypeExamName(c.exam);
        t.desktop.messages.clear();
        t.desktop.dialogsShown.clear();
        Import(roster);
        EXPECT_EQ(t.desktop.messages, QStringList({c.message}));
        EXPECT_TRUE(t.desktop.dialogsShown.empty());
        EXPECT_TRUE(SnapshotTree(parent.path()) == before);
    }
    EXPECT_EQ(t.Start().编辑框1->text(), Q(kExam));
}

// An exam's jilu.ini section is found ASCII case-insensitively and without blanks around it, so
// an exam name must find the same workspace: "mid" is exam "Mid", and " 期中" is refused.
TEST_F(HostileInput, NamesThatShareASectionShareTheWorkspace) {
    SeedExam(programFolder, "Mid", MakeClass(3, 1, 2));
    const auto midterm = SnapshotTree(ExamWorkspace::Folder(programFolder, kExam));
    t.TypeExamName(" 期中");
    Import(Roster("名册.xls", {{"一", "9", "甲", "", "1"}}));
    EXPECT_EQ(t.desktop.messages, QStringList({Q("考试名称不能以空格开头或结尾,请修改考试名称!")}));

    t.TypeExamName("mid");
    t.desktop.messages.clear();
    Import(Roster("名册.xls", {{"一", "9", "甲", "", "1"}}));
    EXPECT_EQ(t.desktop.messages, QStringList({Q("导入完毕!")}));
    EXPECT_FALSE(fs::exists(programFolder / "mid"));
    EXPECT_EQ(ReadRoster(programFolder, "Mid").size(), 3u);
    EXPECT_EQ(ExamWorkspace::ReadExamRecord(programFolder, "Mid", "班级组成"), "三(1)班,一(9)班,");
    EXPECT_TRUE(SnapshotTree(ExamWorkspace::Folder(programFolder, kExam)) == midterm);
    EXPECT_EQ(ExamWorkspace::ReadExamRecord(programFolder, kExam, "班级组成"), "一(1)班,一(2)班,");
}

std::vector<std::string> Field(const std::vector<Student>& students, std::string Student::*field) {
    std::vector<std::string> values;
    for (const Student& s : students) values.push_back(s.*field);
    return values;
}

// Roster texts shaped as SQL are data: they are stored, counted and exported as typed (blanks
// removed), or refused as a row error that leaves the table as it was.
TEST_F(HostileInput, RosterTextsShapedAsSqlAreStoredAsData) {
    const char* const exam = "名单";
    const auto otherExams = SnapshotTree(programFolder / kOther);
    const std::string midterm = ReadFileBytes(ExamWorkspace::RosterDatabase(programFolder, kExam));
    t.TypeExamName(exam);
    // A class text shaped as SQL is no class number: a row error, nothing imported.
    Import(Roster("注入.xls", {{"一", "1; DROP TABLE 基本情况", "甲", "", "2024001"}}));
    ASSERT_EQ(t.desktop.messages.size(), 1);
    EXPECT_TRUE(t.desktop.messages[0].startsWith(Q("导入的表格有错误,第2行中班号应为数字")));
    EXPECT_TRUE(ReadRoster(programFolder, exam).empty());

    t.desktop.messages.clear();
    Import(Roster("名册.xls", {{"一", "1", "甲", "", "2024001"},
                               {"一", "1", "Robert'); --", "", "2024'002\""},
                               {"一", "1", "O'Brien", "1", "x' OR '1'='1"},
                               {"一", "2", "\"; DELETE FROM 基本情况; --", "", "2024003"}}));
    EXPECT_EQ(t.desktop.messages, QStringList({Q("导入完毕!")}));
    const std::vector<Student> records = ReadRoster(programFolder, exam);
    EXPECT_EQ(
        Field(records, &Student::name),
        (std::vector<std::string>{"甲", "Robert');--", "O'Brien", "\";DELETEFROM基本情况;--"}));
    EXPECT_EQ(Field(records, &Student::examNumber),
              (std::vector<std::string>{"2024001", "2024'002\"", "x'OR'1'='1", "2024003"}));
    EXPECT_EQ(ExamWorkspace::ReadExamRecord(programFolder, exam, "班级组成"), "一(1)班,一(2)班,");

    t.ChooseRoomCount(1);
    t.SelectText(t->列表框1, "第1考场");
    t.SelectText(t->列表框2, "一(1)班");
    EXPECT_EQ(t->编辑框2->text(), "3");
    t->编辑框3->setText("1");
    t->编辑框4->setText("3");
    t.Click(t->按钮3);
    EXPECT_EQ(Field(ReadRoster(programFolder, exam), &Student::room),
              (std::vector<std::string>{"第1考场", "第1考场", "第1考场", ""}));

    const fs::path exported = files / "导出.xls";
    t.desktop.yesNoAnswers.push_back(true);  // the checks before printing warn: go on
    t.desktop.fileAnswers.push_back(Q(exported.string()));
    t.Click(t->按钮7);
    const std::vector<SheetTexts> book = ReadTextsWithXlrd(exported);
    ASSERT_EQ(book.size(), 3u);
    EXPECT_EQ(book[0].Row(4), (std::vector<std::string>{"2", "一(1)班", "Robert');--", "2024'002\"",
                                                        "第1考场", ""}));
    EXPECT_EQ(book[0].At("D5"), "x'OR'1'='1");
    EXPECT_EQ(book[1].At("C3"), "\";DELETEFROM基本情况;--");

    EXPECT_TRUE(SnapshotTree(programFolder / kOther) == otherExams);
    EXPECT_EQ(ReadFileBytes(ExamWorkspace::RosterDatabase(programFolder, kExam)), midterm);
}

}  // namespace
}  // namespace quarnel::test
