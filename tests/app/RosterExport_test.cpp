// SPDX-License-Identifier: GPL-3.0-or-later
// The roster export (按钮7) driven through the real main window: sheet plan, titles, rows with
// room and location, formatting as xlrd reads it, the saved file and its failures.
#include <gtest/gtest.h>

#include <map>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/Controls.h"
#include "exam/ExamWorkspace.h"
#include "support/ExamFixture.h"
#include "support/ExternalTools.h"
#include "support/LabelSheetReaders.h"
#include "support/TestWindow.h"

namespace quarnel::test {
namespace {

// Exports a seeded exam's roster through 按钮7 and reads the saved workbook back with xlrd, in two
// tests with LibreOffice as well. A test seeds the exam first, because Export starts the window on
// the program folder as it then stands, queues the save dialog's answer, hooks the event pump and
// clicks. The hook samples the progress label and its colour, which the progress test compares.
// Tests about refusal, failure and clicks during the run start the window themselves and check the
// recorded dialogs and messages.
constexpr int kRed = 255;
constexpr int kBlue = 16711680;

// captions and colours grow by one entry a pump and are not reset by Export, so a test that
// exports more than once clears what it counts.
class RosterExportTest : public ::testing::Test {
  protected:
    std::filesystem::path Target() const { return files.path() / "名册.xls"; }

    // Starts the window on the seeded exam and exports to Target(), recording 标签17 at every
    // pump.
    void Export() {
        MainWindow& w = window.Start();
        window.desktop.yesNoAnswers.push_back(true);  // the checks before printing warn: go on
        window.desktop.fileAnswers.push_back(Q(Target().string()));
        window.desktop.onPumpEvents = [this, &w] {
            captions << w.标签17->text();
            colours.push_back(w.ProgressColour());
        };
        // A known first colour lets the toggles be checked as exact values.
        w.SetProgressColour(kRed);
        window.Click(w.按钮7);
    }

    // The place is stored by room name under 考场地点, and the export has to look it up from there for
    // column F.
    void Location(std::string_view exam, const std::string& room, const std::string& place) {
        EXPECT_TRUE(
            ExamWorkspace::WriteSetting(window.programFolder(), exam, "考场地点", room, place));
    }

