// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheets/SeatLabelSheet.h"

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

// Checks the seat label sheets cell by cell after a real save. A fixture writes five rooms into
// one workbook once, in the order of Rooms(), and xlrd reads it back; the tests then only look at
// that shared result, so they can run in any order. Two tests go further and pass the same file
// through LibreOffice, to compare its texts and merges and to look at the printed pages. The
// labels lie in bands of three rows: headings, values and a cut line, whose text is this constant.
const std::string kCutLine = "- - - -";

TEST(VerticalSeatMark, PutsRoomAndSeatsOnFiveLines) {
    EXPECT_EQ(VerticalSeatMark(3, "07"), "第\r\n3\r\n考\r\n场\r\n07");
    EXPECT_EQ(VerticalSeatMark(12, "101 102"), "第\r\n12\r\n考\r\n场\r\n101 102");
}

// The slot and the position are both in the text, so a label written to the wrong slot or band
// shows up as a wrong name. Slot 2, position 3 gives 学生2-3.
std::string StudentName(int classSlot, int position) {
    return "学生" + std::to_string(classSlot) + "-" + std::to_string(position);
}
std::string ExamNumber(int classSlot, int position) {
    return "20240" + std::to_string(classSlot) + "-" + std::to_string(position);
}

struct SeatRoom {
    RoomLabelData data;
    std::vector<int> classSizes;  // students per used class entry
};

// A room's index must be its place in Rooms() counted from 1, because Sheet() finds the sheet by
// that number.
SeatRoom MakeRoom(int index, std::vector<std::string> classes, std::vector<int> sizes) {
    SeatRoom room;
    room.data.index = index;
    room.data.name = "第" + std::to_string(index) + "考场";
    room.data.classEntries = std::move(classes);
    room.data.headCounts = sizes;
    // The seats are worked out from sizes before the last line moves it away; after the move the
    // vector can no longer be relied on.
    room.data.seats = RoomSeats(sizes);
    room.classSizes = std::move(sizes);
    return room;
}

// Writes a room's sheet as the label workbook does: class 1's labels, class 2's, then finish.
void WriteSeatSheet(SheetAutomation& sheets, const SeatRoom& room) {
    for (std::size_t slot = 0; slot < room.classSizes.size(); ++slot) {
        const int classSlot = static_cast<int>(slot) + 1;
        for (int position = 1; position <= room.classSizes[slot]; ++position) {
            WriteSeatLabel(sheets, room.data, classSlot, position, StudentName(classSlot, position),
                           ExamNumber(classSlot, position));
        }
    }
    // max_element on an empty range returns end(), which must not be dereferenced, hence the 0.
    // For sizes 2 and 3 the result is 3, the number of bands the sheet needs.
    const int largest = room.classSizes.empty()
                            ? 0
                            : *std::max_element(room.classSizes.begin(), room.classSizes.end());
    FinishSeatSheet(sheets, room.data, largest);
}

// One workbook of seat sheets, one per case, saved once and read back by xlrd.
class SeatLabelWorkbook : public ::testing::Test {
  protected:
    // The cases are one class, a longer second class, a longer first class, more than 99 seats,
    // and a class without students. Tests name the rooms by number, so a new case belongs at the
    // end.
    static const std::vector<SeatRoom>& Rooms() {
        static const std::vector<SeatRoom> rooms = {
            MakeRoom(1, {"一(1)班"}, {3}),
            MakeRoom(2, {"一(1)班", "一(2)班"}, {2, 3}),
            MakeRoom(3, {"二(1)班", "二(2)班"}, {3, 1}),
            MakeRoom(4, {"三(1)班"}, {101}),
            MakeRoom(5, {"三(2)班"}, {0}),
        };
        return rooms;
    }

