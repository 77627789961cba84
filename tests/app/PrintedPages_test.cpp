// SPDX-License-Identifier: GPL-3.0-or-later
// The label workbook and the roster export as the office prints them: written through the real
// main window for an exam of 300 students in rooms of one and two classes, then printed by
// LibreOffice with the font aliases the program installs and on the machine's stock fonts
// alone, where 宋体 and 黑体 become fonts of other widths.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>

#include <QPushButton>

#include "app/Controls.h"
#include "exam/ClassLabel.h"
#include "support/ExamFixture.h"
#include "support/LabelSheetReaders.h"
#include "support/TestWindow.h"

namespace quarnel::test {
namespace {

constexpr const char* kExam = "期末";
constexpr int kClasses = 6, kClassSize = 50, kRoomSize = 28;

// A room's students per class, in the order of the room's class list.
struct RoomPlan {
    std::string name;
    std::vector<std::string> classLabels;
    std::map<std::string, std::vector<Student>> students;  // by class label, in store order
};

std::string LabelOf(const Student& s) {
    return GradeNumeral(static_cast<int>(s.grade)) + "(" + std::to_string(s.classNumber) + ")班";
}

// The classes one after the other filling rooms of kRoomSize: eleven rooms, each holding the end
// of one class and the start of the next, or one class alone.
std::vector<RoomPlan> PlanExam(const std::filesystem::path& programFolder) {
    std::vector<Student> roster;
    for (int c = 1; c <= kClasses; ++c) {
        const std::vector<Student> one = MakeClass(1, c, kClassSize);
        roster.insert(roster.end(), one.begin(), one.end());
    }
    std::vector<RoomPlan> rooms;
    for (std::size_t i = 0; i < roster.size(); ++i) {
        if (i % kRoomSize == 0) {
            rooms.push_back({"第" + std::to_string(rooms.size() + 1) + "考场", {}, {}});
        }
        RoomPlan& room = rooms.back();
        roster[i].room = room.name;
        const std::string label = LabelOf(roster[i]);
        if (room.students.count(label) == 0) room.classLabels.push_back(label);
        room.students[label].push_back(roster[i]);
    }
    SeedExam(programFolder, kExam, roster);
    std::vector<PlannedRoom> settings;
    std::string placed;
    for (std::size_t r = 0; r < rooms.size(); ++r) {
        std::string classes;
        for (const std::string& label : rooms[r].classLabels) classes += label + ",";
        settings.push_back(
            {classes, "张老师,李老师,", "第一教学楼" + std::to_string(201 + r) + "室"});
    }
    for (int c = 1; c <= kClasses; ++c) placed += "一(" + std::to_string(c) + ")班,";
    PlanRooms(programFolder, kExam, settings, placed);
    return rooms;
}

// The words of a page that read exactly `text`.
std::vector<PdfWord> WordsReading(const PdfPage& page, const std::string& text) {
    std::vector<PdfWord> found;
    std::copy_if(page.words.begin(), page.words.end(), std::back_inserter(found),
                 [&](const PdfWord& w) { return w.text == text; });
    return found;
}

bool OnPage(const PdfPage& page, const PdfWord& word) {
    return word.left >= 0 && word.top >= 0 && word.right <= page.width &&
           word.bottom <= page.height;
}

bool Landscape(const PdfPage& page) { return page.width > page.height; }

// Every door label on exactly one landscape page, with the whole room name on one line of the
// page and all four table columns.
void ExpectDoorLabelsOnOnePageEach(const std::vector<PdfPage>& pages,
                                   const std::vector<RoomPlan>& rooms) {
    std::vector<const PdfPage*> doors;
    for (const PdfPage& page : pages) {
        if (Landscape(page)) doors.push_back(&page);
    }
    ASSERT_EQ(doors.size(), rooms.size()) << "one landscape page per door label";
    for (std::size_t r = 0; r < rooms.size(); ++r) {
        SCOPED_TRACE(rooms[r].name + "标签");
        const PdfPage& page = *doors[r];
        const std::vector<PdfWord> name = WordsReading(page, rooms[r].name);
        ASSERT_EQ(name.size(), 1u) << page.text;
        EXPECT_TRUE(OnPage(page, name[0])) << name[0].left << " to " << name[0].right;
        for (const char* heading : {"考试班级", "人数", "起止考号", "监考老师"}) {
            const std::vector<PdfWord> found = WordsReading(page, heading);
            ASSERT_EQ(found.size(), 1u) << heading;
            EXPECT_TRUE(OnPage(page, found[0])) << heading;
        }
    }
}

// Every seat sheet one page wide: in every band of a two-class room the second class's exam
// number (column G) is printed on the page and at the height of the first class's label (A).
void ExpectSeatSheetsOnePageWide(const std::vector<PdfPage>& pages,
                                 const std::vector<RoomPlan>& rooms) {
    int bandsChecked = 0;
    for (const RoomPlan& room : rooms) {
        if (room.classLabels.size() < 2) continue;
        SCOPED_TRACE(room.name);
        const std::vector<Student>& first = room.students.at(room.classLabels[0]);
        const std::vector<Student>& second = room.students.at(room.classLabels[1]);
        for (std::size_t band = 0; band < std::min(first.size(), second.size()); ++band) {
            SCOPED_TRACE("band " + std::to_string(band + 1));
            int pagesWithG = 0;
            for (const PdfPage& page : pages) {
                if (Landscape(page)) continue;  // door labels show first and last numbers
                for (const PdfWord& g : WordsReading(page, second[band].examNumber)) {
                    ++pagesWithG;
                    EXPECT_TRUE(OnPage(page, g)) << g.left << " to " << g.right;
                    const std::vector<PdfWord> labels = WordsReading(page, room.classLabels[0]);
                    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [&](const PdfWord& a) {
                        return a.right < g.left && std::abs(a.top - g.top) < 2;
                    })) << "column A of the band is not beside G on its page";
                }
            }
            EXPECT_EQ(pagesWithG, 1);
            ++bandsChecked;
        }
    }
    EXPECT_GT(bandsChecked, 20) << "the exam has two-class rooms";
}