    TempFolder files;
    TestWindow window;
    QStringList captions;
    std::vector<int> colours;
};

std::vector<std::string> Names(const std::vector<XlsSheet>& book) {
    std::vector<std::string> names;
    for (const XlsSheet& s : book) names.push_back(s.name);
    return names;
}

TEST_F(RosterExportTest, OneSheetPerClassAfterTheThreeOfANewWorkbook) {
    struct Case {
        int classes;
        std::vector<std::string> names;
    };
    // 0, 1 and 5 classes cover the three default sheets left untouched, partly renamed, and
    // outgrown by two added ones.
    const std::vector<Case> cases = {
        {0, {"Sheet1", "Sheet2", "Sheet3"}},
        {1, {"一(1)班", "Sheet2", "Sheet3"}},
        {5, {"一(1)班", "一(2)班", "一(3)班", "一(4)班", "一(5)班"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.classes);
        std::vector<Student> students;
        for (int n = 1; n <= c.classes; ++n) {
            const auto cls = MakeClass(1, n, 1);
            students.insert(students.end(), cls.begin(), cls.end());
        }
        SeedExam(window.programFolder(), "期中", students);
        captions.clear();
        Export();
        EXPECT_EQ(window.desktop.messages.back(), QStringLiteral("导出完毕"));
        const std::vector<XlsSheet> book = ReadWithXlrd(Target());
        // For 5 classes that is 2 + 5 = 7 pumps, for 1 class 1, for none 0.
        EXPECT_EQ(Names(book), c.names);
        // Pumps: one per added sheet (n - 3), then one per class.
        EXPECT_EQ(captions.size(), std::max(c.classes - 3, 0) + c.classes);
        for (int j = 0; j < static_cast<int>(book.size()); ++j) {
            // Row 3 is the first student row, below title and headings, and C is the name; a sheet
            // with no class must have it empty.
            EXPECT_EQ(book[j].At("C3").text.empty(), j >= c.classes) << j;
        }
    }
}

TEST_F(RosterExportTest, TitleNamesTheExamOnce) {
    // 考试 is added to 期中 but not doubled for names that already end in it.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"期中", "一(3)班期中考试学生名册"},
        {"期中考试", "一(3)班期中考试学生名册"},
        {"2024期中考试", "一(3)班2024期中考试学生名册"},
    };
    for (const auto& [exam, title] : cases) {
        SCOPED_TRACE(exam);
        SeedExam(window.programFolder(), exam, MakeClass(1, 3, 1));
        Export();
        const std::vector<XlsSheet> book = ReadWithXlrd(Target());
        ASSERT_FALSE(book.empty());
        EXPECT_EQ(book[0].At("A1").text, title);
    }
}

TEST_F(RosterExportTest, RowsCarryRoomAndLocationInStoreOrder) {
    std::vector<Student> students = MakeClass(1, 1, 4);
    // The rooms run against the list order, so a sheet sorted by room would put 学生2 first and
    // fail.
    students[0].room = "第2考场";
    students[1].room = "第1考场";
    students[3].room = "第3考场";  // no location stored; student 3 is in no room
    SeedExam(window.programFolder(), "期中", students);
    // A class the roster does not hold is not one of the exam's classes: no sheet for it.
    EXPECT_TRUE(ExamWorkspace::WriteExamRecord(window.programFolder(), "期中", "班级组成",
                                               "一(1)班,二(1)班,"));
    Location("期中", "第1考场", "一(1)班");
    Location("期中", "第2考场", "一(1)班");
    Export();

    const std::vector<XlsSheet> book = ReadWithXlrd(Target());
    ASSERT_EQ(book.size(), 3u);
    const XlsSheet& sheet = book[0];
    const std::vector<std::vector<std::string>> expected = {
        {"序号", "班级", "姓名", "考号", "考场", "考场地点"},
        {"1", "一(1)班", "学生1", "101001", "第2考场", "一(1)班"},
        {"2", "一(1)班", "学生2", "101002", "第1考场", "一(1)班"},
        {"3", "一(1)班", "学生3", "101003", "", ""},
        {"4", "一(1)班", "学生4", "101004", "第3考场", ""},
    };
    const char* columns = "ABCDEF";
    for (std::size_t r = 0; r < expected.size(); ++r) {
        for (std::size_t c = 0; c < 6; ++c) {
            // Row 1 holds the title, so expected[0], the headings, is row 2 and 学生1 is row 3.
            const std::string cell = columns[c] + std::to_string(r + 2);
            EXPECT_EQ(sheet.At(cell).text, expected[r][c]) << cell;
        }
    }
    EXPECT_EQ(sheet.At("A7").text, "");

    // Formatting as an independent reader sees it.
    EXPECT_EQ(sheet.merges, std::set<std::string>{"A1:F1"});
    const XlsCell title = sheet.At("A1");
    EXPECT_EQ(title.font, "黑体");
    EXPECT_EQ(title.size, 20);
    EXPECT_TRUE(title.wrap);
    EXPECT_EQ(title.hAlign, 2);
    EXPECT_EQ(sheet.rowHeights.at(1), 48);
    for (int row = 2; row <= 6; ++row) {
        for (const char* column : {"A", "B", "C", "D", "E", "F"}) {
            const std::string cell = column + std::to_string(row);
            SCOPED_TRACE(cell);
            // Cells without text count too: 学生3 in row 5 has no room, yet E5 and F5 need a stored
            // record to carry their borders.
            ASSERT_TRUE(sheet.HasRecord(cell));
            const XlsCell f = sheet.At(cell);
            // Compares two truth values, so it fails both when a heading lacks 黑体 and when a
            // student row has it.
            EXPECT_EQ(f.font == "黑体", row == 2);
            EXPECT_EQ(f.size, 14);
            EXPECT_EQ(f.hAlign, 2);
            EXPECT_EQ(f.lines, (EdgeLines{1, 1, 1, 1}));
        }
    }
    // Fitted widths: each column at least as wide as its widest text (a CJK character counts two
    // digit widths, at size 14 over the default 12).
    const std::vector<std::pair<std::string, double>> widest = {
        {"A", 4}, {"C", 6}, {"D", 6}, {"F", 8}};
    for (const auto& [column, units] : widest) {
        ASSERT_EQ(sheet.columnWidths.count(column), 1u) << column;
        // Column F holds 考场地点, 4 characters or 8 units, so it needs 8 * 14 / 12, about 9.3; units
        // is a double, so no fraction is cut off.
        EXPECT_GE(sheet.columnWidths.at(column), units * 14 / 12) << column;
        // The limit catches a column fitted to the merged title: 一(1)班期中考试学生名册 is 23 units, about
        // 38 wide at size 20.
        EXPECT_LT(sheet.columnWidths.at(column), 20) << column;
    }

    // Had 二(1)班 been given a sheet, it would have taken this one over; the count of three alone
    // would not show that.
    EXPECT_EQ(book[1].name, "Sheet2");
    EXPECT_TRUE(book[1].cells.empty());
}

TEST_F(RosterExportTest, ProgressCountsTheClassAndTogglesColourPerClass) {
    auto students = MakeClass(1, 1, 3);
    const auto second = MakeClass(1, 2, 2);
    students.insert(students.end(), second.begin(), second.end());
    SeedExam(window.programFolder(), "期中", students);
    Export();
    // The caption at class 2's pump shows class 1's last student.
    EXPECT_EQ(captions, QStringList({QString(), QStringLiteral("一(1)班 3")}));
    // Class 1's pump still shows the colour Export set; one toggle later, class 2's shows blue.
    EXPECT_EQ(colours, std::vector<int>({kRed, kBlue}));
    EXPECT_TRUE(window->标签17->isHidden());
    EXPECT_TRUE(window->标签17->text().isEmpty());
    EXPECT_EQ(window.desktop.openedDocuments, QStringList{Q(Target().string())});
    const FileDialogState& shown = window.desktop.dialogsShown.at(0);
    EXPECT_EQ(shown.mode, FileDialogState::Mode::Save);
    EXPECT_EQ(shown.title, QStringLiteral("请输入要导出的文件名"));
    EXPECT_EQ(shown.filter, QStringLiteral("*.xls|*.xls"));
}

TEST_F(RosterExportTest, CancelledDialogAndUnusableNameWriteNothing) {
    SeedExam(window.programFolder(), "期中", MakeClass(1, 1, 1));
    MainWindow& w = window.Start();
    window.Click(w.按钮7);  // no answer: cancelled
    EXPECT_TRUE(window.desktop.messages.isEmpty());
    EXPECT_EQ(window.desktop.dialogsShown.size(), 1u);

    window.TypeExamName("期中/..");
    window.Click(w.按钮7);
    EXPECT_EQ(window.desktop.messages, QStringList{Q("考试名称中不能含有\"/\",请修改考试名称!")});
    // The name is refused before the save dialog, so the count stays at the 1 from the cancelled
    // click.
    EXPECT_EQ(window.desktop.dialogsShown.size(), 1u);
    EXPECT_TRUE(window.desktop.openedDocuments.isEmpty());
}

TEST_F(RosterExportTest, UnsavableTargetIsReportedAndNotOpened) {
    SeedExam(window.programFolder(), "期中", MakeClass(1, 1, 2));
    // A file in a folder that does not exist, and a path that is itself a folder: neither can be
    // written as a workbook.
    for (const auto& target : {files.path() / "没有" / "名册.xls", files.path()}) {
        SCOPED_TRACE(target.string());
        MainWindow& w = window.Start();
        window.desktop.messages.clear();
        window.desktop.fileAnswers.push_back(Q(target.string()));
        window.Click(w.按钮7);
        EXPECT_EQ(window.desktop.messages,
                  QStringList{QStringLiteral("无法保存文件") + Q(target.string()) +
                              QStringLiteral(",请检查文件夹是否存在、是否有写入权限,或文件是否正被"
                                             "其他程序打开!")});
        EXPECT_TRUE(window.desktop.openedDocuments.isEmpty());
        // Controls are switched off during a run, so the failure path must switch them on again
        // too.
        EXPECT_TRUE(w.按钮7->isEnabled());
    }
}

TEST_F(RosterExportTest, ControlsAreDisabledWhileWritingAndOtherClicksDoNothing) {
    SeedExam(window.programFolder(), "期中", MakeClass(1, 1, 2));
    // Both states are tried because the run must restore 组合框1 to what it was, not just enable it.
    for (const bool unlocked : {false, true}) {
        SCOPED_TRACE(unlocked ? "room count unlocked" : "room count locked");
        MainWindow& w = window.Start();
        if (unlocked)
            UnlockRoomCount(w);
        else
            LockRoomCount(w);
        window.desktop.messages.clear();
        window.desktop.dialogsShown.clear();
        std::vector<bool> enabledDuringRun;
        window.desktop.onPumpEvents = [&] {
            enabledDuringRun.push_back(w.按钮2->isEnabled() || w.编辑框1->isEnabled() ||
                                       w.组合框1->isEnabled());
            // Clicks made in the middle of the run: if either were acted on, a second dialog,
            // message or pump would show up below.
            window.Click(w.按钮2);
            window.Click(w.按钮7);
        };
        window.desktop.fileAnswers.push_back(Q(Target().string()));

        window.Click(w.按钮7);

        EXPECT_EQ(enabledDuringRun, std::vector<bool>{false});
        EXPECT_EQ(window.desktop.dialogsShown.size(), 1u);
        EXPECT_EQ(window.desktop.messages, QStringList{QStringLiteral("导出完毕")});
        EXPECT_TRUE(w.按钮2->isEnabled());
        EXPECT_TRUE(w.编辑框1->isEnabled());
        EXPECT_EQ(w.组合框1->isEnabled(), unlocked);
    }
}

// Each class sheet prints as a roster: its title and headings on every page, all six columns
// across, and a class that fits one page fitted to it. 33 students are the most whose rows
// (title 48 pt, headings and students 18.75 pt each) fit between A4's margins at full size.
TEST_F(RosterExportTest, EveryClassPrintsWithItsHeadingsOnEveryPage) {
    // With the heading row, 33 students need 48 + 34 * 18.75 = 685.5 pt and 34 need 704.25, so the
    // two sit on either side of the one-page limit.
    const struct {
        int students;
        int fitTall;  // 0: as many pages as needed
    } cases[] = {{1, 1}, {33, 1}, {34, 0}, {80, 0}};
    std::vector<Student> students;
    for (std::size_t c = 0; c < std::size(cases); ++c) {
        const auto one = MakeClass(1, static_cast<int>(c) + 1, cases[c].students);
        students.insert(students.end(), one.begin(), one.end());
    }
    SeedExam(window.programFolder(), "期中", students);
    Export();
    const std::vector<XlsSheet> book = ReadWithXlrd(Target());
    ASSERT_EQ(book.size(), std::size(cases));
    std::map<std::string, int> pagesOfClass;  // by title
    for (std::size_t c = 0; c < std::size(cases); ++c) {
        SCOPED_TRACE(book[c].name);
        EXPECT_EQ(book[c].page.titleRows, "1-2");
        EXPECT_EQ(book[c].page.fitToPages, 1);
        EXPECT_EQ(book[c].page.fitWide, 1);
        EXPECT_EQ(book[c].page.fitTall, cases[c].fitTall);
        // Starting each title at 0 lets the page loop tell a known title from a stray one by
        // count().
        pagesOfClass[book[c].name + "期中考试学生名册"] = 0;
    }

    // Printed on the machine's stock fonts: every page starts with its class's title and the
    // headings; a class fitted to one page takes one, the longest class more.
    TempFolder out;
    for (const PdfPage& page : PrintWithLibreOffice(Target(), out.path(), PrintFonts::Stock)) {
        const std::vector<std::string> lines = CompactLines(page.text);
        ASSERT_GE(lines.size(), 3u) << page.text;
        ASSERT_EQ(pagesOfClass.count(lines[0]), 1u) << page.text;
        ++pagesOfClass[lines[0]];
        EXPECT_EQ(lines[1], "序号班级姓名考号考场考场地点") << page.text;
    }
    EXPECT_EQ(pagesOfClass["一(1)班期中考试学生名册"], 1);
    EXPECT_EQ(pagesOfClass["一(2)班期中考试学生名册"], 1);
    // 80 students take 48 + 81 * 18.75 = 1566.75 pt at full size, more than one A4 page of about
    // 842 pt.
    EXPECT_GE(pagesOfClass["一(4)班期中考试学生名册"], 2);
}

TEST_F(RosterExportTest, LibreOfficeLoadsTheExportWithTheSameTexts) {
    std::vector<Student> students = MakeClass(1, 1, 3);
    students[1].room = "第1考场";
    const auto second = MakeClass(2, 1, 2);
    students.insert(students.end(), second.begin(), second.end());
    SeedExam(window.programFolder(), "期中", students);
    Location("期中", "第1考场", "一(1)班");
    Export();

    const std::vector<XlsSheet> ours = ReadWithXlrd(Target());
    const std::vector<TextSheet> theirs = ReadWithLibreOffice(Target(), files.path());
    // Both sizes are asserted first because the loop indexes theirs by the length of ours.
    ASSERT_EQ(ours.size(), 3u);
    ASSERT_EQ(theirs.size(), 3u);
    for (std::size_t i = 0; i < ours.size(); ++i) {
        SCOPED_TRACE(ours[i].name);
        EXPECT_EQ(theirs[i].name, ours[i].name);
        std::map<std::string, std::string> ourTexts;
        for (const auto& [cell, c] : ours[i].cells) {
            // xlrd also lists cells that hold only formatting; the comparison is by text, so those
            // are left out.
            if (!c.text.empty()) ourTexts[cell] = c.text;
        }
        EXPECT_EQ(theirs[i].texts, ourTexts);
        EXPECT_EQ(theirs[i].merges, ours[i].merges);
    }
    // Row 4 is the second student, the one in 第1考场, so the text in F4 is that room's location and
    // not a class.
    EXPECT_EQ(ours[0].At("F4").text, "一(1)班");
}

}  // namespace
}  // namespace quarnel::test
