// SPDX-License-Identifier: GPL-3.0-or-later
// The schedule workbook 监考安排表.xls of a school of forty rooms: read back by xlrd, printed by
// LibreOffice on the machine's stock fonts with the heading rows on every page, and the same
// bytes on every run.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "rota/RotaAuto.h"
#include "rota/RotaExport.h"
#include "rota/RotaImports.h"
#include "rota/RotaSchedule.h"
#include "store/RotaStore.h"
#include "support/ExamSession.h"
#include "support/ExternalTools.h"
#include "support/LabelSheetReaders.h"
#include "support/ValueOf.h"

namespace quarnel::test {
namespace {

// The tests plan a large exam, export its schedule workbook and inspect the result with programs
// outside the code under test. The fixture builds rooms, timetable and teachers, runs the
// automatic assignment and writes the workbook anew for each test. The first test compares cells
// and page setup with the stored schedule, the second looks at the printed pages, and the third
// exports again and compares bytes. The sizes are large enough to make the long sheets run over
// several pages, which the print checks depend on.
constexpr int kRooms = 40, kTeachers = 60;

class RotaWorkbook : public ::testing::Test {
  protected:
    void SetUp() override {
        std::vector<Student> students;
        std::vector<PlannedRoom> rooms;
        std::string placed;
        for (int r = 0; r < kRooms; ++r) {
            // Integer division splits the rooms into two grades of 20 classes. For r = 25 the
            // grade is 1 + 25 / 20 = 2 and the number 1 + 25 % 20 = 6, so 二(6)班 sits in 第26考场,
            // 教学楼126室.
            const int grade = 1 + r / (kRooms / 2), number = 1 + r % (kRooms / 2);
            const std::string label =
                std::string(grade == 1 ? "一" : "二") + "(" + std::to_string(number) + ")班";
            for (Student& student : MakeClass(grade, number, 3)) {
                student.room = "第" + std::to_string(r + 1) + "考场";
                students.push_back(student);
            }
            rooms.push_back({label + ",", "", "教学楼" + std::to_string(101 + r) + "室"});
            placed += label + ",";
        }
        s.Seed(students, kRooms);
        PlanRooms(s.folder.path(), s.name, rooms, placed);
        // The blank cell in session 4 leaves rooms 21 to 40 without an exam then, which the check
        // of an empty cell relies on.
        CellGrid timetable{{{"场次", "日期", "开始", "结束", "一", "二"},
                            {"1", "2027-01-12", "8:00", "10:00", "语文", "数学"},
                            {"2", "2027-01-12", "14:00", "16:00", "数学", "语文"},
                            {"3", "2027-01-13", "8:00", "9:30", "英语", "物理"},
                            {"4", "2027-01-13", "10:00", "11:30", "历史", ""}}};
        ASSERT_TRUE(SaveTimetable(s.Reopen(), timetable).ok);
        const char* subjects[] = {"语文", "数学", "英语", "物理", "历史", "体育"};
        CellGrid teachers{{{"姓名", "学科", "任教班级"}}};
        for (int t = 0; t < kTeachers; ++t) {
            // Subjects repeat every 6 teachers and classes every 20, so each class of grade 一 has
            // three of them. For t = 25 this gives 教师26 with 数学 and 一(6)班.
            teachers.rows.push_back({"教师" + std::to_string(t + 1), subjects[t % 6],
                                     "一(" + std::to_string(1 + t % 20) + ")班"});
        }
        // No session sits 体育: its teachers are taken as the list has them.
        ASSERT_TRUE(SaveTeacherList(s.Reopen(), teachers, {.allowUnknown = true}).outcome.ok);
        // One teacher a room with no shortage allowed: the run succeeds only if every place is
        // filled, so later checks can take names[0] of a place.
        const RotaAutoResult planned = ApplyRotaAuto(s.Reopen(), {1, true, true}, false);
        ASSERT_TRUE(planned.outcome.ok) << planned.outcome.message;
        ASSERT_EQ(WriteRotaSchedule(s.Reopen(), file, file.string()).message, "导出完毕");
    }
    RotaState State() { return ValueOf(ReadRotaState(s.Reopen())); }