    // Runs once before the first test of the suite. The folder has to be made first, since Path()
    // dereferences it for both the save and the read.
    static void SetUpTestSuite() {
        folder_ = new test::TempFolder;
        const std::vector<SeatRoom>& rooms = Rooms();
        std::vector<std::string> names;
        for (const SeatRoom& room : rooms) names.push_back(room.data.name);
        ASSERT_TRUE(test::SaveLabelWorkbook(
            Path(), names,
            [&](SheetAutomation& sheets, std::size_t i) { WriteSeatSheet(sheets, rooms[i]); }));
        read_ = new std::vector<XlsSheet>(test::ReadWithXlrd(Path()));
    }
    static void TearDownTestSuite() {
        delete read_;
        delete folder_;
    }

    static std::filesystem::path Path() { return *folder_ / "seats.xls"; }
    // Rooms count from 1. A number past the last sheet gives an empty sheet, so a missing sheet
    // shows as failed checks and not as a read outside the vector.
    static const XlsSheet& Sheet(int room) {
        static const XlsSheet missing;
        return static_cast<std::size_t>(room) <= read_->size() ? (*read_)[room - 1] : missing;
    }
    static std::string Text(int room, const std::string& cell) { return Sheet(room).At(cell).text; }

    static test::TempFolder* folder_;
    static std::vector<XlsSheet>* read_;
};
test::TempFolder* SeatLabelWorkbook::folder_ = nullptr;
std::vector<XlsSheet>* SeatLabelWorkbook::read_ = nullptr;

std::string Cell(char column, int row) { return column + std::to_string(row); }

TEST_F(SeatLabelWorkbook, HasOneSheetPerRoomUnderItsName) {
    ASSERT_EQ(read_->size(), Rooms().size());
    for (const SeatRoom& room : Rooms()) EXPECT_EQ(Sheet(room.data.index).name, room.data.name);
}

TEST_F(SeatLabelWorkbook, OneClassRoomHasLabelsInAToCAndMarksInTheNameColumn) {
    // Student f has rows 3f-2 to 3f: for f = 2 the headings are in row 4, the values in row 5 and
    // the cut line in row 6.
    for (int f = 1; f <= 3; ++f) {
        SCOPED_TRACE("position " + std::to_string(f));
        EXPECT_EQ(Text(1, Cell('A', 3 * f - 2)), "班级");
        EXPECT_EQ(Text(1, Cell('B', 3 * f - 2)), "姓名");
        EXPECT_EQ(Text(1, Cell('C', 3 * f - 2)), "考号");
        EXPECT_EQ(Text(1, Cell('A', 3 * f - 1)), "一(1)班");
        EXPECT_EQ(Text(1, Cell('B', 3 * f - 1)), StudentName(1, f));
        EXPECT_EQ(Text(1, Cell('C', 3 * f - 1)), ExamNumber(1, f));
        EXPECT_EQ(Text(1, Cell('A', 3 * f)), kCutLine);
        EXPECT_EQ(Text(1, Cell('B', 3 * f)), "第1考场0" + std::to_string(f));
        EXPECT_EQ(Text(1, Cell('C', 3 * f)), kCutLine);
    }
    // Goes on to row 12, past the last text in row 9, because the formatted block is longer than
    // the labels.
    for (int row = 1; row <= 12; ++row) EXPECT_EQ(Text(1, Cell('D', row)), "") << row;
    EXPECT_EQ(Text(1, "A10"), "");
    EXPECT_TRUE(Sheet(1).merges.empty());
}

