// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheets/DoorLabelSheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/LabelSheetReaders.h"
#include "support/TempFolder.h"
#include "xls/SheetAutomation.h"
#include "xls/Workbook.h"

namespace quarnel {
namespace {

using test::EdgeLines;
using test::XlsSheet;

// The tests follow a door label from the choice of its title size to the printed page. The size
// rule is called directly; the other tests share one workbook, written and read once for the suite
// and kept in folder_ and read_. Rooms() sets the order of the sheets, and Sheet(n) counts cases
// in that order, not the number in the room's name. Cell contents, borders and page setup are
// checked through xlrd, then LibreOffice reads the same file again and prints it to show that the
// name fits.
TEST(DoorTitleFontSize, Keeps190PointsOnlyWhileTheNameFitsOnOneLine) {
    EXPECT_EQ(DoorTitleFontSize("第1考场"), kDoorTitleFontSize);
    EXPECT_EQ(DoorTitleFontSize("第9考场"), kDoorTitleFontSize);
    const double twoDigits = DoorTitleFontSize("第12考场");
    const double threeDigits = DoorTitleFontSize("第100考场");
    EXPECT_LT(twoDigits, kDoorTitleFontSize);
    EXPECT_LT(threeDigits, twoDigits);
    // The title shrinks as the name gets longer, but even three digits keep more than half of the
    // full size.
    EXPECT_GT(threeDigits, kDoorTitleFontSize / 2);
    EXPECT_EQ(threeDigits, static_cast<int>(threeDigits)) << "whole points";
}

// A test writes one table row as one value; MakeRoom spreads it over the separate lists of
// RoomLabelData.
struct ClassRow {
    std::string label;
    int headCount;
    std::string first, last;
};

RoomLabelData MakeRoom(std::string name, std::vector<ClassRow> classes,
                       std::vector<std::string> invigilators) {
    RoomLabelData room;
    room.name = std::move(name);
    // The four lists are parallel: entry i of each belongs to the same class, so they must grow
    // together.
    for (const ClassRow& row : classes) {
        room.classEntries.push_back(row.label);
        room.headCounts.push_back(row.headCount);
        room.firstExamNumbers.push_back(row.first);
        room.lastExamNumbers.push_back(row.last);
    }
    room.invigilators = std::move(invigilators);
    return room;
}

const ClassRow kClass1 = {"二(3)班", 45, "2024030101", "2024030145"};
const ClassRow kClass2 = {"二(4)班", 12, "2024040101", "2024040112"};
// No students means no first or last number either, so both are empty strings beside the 0.
const ClassRow kEmptyClass = {"二(5)班", 0, "", ""};

// One workbook of door sheets, one per case, saved once and read back by xlrd.
class DoorLabelWorkbook : public ::testing::Test {
  protected:
    static const std::vector<RoomLabelData>& Rooms() {
        // The tests address these cases by position, so a new one belongs at the end; inserted
        // earlier, it would shift the numbers passed to Sheet(). The cases combine one or two
        // classes with one, two or three invigilators.
        static const std::vector<RoomLabelData> rooms = {
            MakeRoom("第1考场", {kClass1}, {"张老师", "李老师"}),
            MakeRoom("第12考场", {kClass1}, {"王老师"}),
            MakeRoom("第100考场", {kClass1}, {"赵老师", "钱老师", "孙老师"}),
            MakeRoom("第4考场", {kClass1, kClass2}, {"周老师"}),
            MakeRoom("第5考场", {kClass1, kClass2}, {"吴老师", "郑老师"}),
            MakeRoom("第6考场", {kClass1, kEmptyClass}, {"冯老师", "陈老师"}),
        };
        return rooms;
    }