// Every class sheet of the export with its title and all six headings on one page, and its rows
// far enough apart for 14 pt text.
void ExpectRosterSheetsReadable(const std::vector<PdfPage>& pages) {
    const std::regex rowNumber("[0-9]{1,2}");
    for (int c = 1; c <= kClasses; ++c) {
        const std::string title = "一(" + std::to_string(c) + ")班" + kExam + "考试学生名册";
        SCOPED_TRACE(title);
        const auto titlePage = std::find_if(pages.begin(), pages.end(), [&](const PdfPage& p) {
            std::string all;
            for (const std::string& line : CompactLines(p.text)) all += line;
            return all.find(title) != std::string::npos;
        });
        ASSERT_NE(titlePage, pages.end());
        for (const char* heading : {"序号", "班级", "姓名", "考号", "考场", "考场地点"}) {
            const std::vector<PdfWord> found = WordsReading(*titlePage, heading);
            ASSERT_EQ(found.size(), 1u) << heading;
            EXPECT_TRUE(OnPage(*titlePage, found[0])) << heading;
        }
    }
    int gaps = 0;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        std::vector<double> tops;
        for (const PdfWord& w : pages[p].words) {
            if (std::regex_match(w.text, rowNumber)) tops.push_back(w.top);
        }
        std::sort(tops.begin(), tops.end());
        for (std::size_t i = 1; i < tops.size(); ++i, ++gaps) {
            EXPECT_GE(tops[i] - tops[i - 1], 17) << "page " << p + 1 << ", row " << i + 1;
        }
    }
    EXPECT_GT(gaps, kClasses * (kClassSize - 10));
}

class PrintedPagesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        rooms = PlanExam(window.programFolder());
        MainWindow& w = window.Start();
        // The checks before printing warn of what the plan lacks: go on, both times.
        window.desktop.yesNoAnswers = {true, true};
        window.desktop.fileAnswers.push_back(Q(Labels().string()));
        window.Click(w.按钮2);
        window.desktop.fileAnswers.push_back(Q(Roster().string()));
        window.Click(w.按钮7);
        ASSERT_EQ(window.desktop.messages,
                  QStringList({QStringLiteral("导出完毕"), QStringLiteral("导出完毕")}));
    }

    std::filesystem::path Labels() const { return files.path() / "标签.xls"; }
    std::filesystem::path Roster() const { return files.path() / "名册.xls"; }

    void ExpectPrintedRight(PrintFonts fonts) {
        {
            SCOPED_TRACE("label workbook");
            TempFolder out;
            const std::vector<PdfPage> pages = PrintWithLibreOffice(Labels(), out.path(), fonts);
            ExpectDoorLabelsOnOnePageEach(pages, rooms);
            ExpectSeatSheetsOnePageWide(pages, rooms);
        }
        SCOPED_TRACE("roster export");
        TempFolder out;
        ExpectRosterSheetsReadable(PrintWithLibreOffice(Roster(), out.path(), fonts));
    }

    TempFolder files;
    TestWindow window;
    std::vector<RoomPlan> rooms;
};

TEST_F(PrintedPagesTest, PrintRightWithTheInstalledFontAliases) {
    ExpectPrintedRight(PrintFonts::WithAliases);
}

TEST_F(PrintedPagesTest, PrintRightOnTheStockFontsAlone) { ExpectPrintedRight(PrintFonts::Stock); }

TEST_F(PrintedPagesTest, RosterRowsAreAsHighAsTheirFourteenPointTextForXlrd) {
    const std::vector<XlsSheet> book = ReadWithXlrd(Roster());
    ASSERT_EQ(book.size(), static_cast<std::size_t>(kClasses));
    for (const XlsSheet& sheet : book) {
        SCOPED_TRACE(sheet.name);
        EXPECT_EQ(sheet.rowHeights.at(1), 48) << "the title keeps its own height";
        for (int row = 2; row <= kClassSize + 2; ++row) {
            ASSERT_TRUE(sheet.rowHeights.count(row)) << row;
            EXPECT_GE(sheet.rowHeights.at(row), 17.5) << row;
        }
    }
}

}  // namespace
}  // namespace quarnel::test
