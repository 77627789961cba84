// SPDX-License-Identifier: GPL-3.0-or-later
// The label workbook (按钮2) driven through the real main window: its checks, sheet plan, the
// data each room's sheets receive, progress display, the saved file and its failures.
#include <gtest/gtest.h>

#include <deque>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "app/Controls.h"
#include "exam/ExamWorkspace.h"
#include "support/ExamFixture.h"
#include "support/ExternalTools.h"
#include "support/LabelSheetReaders.h"
#include "support/TestWindow.h"
#include "xls/SheetAutomation.h"

namespace quarnel::test {
namespace {

constexpr const char* kExam = "期中";
constexpr int kRed = 255;
constexpr int kBlue = 16711680;

struct Room {
    std::string classes;       // 考场设置 value, e.g. "一(1)班,一(2)班,"
    std::string invigilators;  // 监考设置 value
};

std::vector<Student> Placed(std::vector<Student> students, const std::string& room) {
    for (Student& s : students) s.room = room;
    return students;
}

std::vector<Student> Join(std::initializer_list<std::vector<Student>> groups) {
    std::vector<Student> all;
    for (const auto& g : groups) all.insert(all.end(), g.begin(), g.end());
    return all;
}

// An imported exam with its rooms planned as the allocation and invigilation windows leave it;
// placedClasses goes to 所有已编排班级 (the classes left out stay pending).
void PlanExam(const std::filesystem::path& folder, const std::vector<Student>& students,
              const std::vector<Room>& rooms, const std::string& placedClasses) {
    SeedExam(folder, kExam, students);
    EXPECT_TRUE(ExamWorkspace::WriteSetting(folder, kExam, "班级设置", "班级数",
                                            std::to_string(rooms.size())));
    for (std::size_t i = 0; i < rooms.size(); ++i) {
        const std::string name = "第" + std::to_string(i + 1) + "考场";
        EXPECT_TRUE(ExamWorkspace::WriteSetting(folder, kExam, "考场设置", name, rooms[i].classes));
        EXPECT_TRUE(ExamWorkspace::WriteSetting(folder, kExam, "监考设置", name + "老师",
                                                rooms[i].invigilators));
    }
    EXPECT_TRUE(
        ExamWorkspace::WriteSetting(folder, kExam, "已编排班级", "所有已编排班级", placedClasses));
}

struct PumpRecord {
    QString caption;
    int colour = 0;
    bool labelVisible = false;
    bool buttonsEnabled = true;
};

class LabelWorkbookTest : public ::testing::Test {
  protected:
    std::filesystem::path Target() const { return files.path() / "标签.xls"; }

    MainWindow& StartAndAnswer() {
        MainWindow& w = window.Start();
        // The checks before printing warn of the rooms without a location: go on.
        window.desktop.yesNoAnswers.push_back(true);
        window.desktop.fileAnswers.push_back(Q(Target().string()));
        window.desktop.onPumpEvents = [this] {
            MainWindow& m = window.window();
            pumps.push_back({m.标签17->text(), m.ProgressColour(), !m.标签17->isHidden(),
                             m.按钮7->isEnabled() && m.按钮2->isEnabled()});
        };
        return w;
    }