    static void SetUpTestSuite() {
        // Must come before the first use of Path(), which dereferences folder_.
        folder_ = new test::TempFolder;
        const std::vector<RoomLabelData>& rooms = Rooms();
        std::vector<std::string> names;
        for (const RoomLabelData& room : rooms) names.push_back(room.name + "标签");
        // The callback gets the index of the sheet being written, which is also the index of its
        // room, so names and rooms must stay in the same order.
        ASSERT_TRUE(test::SaveLabelWorkbook(
            Path(), names,
            [&](SheetAutomation& sheets, std::size_t i) { WriteDoorLabel(sheets, rooms[i]); }));
        read_ = new std::vector<XlsSheet>(test::ReadWithXlrd(Path()));
    }
    // The suite owns both objects through plain pointers and frees them after its last test.
    static void TearDownTestSuite() {
        delete read_;
        delete folder_;
    }

    static std::filesystem::path Path() { return *folder_ / "doors.xls"; }
    // The sheet of the case at `room` (from 1) in Rooms().
    static const XlsSheet& Sheet(int room) {
        static const XlsSheet missing;
        // A number past the last sheet yields an empty sheet, so the test fails on its values
        // instead of reading beyond the vector.
        return static_cast<std::size_t>(room) <= read_->size() ? (*read_)[room - 1] : missing;
    }