TEST_F(SeatLabelWorkbook, BlockFormatCoversFourRowsPerStudentOfTheLargerClass) {
    const XlsSheet& sheet = Sheet(1);
    // Three students times four rows make 12 formatted rows, although their labels fill only nine.
    for (int row = 1; row <= 12; ++row) {
        // at() throws for a row without a stored height, so the count is asked first and a missing
        // height becomes 0.
        EXPECT_EQ(sheet.rowHeights.count(row) ? sheet.rowHeights.at(row) : 0, 52) << row;
        for (char column = 'A'; column <= 'G'; ++column) {
            const test::XlsCell cell = sheet.At(Cell(column, row));
            // Blank cells must have a record too: without one, the format would be missing from
            // the cells that have no text.
            EXPECT_TRUE(sheet.HasRecord(Cell(column, row))) << Cell(column, row);
            EXPECT_EQ(cell.size, 18) << Cell(column, row);
            EXPECT_EQ(cell.hAlign, 2) << Cell(column, row);
            EXPECT_EQ(cell.wrap, 1) << Cell(column, row);
        }
    }
    // Row 13 is the first one after the block and must have neither the height nor a cell record.
    EXPECT_NE(sheet.rowHeights.count(13) ? sheet.rowHeights.at(13) : 0, 52);
    EXPECT_FALSE(sheet.HasRecord("A13"));
    // Headings are in 黑体; everything else keeps the workbook's default font.
    EXPECT_EQ(sheet.At("B1").font, "黑体");
    EXPECT_EQ(sheet.At("B2").font, kDefaultFontName);
    EXPECT_EQ(sheet.At("B3").font, kDefaultFontName);
    EXPECT_EQ(sheet.At("G12").font, kDefaultFontName);
    // Fitted column widths leave room for the texts: the class column is wider than the empty D.
    EXPECT_GT(sheet.columnWidths.count("A") ? sheet.columnWidths.at("A") : 0,
              sheet.columnWidths.count("D") ? sheet.columnWidths.at("D") : 0);
}

TEST_F(SeatLabelWorkbook, LabelsHaveThinCellLinesInsideAMediumFrame) {
    // The four values of a case are left, right, top and bottom. The first heading cell is
    // therefore medium on the left and top, where the frame runs, and thin towards its neighbours.
    constexpr int T = 1, M = 2;
    const struct {
        int column;  // offset from the slot's class column
        int row;     // 1 heading, 2 value
        EdgeLines lines;
    } cases[] = {
        {0, 1, {M, T, M, T}}, {1, 1, {T, T, M, T}}, {2, 1, {T, M, M, T}},
        {0, 2, {M, T, T, M}}, {1, 2, {T, T, T, M}}, {2, 2, {T, M, T, M}},
    };
    // Room 2, seat 2: the labels of both class slots.
    for (const char first : {'A', 'E'}) {
        for (const auto& c : cases) {
            // Band 2 starts at row 4, so 3 + c.row gives rows 4 and 5. From E, column offset 2 and
            // row 2 lead to G5, the bottom right corner of the second label.
            const std::string cell = Cell(static_cast<char>(first + c.column), 3 + c.row);
            EXPECT_EQ(Sheet(2).At(cell).lines, c.lines) << cell;
        }
    }
}

// Each band's mark names its students' own seats: desk k holds seats 2k-1 (left) and 2k (right),
// and a band with one student names his alone.
TEST_F(SeatLabelWorkbook, TwoClassRoomSharesBandsWithVerticalMarksInD) {
    const XlsSheet& sheet = Sheet(2);
    EXPECT_EQ(sheet.merges, (std::set<std::string>{"D1:D2", "D4:D5", "D7:D8"}));
    // The classes have 2 and 3 students. In the third band only the second class has one, and he
    // sits on the right of desk 3, which is seat 2 * 3 = 06.
    const char* const seats[] = {"01 02", "03 04", "06"};
    for (int f = 1; f <= 3; ++f) {
        EXPECT_EQ(Text(2, Cell('D', 3 * f - 2)), VerticalSeatMark(2, seats[f - 1])) << f;
        EXPECT_EQ(Text(2, Cell('E', 3 * f - 1)), "一(2)班") << f;
        EXPECT_EQ(Text(2, Cell('F', 3 * f - 1)), StudentName(2, f)) << f;
    }
    for (const int row : {3, 6}) {
        for (char column = 'A'; column <= 'G'; ++column) {
            EXPECT_EQ(Text(2, Cell(column, row)), kCutLine) << Cell(column, row);
        }
    }
    // The first class has no third student, so its part of row 9 stays empty, while the second
    // class's cut line also covers the mark column D.
    for (char column = 'A'; column <= 'C'; ++column) EXPECT_EQ(Text(2, Cell(column, 9)), "");
    for (char column = 'D'; column <= 'G'; ++column) EXPECT_EQ(Text(2, Cell(column, 9)), kCutLine);
    EXPECT_EQ(Text(2, "A8"), "");
}