    TempFolder files;
    TestWindow window;
    std::vector<PumpRecord> pumps;
};

TEST_F(LabelWorkbookTest, RoomsGetTheirFirstTwoClassesAndEmptyRoomsStayUnwritten) {
    std::vector<Student> roster =
        Join({Placed(MakeClass(1, 1, 30), "第1考场"), Placed(MakeClass(1, 2, 3), "第1考场"),
              Placed(MakeClass(1, 3, 2), "第3考场")});
    roster[31].room = roster[32].room =
        "第3考场";  // 一(2)班: student 1 in room 1, 2 and 3 in room 3
    PlanExam(window.programFolder(), roster,
             {{"一(1)班,一(2)班,", "甲,乙,"}, {"", "丙,"}, {"一(2)班,一(3)班,", "丁,"}},
             "一(1)班,一(2)班,一(3)班,");
    MainWindow& w = StartAndAnswer();
    w.通用对话框1.saveFolder = Q(files.path().string());  // as after a save there
    w.通用对话框1.fileName = QStringLiteral("上次.xls");
    w.SetProgressColour(kRed);

    window.Click(w.按钮2);

    ASSERT_EQ(window.desktop.dialogsShown.size(), 1u);
    const FileDialogState& shown = window.desktop.dialogsShown[0];
    EXPECT_EQ(shown.mode, FileDialogState::Mode::Save);
    EXPECT_EQ(shown.title, QStringLiteral("请输入要导出的文件名"));
    EXPECT_EQ(shown.filter, QStringLiteral("*.xls|*.xls"));
    EXPECT_EQ(shown.initialFolder, Q(files.path().string()));
    EXPECT_EQ(shown.fileName, Q((files.path() / "期中_标签.xls").string()));
    EXPECT_EQ(window.desktop.messages, QStringList{QStringLiteral("导出完毕")});
    EXPECT_EQ(window.desktop.openedDocuments, QStringList{Q(Target().string())});
    EXPECT_TRUE(w.标签17->isHidden());
    EXPECT_TRUE(w.标签17->text().isEmpty());

    // 2R - 3 = 3 added sheets, then one pump per room. The caption at room 2's pump is the last
    // student of room 1: class 2 counts on from class 1's 30.
    ASSERT_EQ(pumps.size(), 6u);
    EXPECT_EQ(pumps[4].caption, QStringLiteral("第1考场31"));
    EXPECT_EQ(pumps[3].colour, kRed);
    EXPECT_EQ(pumps[4].colour, kBlue);
    EXPECT_EQ(pumps[5].colour, kRed);
    for (const PumpRecord& p : pumps) {
        EXPECT_TRUE(p.labelVisible);
        EXPECT_FALSE(p.buttonsEnabled);
    }

    const std::vector<XlsSheet> book = ReadWithXlrd(Target());
    ASSERT_EQ(book.size(), 6u);
    std::vector<std::string> names;
    for (const XlsSheet& s : book) names.push_back(s.name);
    EXPECT_EQ(names[0], "第1考场");
    EXPECT_EQ(names[1], "第2考场");
    EXPECT_EQ(names[2], "第3考场");
    EXPECT_EQ(names[3], "第1考场标签");
    EXPECT_EQ(names[5], "第3考场标签");
    EXPECT_EQ(names[4].find("考场"), std::string::npos) << "room 2's door sheet keeps its default";

    // Room 1: class 1 left, class 2 right, in store order; the door label has both classes.
    EXPECT_EQ(book[0].At("A2").text, "一(1)班");
    EXPECT_EQ(book[0].At("B2").text, "学生1");
    EXPECT_EQ(book[0].At("C89").text, "101030");
    EXPECT_EQ(book[0].At("E2").text, "一(2)班");
    EXPECT_EQ(book[0].At("G2").text, "102001");
    EXPECT_EQ(book[0].At("E5").text, "");
    EXPECT_EQ(book[3].At("A4").text, "一(1)班");
    EXPECT_EQ(book[3].At("B4").text, "30");
    EXPECT_EQ(book[3].At("C4").text, "101001 - 101030");
    EXPECT_EQ(book[3].At("A5").text, "一(2)班");
    EXPECT_EQ(book[3].At("B5").text, "1");
    EXPECT_EQ(book[3].At("C5").text, "102001 - 102001");
    EXPECT_EQ(book[3].At("D4").text, "甲");
    EXPECT_EQ(book[3].At("D5").text, "乙");

    // Room 2 lists no class: its seat sheet is named but empty, its door sheet untouched.
    EXPECT_TRUE(book[1].cells.empty());
    EXPECT_TRUE(book[4].cells.empty());

    // Room 3: 一(2)班's other two students on the left, 一(3)班 on the right.
    EXPECT_EQ(book[2].At("B2").text, "学生2");
    EXPECT_EQ(book[2].At("B5").text, "学生3");
    EXPECT_EQ(book[2].At("E2").text, "一(3)班");
    EXPECT_EQ(book[2].At("G5").text, "103002");
    EXPECT_EQ(book[5].At("B4").text, "2");
    EXPECT_EQ(book[5].At("C4").text, "102002 - 102003");
    EXPECT_EQ(book[5].At("A5").text, "一(3)班");
    EXPECT_EQ(book[5].At("B5").text, "2");
    EXPECT_EQ(book[5].At("C5").text, "103001 - 103002");

    // Page setup as a reader of our own did not see it: seat sheets portrait with the room in
    // the footer, door sheets landscape.
    EXPECT_EQ(book[0].page.paper, 9);
    EXPECT_EQ(book[0].page.portrait, 1);
    EXPECT_NE(book[0].page.footer.find("第1考场"), std::string::npos);
    EXPECT_EQ(book[3].page.paper, 9);
    EXPECT_EQ(book[3].page.portrait, 0);
    EXPECT_EQ(book[3].merges.count("A1:D1"), 1u);
}

TEST_F(LabelWorkbookTest, OneRoomHasItsTwoSheetsAloneAndReplacesAnEarlierFile) {
    PlanExam(window.programFolder(), Placed(MakeClass(2, 1, 2), "第1考场"), {{"二(1)班,", "甲,"}},
             "二(1)班,");
    {  // an earlier file of the same name with more sheets and a filled third sheet
        SheetAutomation old;
        old.StartApplication();
        old.BindWorkbook();
        old.NewWorkbook();
        old.AddSheet();
        old.SelectSheet(3);
        old.SetRange("A1", "A1");
        old.SetValue("旧内容");
        ASSERT_TRUE(old.SaveAs(Target()));
    }
    window.Click(StartAndAnswer().按钮2);

    // No empty third sheet of the new workbook is left to print a blank page.
    const std::vector<XlsSheet> book = ReadWithXlrd(Target());
    ASSERT_EQ(book.size(), 2u);
    EXPECT_EQ(book[0].name, "第1考场");
    EXPECT_EQ(book[0].At("B5").text, "学生2");
    EXPECT_EQ(book[1].name, "第1考场标签");
    EXPECT_EQ(book[1].At("A1").text, "第1考场");
    EXPECT_EQ(ReadWithLibreOffice(Target(), files.path()).size(), 2u);
}

// The checks in order; the first that fails speaks. The exam: 一(1)班 in 第1考场 (invigilated),
// 一(2)班 in 第2考场, 第3考场 empty, and 一(3)班 placed nowhere unless allPlaced.
struct CheckCase {
    const char* title;
    bool seedRoster;
    int rooms;
    bool allPlaced;
    bool room2Invigilated;
    std::deque<bool> answers;
    std::vector<const char*> messages;
    std::vector<const char*> questions;
    int modalWindows;
    bool written;  // the save dialog was shown and the workbook written
    bool roomCountUnlocked;
};

TEST_F(LabelWorkbookTest, ChecksComeInOrderAndTheFirstFailureEnds) {
    const char* const pending = "一(3)班未设置完考场,确定要导出吗?";
    const char* const noInvigilators = "第2考场未设置监考老师,门贴上的监考老师将留空,仍要生成吗?";
    const std::vector<CheckCase> cases = {
        {"no roster",
         false,
         0,
         false,
         false,
         {},
         {"未导入学生名册,不能设置考场,请先导入名册!"},
         {},
         0,
         false,
         false},
        {"no rooms", true, 0, false, false, {}, {"请先选择考场数!"}, {}, 0, false, true},
        {"pending, No", true, 3, false, false, {false}, {}, {pending}, 0, false, false},
        {"pending, Yes; room 2 without invigilators, No: the invigilation window",
         true,
         3,
         false,
         false,
         {true, false},
         {},
         {pending, noInvigilators},
         1,
         false,
         false},
        {"all placed; room 2 without invigilators, Yes: written",
         true,
         3,
         true,
         false,
         {true},
         {"导出完毕"},
         {noInvigilators},
         0,
         true,
         false},
        // 第3考场 holds no one and needs no invigilator.
        {"all placed, every room with students invigilated",
         true,
         3,
         true,
         true,
         {},
         {"导出完毕"},
         {},
         0,
         true,
         false},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.title);
        TestWindow tw;
        if (c.seedRoster) {
            std::vector<Student> third = MakeClass(1, 3, 2);
            if (c.allPlaced) third = Placed(third, "第1考场");
            SeedExam(tw.programFolder(), kExam,
                     Join({Placed(MakeClass(1, 1, 3), "第1考场"),
                           Placed(MakeClass(1, 2, 2), "第2考场"), third}));
        }
        // Without a roster there is no workspace, and nothing is stored.
        const auto store = [&](const char* section, const char* key, const std::string& value) {
            EXPECT_EQ(ExamWorkspace::WriteSetting(tw.programFolder(), kExam, section, key, value),
                      c.seedRoster);
        };
        store("班级设置", "班级数", std::to_string(c.rooms));
        store("监考设置", "第1考场老师", "甲,");
        if (c.room2Invigilated) store("监考设置", "第2考场老师", "乙,");
        // Locations set, so that the checks before printing have nothing to ask.
        store("考场地点", "第1考场", "一(1)班");
        store("考场地点", "第2考场", "一(2)班");
        MainWindow& w = tw.Start();
        if (!c.seedRoster) tw.TypeExamName(kExam);
        LockRoomCount(w);
        tw.desktop.yesNoAnswers = c.answers;
        const std::filesystem::path target = files.path() / "x.xls";
        tw.desktop.fileAnswers.push_back(Q(target.string()));

        tw.Click(w.按钮2);

        QStringList expected, asked;
        for (const char* m : c.messages) expected << Q(m);
        for (const char* q : c.questions) asked << Q(q);
        EXPECT_EQ(tw.desktop.messages, expected);
        EXPECT_EQ(tw.desktop.questions, asked);
        EXPECT_EQ(tw.desktop.modalCount, c.modalWindows);
        EXPECT_EQ(tw.desktop.dialogsShown.size(), c.written ? 1u : 0u);
        EXPECT_EQ(w.组合框1->isEnabled(), c.roomCountUnlocked);
        EXPECT_EQ(w.选择框1->isChecked(), !c.roomCountUnlocked);
        if (!c.written) continue;
        // The door labels of rooms with students: room 2's invigilator cell as set, or empty.
        const std::vector<XlsSheet> book = ReadWithXlrd(target);
        ASSERT_EQ(book.size(), 6u);
        EXPECT_EQ(book[3].At("D4").text, "甲");
        EXPECT_EQ(book[4].name, "第2考场标签");
        EXPECT_EQ(book[4].At("A4").text, "一(2)班");
        EXPECT_EQ(book[4].At("D4").text, c.room2Invigilated ? "乙" : "");
        std::filesystem::remove(target);
    }
}

TEST_F(LabelWorkbookTest, UnusableExamNameIsRefusedFirst) {
    MainWindow& w = window.Start();
    window.TypeExamName("../外面");
    window.Click(w.按钮2);
    EXPECT_EQ(window.desktop.messages, QStringList{Q("考试名称中不能含有\"/\",请修改考试名称!")});
    EXPECT_TRUE(window.desktop.dialogsShown.empty());
}

TEST_F(LabelWorkbookTest, UnsavableTargetIsReportedAndNotOpened) {
    PlanExam(window.programFolder(), Placed(MakeClass(1, 1, 2), "第1考场"), {{"一(1)班,", "甲,"}},
             "一(1)班,");
    const std::vector<std::filesystem::path> targets = {files.path() / "没有" / "标签.xls",
                                                        files.path()};
    for (const auto& target : targets) {
        SCOPED_TRACE(target.string());
        MainWindow& w = window.Start();
        window.desktop.messages.clear();
        window.desktop.yesNoAnswers.push_back(true);  // the checks before printing warn: go on
        window.desktop.fileAnswers.push_back(Q(target.string()));
        window.Click(w.按钮2);
        EXPECT_EQ(window.desktop.messages,
                  QStringList{QStringLiteral("无法保存文件") + Q(target.string()) +
                              QStringLiteral(",请检查文件夹是否存在、是否有写入权限,或文件是否正被"
                                             "其他程序打开!")});
        EXPECT_TRUE(window.desktop.openedDocuments.isEmpty());
        EXPECT_TRUE(w.标签17->isHidden());
        EXPECT_TRUE(w.按钮2->isEnabled());
    }
}

TEST_F(LabelWorkbookTest, ControlsAreDisabledWhileWritingAndOtherClicksDoNothing) {
    PlanExam(window.programFolder(), Placed(MakeClass(1, 1, 2), "第1考场"), {{"一(1)班,", "甲,"}},
             "一(1)班,");
    for (const bool unlocked : {false, true}) {
        SCOPED_TRACE(unlocked ? "room count unlocked" : "room count locked");
        MainWindow& w = StartAndAnswer();
        if (unlocked) UnlockRoomCount(w);
        window.desktop.messages.clear();
        window.desktop.dialogsShown.clear();
        std::vector<bool> enabledDuringRun;
        window.desktop.onPumpEvents = [&] {
            enabledDuringRun.push_back(w.按钮7->isEnabled() || w.编辑框1->isEnabled() ||
                                       w.组合框1->isEnabled() || w.列表框1->isEnabled());
            window.Click(w.按钮7);  // the roster export must not start inside
            window.Click(w.按钮2);
        };
        window.desktop.fileAnswers.push_back(Q((files.path() / "再次.xls").string()));

        window.Click(w.按钮2);

        EXPECT_EQ(enabledDuringRun, std::vector<bool>{false});
        EXPECT_EQ(window.desktop.dialogsShown.size(), 1u);
        EXPECT_EQ(window.desktop.messages, QStringList{QStringLiteral("导出完毕")});
        EXPECT_TRUE(w.按钮7->isEnabled());
        EXPECT_TRUE(w.列表框1->isEnabled());
        EXPECT_EQ(w.组合框1->isEnabled(), unlocked);
        EXPECT_EQ(w.选择框1->isChecked(), !unlocked);
    }
}

TEST_F(LabelWorkbookTest, LibreOfficeLoadsTheWorkbookWithTheSameTexts) {
    PlanExam(window.programFolder(),
             Join({Placed(MakeClass(1, 1, 3), "第1考场"), Placed(MakeClass(1, 2, 2), "第1考场"),
                   Placed(MakeClass(1, 3, 1), "第2考场")}),
             {{"一(1)班,一(2)班,", "甲,乙,"}, {"一(3)班,", "丙,丁,"}}, "一(1)班,一(2)班,一(3)班,");
    window.Click(StartAndAnswer().按钮2);

    const std::vector<XlsSheet> ours = ReadWithXlrd(Target());
    const std::vector<TextSheet> theirs = ReadWithLibreOffice(Target(), files.path());
    ASSERT_EQ(ours.size(), 4u);
    ASSERT_EQ(theirs.size(), 4u);
    // Text-only readers may give a cell's "\r\n" back as "\n".
    auto plain = [](std::string text) {
        for (std::size_t at; (at = text.find('\r')) != std::string::npos;) text.erase(at, 1);
        return text;
    };
    for (std::size_t i = 0; i < ours.size(); ++i) {
        SCOPED_TRACE(ours[i].name);
        EXPECT_EQ(theirs[i].name, ours[i].name);
        std::map<std::string, std::string> ourTexts, theirTexts;
        for (const auto& [cell, c] : ours[i].cells) {
            if (!c.text.empty()) ourTexts[cell] = plain(c.text);
        }
        for (const auto& [cell, text] : theirs[i].texts) theirTexts[cell] = plain(text);
        EXPECT_EQ(theirTexts, ourTexts);
        EXPECT_EQ(theirs[i].merges, ours[i].merges);
    }
    EXPECT_EQ(ours[3].At("D4").text, "丙\r\n丁");
}

}  // namespace
}  // namespace quarnel::test