    static test::TempFolder* folder_;
    static std::vector<XlsSheet>* read_;
};
test::TempFolder* DoorLabelWorkbook::folder_ = nullptr;
std::vector<XlsSheet>* DoorLabelWorkbook::read_ = nullptr;

TEST_F(DoorLabelWorkbook, RoomNameStandsOverTheTableOnOneLine) {
    // The loop uses one index for both lists, so their sizes have to agree first.
    ASSERT_EQ(read_->size(), Rooms().size());
    for (std::size_t i = 0; i < read_->size(); ++i) {
        const std::string& name = Rooms()[i].name;
        const XlsSheet& sheet = (*read_)[i];
        SCOPED_TRACE(name);
        EXPECT_EQ(sheet.name, name + "标签");
        const test::XlsCell title = sheet.At("A1");
        EXPECT_EQ(title.text, name);
        EXPECT_EQ(title.font, "黑体");
        // The expected size comes from the same function the first test checks, so this shows that
        // the sheet really uses it.
        EXPECT_EQ(title.size, DoorTitleFontSize(name));
        EXPECT_EQ(title.wrap, 0);
        EXPECT_EQ(title.hAlign, 2);
        EXPECT_TRUE(sheet.merges.count("A1:D1"));
        // Row 2 stays blank between the name and the table, which starts in row 3.
        EXPECT_EQ(sheet.At("A2").text, "");
    }
}

TEST_F(DoorLabelWorkbook, TableHasItsHeadingsClassesAndExamNumberRanges) {
    // Case 5 has two classes and two invigilators, so both body rows are filled in every column.
    const XlsSheet& sheet = Sheet(5);
    const struct {
        const char* cell;
        std::string text;
    } cases[] = {
        {"A3", "考试班级"},
        {"B3", "人数"},
        {"C3", "起止考号"},
        {"D3", "监考老师"},
        {"A4", "二(3)班"},
        {"B4", "45"},
        {"C4", "2024030101 - 2024030145"},
        {"A5", "二(4)班"},
        {"B5", "12"},
        {"C5", "2024040101 - 2024040112"},
    };
    for (const auto& c : cases) EXPECT_EQ(sheet.At(c.cell).text, c.text) << c.cell;
    for (const char* cell : {"A3", "B3", "C3", "D3"})
        EXPECT_EQ(sheet.At(cell).font, "黑体") << cell;
    for (const char* cell : {"A4", "B4", "C4", "D4", "A5", "D5"}) {
        EXPECT_EQ(sheet.At(cell).font, kDefaultFontName) << cell;
    }
    // B2 lies in the blank row and still carries the size, wrapping and alignment of the table.
    for (const char* cell : {"A3", "D3", "B4", "C5", "D5", "B2"}) {
        EXPECT_EQ(sheet.At(cell).size, 20) << cell;
        EXPECT_EQ(sheet.At(cell).wrap, 1) << cell;
        EXPECT_EQ(sheet.At(cell).hAlign, 2) << cell;
    }
}

TEST_F(DoorLabelWorkbook, ClassWithoutStudentsShowsZeroAndABareDash) {
    // Case 6 has 二(5)班 as its second class. The range joins first and last number with a dash, so
    // two empty ends leave only the dash and its spaces.
    EXPECT_EQ(Sheet(6).At("B5").text, "0");
    EXPECT_EQ(Sheet(6).At("C5").text, " - ");
}

TEST_F(DoorLabelWorkbook, InvigilatorsFollowTheClassCount) {
    const struct {
        int room;
        std::string d4, d5;
        bool merged;  // D4:D5
    } cases[] = {
        {1, "张老师\r\n李老师", "", false},  // one class, two: both in D4
        {2, "王老师", "", false},            // one class, one
        {3, "赵老师", "", false},            // one class, three: the first only
        {4, "周老师", "", true},             // two classes, one: spans both rows
        {5, "吴老师", "郑老师", false},      // two classes, two: one per row
    };
    for (const auto& c : cases) {
        const XlsSheet& sheet = Sheet(c.room);
        SCOPED_TRACE(sheet.name);
        EXPECT_EQ(sheet.At("D4").text, c.d4);
        EXPECT_EQ(sheet.At("D5").text, c.d5);
        // Comparing with the flag checks both ways: the merge must be present in case 4 and absent
        // in the others.
        EXPECT_EQ(sheet.merges.count("D4:D5") == 1, c.merged);
    }
}

TEST_F(DoorLabelWorkbook, TableHasThinCellLinesInsideAMediumFrame) {
    constexpr int T = 1, M = 2;
    const struct {
        int room;
        const char* cell;
        // The order is left, right, top, bottom: A3 is the top left corner of the frame, so {M, T,
        // M, T} is medium on the left and top and thin elsewhere.
        EdgeLines lines;
    } cases[] = {
        // One class: the frame is A3:D4.
        {1, "A3", {M, T, M, T}},
        {1, "C3", {T, T, M, T}},
        {1, "D3", {T, M, M, T}},
        {1, "A4", {M, T, T, M}},
        {1, "B4", {T, T, T, M}},
        {1, "D4", {T, M, T, M}},
        // Two classes, one invigilator: the frame is A3:D5 around the merged D4:D5.
        {4, "A4", {M, T, T, T}},
        {4, "A5", {M, T, T, M}},
        {4, "C5", {T, T, T, M}},
        {4, "D4", {T, M, T, T}},
        {4, "D5", {T, M, T, M}},
        // Two classes, two invigilators.
        {5, "D4", {T, M, T, T}},
        {5, "D5", {T, M, T, M}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Sheet(c.room).At(c.cell).lines, c.lines) << Sheet(c.room).name << " " << c.cell;
    }
    // With one class the table ends in row 4, so the cell below it has no lines at all.
    EXPECT_EQ(Sheet(1).At("A5").lines, (EdgeLines{0, 0, 0, 0}));
}

TEST_F(DoorLabelWorkbook, RowsAndColumnsHaveTheirSizes) {
    for (const XlsSheet& sheet : *read_) {
        SCOPED_TRACE(sheet.name);
        ASSERT_TRUE(sheet.rowHeights.count(1));
        EXPECT_EQ(sheet.rowHeights.at(1), 275);
        for (int row = 2; row <= 5; ++row) {
            // A row without a stored height counts as 0 and fails the comparison, where at() alone
            // would throw. Row 5 has its height even on sheets with one class.
            EXPECT_EQ(sheet.rowHeights.count(row) ? sheet.rowHeights.at(row) : 0, 50) << row;
        }
        const std::pair<const char*, double> widths[] = {
            {"A", 21}, {"B", 21}, {"C", 50}, {"D", 21}};
        for (const auto& [column, width] : widths) {
            // Checked first because at() throws when the column is missing.
            ASSERT_TRUE(sheet.columnWidths.count(column)) << column;
            EXPECT_NEAR(sheet.columnWidths.at(column), width, 0.7) << column;
        }
    }
}

TEST_F(DoorLabelWorkbook, EverySheetIsSetUpForOneA4LandscapePageWithoutFooter) {
    for (const XlsSheet& sheet : *read_) {
        SCOPED_TRACE(sheet.name);
        // In the xls page setup, paper 9 is A4 and portrait 0 is landscape.
        EXPECT_EQ(sheet.page.paper, 9);
        EXPECT_EQ(sheet.page.portrait, 0);
        EXPECT_EQ(sheet.page.hCenter, 1);
        EXPECT_DOUBLE_EQ(sheet.page.top, 20);
        EXPECT_DOUBLE_EQ(sheet.page.bottom, 20);
        EXPECT_DOUBLE_EQ(sheet.page.left, 10);
        EXPECT_DOUBLE_EQ(sheet.page.right, 10);
        EXPECT_EQ(sheet.page.footer, "");
        EXPECT_EQ(sheet.page.fitToPages, 1);
        EXPECT_EQ(sheet.page.fitWide, 1);
        EXPECT_EQ(sheet.page.fitTall, 1);
    }
}

TEST_F(DoorLabelWorkbook, LibreOfficeReadsTheSameTextsAndMerges) {
    test::TempFolder out;
    // A second reader, independent of xlrd, has to find the same texts and merged ranges in the
    // file.
    const std::vector<test::TextSheet> office = test::ReadWithLibreOffice(Path(), out.path());
    test::ExpectSameTextsAndMerges(*read_, office);
}

TEST_F(DoorLabelWorkbook, PrintsOneA4LandscapePageShowingTheWholeRoomName) {
    test::TempFolder out;
    const std::vector<test::PdfPage> pages = test::PrintWithLibreOffice(Path(), out.path());
    // One page a sheet also means that page i belongs to room i, which the loop depends on.
    ASSERT_EQ(pages.size(), Rooms().size());
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const std::string& name = Rooms()[i].name;
        SCOPED_TRACE(name);
        // A4 on its side in points: 297 mm / 25.4 * 72 is about 842, and 210 mm gives about 595.
        EXPECT_NEAR(pages[i].width, 842, 1);
        EXPECT_NEAR(pages[i].height, 595, 1);
        const std::vector<std::string> lines = test::CompactLines(pages[i].text);
        ASSERT_FALSE(lines.empty());
        // If the name wrapped, the first line would hold only a part of it.
        EXPECT_EQ(lines.front(), name) << "the name on one line";
        // No glyph is clipped at the edges of A1:D1, which are those of the table's frame.
        ASSERT_FALSE(pages[i].words.empty());
        // The heading's top and bottom mark a band across the table, and the outermost ink in that
        // band is the frame's left and right line.
        const auto heading =
            std::find_if(pages[i].words.begin(), pages[i].words.end(),
                         [](const test::PdfWord& w) { return w.text == "考试班级"; });
        ASSERT_NE(heading, pages[i].words.end());
        const test::InkSpan frame = pages[i].InkBetween(heading->top, heading->bottom);
        // The title's band runs from the top of the page to the bottom of the first word, which is
        // the room name.
        const test::InkSpan title = pages[i].InkBetween(0, pages[i].words.front().bottom);
        ASSERT_FALSE(frame.empty());
        ASSERT_FALSE(title.empty());
        // The name must stay more than one unit inside the frame on both sides; a glyph cut off at
        // the cell's edge would have ink right up to it.
        EXPECT_GT(title.first, frame.first + 1);
        EXPECT_LT(title.last, frame.last - 1);
    }
}

}  // namespace
}  // namespace quarnel