TEST_F(SeatLabelWorkbook, VerticalMarksUseASizeAtWhichFiveLinesFitTwoRows) {
    const XlsSheet& sheet = Sheet(2);
    for (const char* cell : {"D1", "D4", "D7"}) {
        const test::XlsCell mark = sheet.At(cell);
        // Taking 1.3 times the font size as the height of a line, five lines must fit the 104
        // points of two rows, which allows a size of at most 16. The usual 18 would need 117.
        EXPECT_LE(5 * mark.size * 1.3, 2 * 52) << cell;
        EXPECT_EQ(mark.wrap, 1) << cell;
        EXPECT_EQ(mark.hAlign, 2) << cell;
    }
    EXPECT_EQ(sheet.At("D3").size, 18);
    EXPECT_EQ(sheet.At("E1").size, 18);
}

TEST_F(SeatLabelWorkbook, LongerFirstClassMarksItsBandsAlone) {
    const XlsSheet& sheet = Sheet(3);
    EXPECT_EQ(sheet.merges, (std::set<std::string>{"D1:D2", "D4:D5", "D7:D8"}));
    // Sizes 3 and 1: seat 02 is the only one taken on the right, so the next two bands name just
    // the left seats 03 and 05.
    EXPECT_EQ(Text(3, "D1"), VerticalSeatMark(3, "01 02"));
    EXPECT_EQ(Text(3, "D4"), VerticalSeatMark(3, "03"));
    EXPECT_EQ(Text(3, "D7"), VerticalSeatMark(3, "05"));
    for (char column = 'D'; column <= 'G'; ++column) EXPECT_EQ(Text(3, Cell(column, 3)), kCutLine);
    for (const int row : {4, 5, 6, 7, 8, 9}) {
        for (char column = 'E'; column <= 'G'; ++column) {
            EXPECT_EQ(Text(3, Cell(column, row)), "") << Cell(column, row);
        }
    }
    // Without a second label in the band, the cut line stops at C and leaves D empty, unlike row
    // 3, where both classes have a label.
    EXPECT_EQ(Text(3, "D6"), "");
    EXPECT_EQ(Text(3, "D9"), "");
    EXPECT_EQ(Text(3, "A9"), kCutLine);
    EXPECT_EQ(Text(3, "C9"), kCutLine);
}

// A room of more than 99 seats numbers every seat with three digits, so none repeats.
TEST_F(SeatLabelWorkbook, SeatsPastNinetyNineTakeThreeDigitsInTheirRoom) {
    EXPECT_EQ(Text(4, "B3"), "第4考场001");
    // The seat text is in row 3f, so seat 99 is in row 297 and seat 101 in row 303. The numbers on
    // both sides of 100 must have the same width.
    EXPECT_EQ(Text(4, "B297"), "第4考场099");
    EXPECT_EQ(Text(4, "B300"), "第4考场100");
    EXPECT_EQ(Text(4, "B303"), "第4考场101");
    EXPECT_EQ(Text(1, "B3"), "第1考场01") << "a smaller room keeps two";
    EXPECT_EQ(Text(4, "B302"), StudentName(1, 101));
    // The block still has four rows per student: 4 * 101 = 404.
    EXPECT_EQ(Sheet(4).rowHeights.count(404) ? Sheet(4).rowHeights.at(404) : 0, 52);
}