    // The order matters, because the path in file is built from out and members are initialised in
    // the order they are declared.
    ExamSession s;
    TempFolder out;
    std::filesystem::path file = out / "监考安排表.xls";
};

TEST_F(RotaWorkbook, ReadsBackInAReaderWeDidNotWrite) {
    const std::vector<XlsSheet> sheets = ReadWithXlrd(file);
    ASSERT_EQ(sheets.size(), 4u);
    EXPECT_EQ(sheets[0].name, "监考安排表");
    EXPECT_EQ(sheets[1].name, "监考一览");
    EXPECT_EQ(sheets[2].name, "监考通知单");
    EXPECT_EQ(sheets[3].name, "监考统计");
    const XlsSheet& schedule = sheets[0];
    EXPECT_EQ(schedule.At("A1").text, "期中监考安排表");
    EXPECT_EQ(schedule.At("A2").text, "考场");
    EXPECT_EQ(schedule.At("C2").text, "第1场");
    EXPECT_EQ(schedule.At("C3").text, "2027-01-12");
    EXPECT_EQ(schedule.At("C4").text, "08:00-10:00");
    EXPECT_EQ(schedule.At("C5").text, "一年级 语文\n二年级 数学");
    EXPECT_TRUE(schedule.merges.contains("A2:A5"));
    EXPECT_EQ(schedule.page.portrait, 0);
    // One page wide with 0 for the height means the sheet is scaled to the paper's width and may
    // run over as many pages as it needs.
    EXPECT_EQ(schedule.page.fitWide, 1);
    EXPECT_EQ(schedule.page.fitTall, 0);
    const RotaState state = State();
    // A step of 13 samples rooms 1, 14, 27 and 40, which covers both grades and the last row. The
    // title and four heading rows come first, so room r is in row 6 + r.
    for (int r = 0; r < kRooms; r += 13) {
        const std::string row = std::to_string(6 + r);
        EXPECT_EQ(schedule.At("A" + row).text, "第" + std::to_string(r + 1) + "考场");
        EXPECT_EQ(schedule.At("B" + row).text, "教学楼" + std::to_string(101 + r) + "室");
        const RotaPlace* place = FindPlace(state, 1, "第" + std::to_string(r + 1) + "考场");
        ASSERT_TRUE(place);
        EXPECT_EQ(schedule.At("C" + row).text, place->names[0]);
    }
    // Grade 二 sits nothing in session 4.
    EXPECT_EQ(schedule.At("F45").text, "");
    const XlsSheet& statistics = sheets[3];
    EXPECT_EQ(statistics.At("A2").text, "姓名");
    EXPECT_EQ(statistics.At("A3").text, "教师1");
    // Teachers fill rows 3 to 62, so the closing figures start in row 63.
    EXPECT_EQ(statistics.At("A" + std::to_string(3 + kTeachers)).text, "最少");
    EXPECT_EQ(statistics.At("A" + std::to_string(5 + kTeachers)).text, "平均");
    const CommandResult titles = RunTool("xls_print_titles.py", {file.string()});
    // 监考通知单 is absent because it repeats no heading rows; its pages are divided by explicit breaks
    // instead.
    EXPECT_EQ(titles.output, "监考安排表 1 5 0 256\n监考一览 1 2 0 256\n监考统计 1 2 0 256\n");
    // 监考通知单 starts a page before the blocks that would not fit on the one before.
    const CommandResult breaks = RunTool("xls_page_breaks.py", {file.string()});
    EXPECT_TRUE(breaks.output.starts_with("监考通知单 ")) << breaks.output;
    // A single line of output means that no other sheet has breaks of its own.
    EXPECT_EQ(std::count(breaks.output.begin(), breaks.output.end(), '\n'), 1) << breaks.output;
}

TEST_F(RotaWorkbook, PrintsTheHeadingRowsOnEveryPageOnTheStockFonts) {
    const std::vector<PdfPage> pages = PrintWithLibreOffice(file, out.path(), PrintFonts::Stock);
    ASSERT_FALSE(pages.empty());
    // Counts pages and not occurrences: a word found several times on one page adds one.
    const auto pagesShowing = [&](const std::string& word) {
        return std::count_if(pages.begin(), pages.end(), [&](const PdfPage& page) {
            return std::any_of(page.words.begin(), page.words.end(),
                               [&](const PdfWord& w) { return w.text == word; });
        });
    };
    // Each of the long sheets takes more than one page, and every one shows its heading.
    EXPECT_GE(pagesShowing("二年级"), 2);    // the subjects heading of 监考安排表
    EXPECT_GE(pagesShowing("监考分钟"), 2);  // 监考统计
    EXPECT_GE(pagesShowing("场数"), 2);      // 监考一览
    // Every page of 监考通知单 starts with a teacher's block: none is cut by a page end.
    int noticePages = 0;
    for (const PdfPage& page : pages) {
        const std::vector<std::string> lines = CompactLines(page.text);
        // Pages of the other sheets are skipped, and so are pages without lines, since front()
        // needs at least one.
        if (page.text.find("监考通知单") == std::string::npos || lines.empty()) continue;
        ++noticePages;
        EXPECT_NE(lines.front().find("监考通知单:"), std::string::npos) << lines.front();
    }
    // Without this count the loop would pass even if no notice page had been found.
    EXPECT_GE(noticePages, 2);
    for (const PdfPage& page : pages) {
        for (const PdfWord& word : page.words) {
            EXPECT_TRUE(word.right <= page.width && word.bottom <= page.height) << word.text;
        }
    }
}

TEST_F(RotaWorkbook, IsTheSameBytesOnEveryRun) {
    // The second export has a different name and a later time, so either of them leaking into the
    // content would show as a difference.
    const std::filesystem::path again = out / "again.xls";
    ASSERT_TRUE(WriteRotaSchedule(s.Reopen(), again, again.string()).ok);
    EXPECT_EQ(ReadFileBytes(again), ReadFileBytes(file));
}

}  // namespace
}  // namespace quarnel::test