TEST_F(SeatLabelWorkbook, EveryRoomIsSetUpForA4PortraitOnePageWideWithItsNameInTheFooter) {
    for (const SeatRoom& room : Rooms()) {
        SCOPED_TRACE(room.data.name);
        const test::XlsPageSetup& page = Sheet(room.data.index).page;
        // Paper code 9 is A4 in the xls format.
        EXPECT_EQ(page.paper, 9);
        EXPECT_EQ(page.portrait, 1);
        EXPECT_EQ(page.hCenter, 1);
        EXPECT_DOUBLE_EQ(page.top, 10);
        EXPECT_GT(page.bottom, page.footerMargin) << "room for the footer";
        // A4 is 842 points high. A top margin of 10 and a bottom margin of 36 leave 796, and
        // fifteen rows of 52 need 780.
        EXPECT_LE(page.bottom, 36) << "fifteen 52-point rows still fit a page";
        EXPECT_DOUBLE_EQ(page.left, 0);
        EXPECT_DOUBLE_EQ(page.right, 0);
        EXPECT_DOUBLE_EQ(page.footerMargin, 18);
        // &C puts the text that follows it in the centre section of the footer.
        EXPECT_EQ(page.footer, "&C" + room.data.name);
        EXPECT_EQ(page.fitToPages, 1);
        EXPECT_EQ(page.fitWide, 1);
        EXPECT_EQ(page.fitTall, 0) << "as many pages down as the room needs";
    }
}

TEST_F(SeatLabelWorkbook, RoomWithoutStudentsGetsOnlyThePageSetup) {
    // The largest class is 0 here, so four rows per student come to no formatted rows at all, and
    // not even blank cell records may be left.
    EXPECT_TRUE(Sheet(5).cells.empty());
    EXPECT_TRUE(Sheet(5).rowHeights.empty());
}

TEST_F(SeatLabelWorkbook, LibreOfficeReadsTheSameTextsAndMerges) {
    test::TempFolder out;
    const std::vector<test::TextSheet> office = test::ReadWithLibreOffice(Path(), out.path());
    test::ExpectSameTextsAndMerges(*read_, office);
}

TEST_F(SeatLabelWorkbook, PrintsOnA4PortraitPagesEachWithItsRoomInTheFooter) {
    test::TempFolder out;
    const std::vector<test::PdfPage> pages = test::PrintWithLibreOffice(Path(), out.path());
    ASSERT_FALSE(pages.empty());
    std::map<std::string, int> pagesPerRoom;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE("page " + std::to_string(i + 1));
        const test::PdfPage& page = pages[i];
        // A4 in points is about 595.3 by 841.9, hence the tolerance of 1.
        EXPECT_NEAR(page.width, 595, 1);
        EXPECT_NEAR(page.height, 842, 1);
        // The search below dereferences its result, so a page without words has to end the test
        // here.
        ASSERT_FALSE(page.words.empty());
        // The footer is the page's lowest word and stands on its 18-point footer margin; a
        // footer squeezed out of the bottom margin is pushed to the paper's edge and clipped.
        const test::PdfWord& footer = *std::max_element(
            page.words.begin(), page.words.end(),
            [](const test::PdfWord& a, const test::PdfWord& b) { return a.bottom < b.bottom; });
        // Positions grow downwards from the top of the page. The footer may reach 842 - 18 = 824,
        // with one point allowed for rounding.
        EXPECT_LE(footer.bottom, page.height - 18 + 1) << footer.text;
        ++pagesPerRoom[footer.text];
    }
    // Rooms 1 to 3 fit on one page each; 101 students take several; room 5 prints nothing.
    EXPECT_EQ(pagesPerRoom["第1考场"], 1);
    EXPECT_EQ(pagesPerRoom["第2考场"], 1);
    EXPECT_EQ(pagesPerRoom["第3考场"], 1);
    EXPECT_GT(pagesPerRoom["第4考场"], 1);
    // The lookups above have already put the four room names into the map, as operator[] adds a
    // missing key. A size of 4 thus means that no page ended in any other word, and that room 5
    // printed none.
    EXPECT_EQ(pagesPerRoom.size(), 4u) << "every page's lowest word is its room's name";
}

}  // namespace
}  // namespace quarnel
