// SPDX-License-Identifier: GPL-3.0-or-later
// The workbook operations of the spreadsheet component on its in-memory model.
#include "xls/SheetAutomation.h"

#include <gtest/gtest.h>

#include "support/TempFolder.h"
#include "xls/Workbook.h"
#include "xls/WriterFixture.h"

namespace quarnel::test {
namespace {

TEST(SheetAutomation, NewWorkbookNeedsTheApplicationAndHasThreeSheets) {
    SheetAutomation idle;
    idle.NewWorkbook();
    EXPECT_EQ(nullptr, idle.CurrentWorkbook());
    idle.SetValue("x");  // no workbook: nothing happens
    EXPECT_EQ("", idle.Value());

    NewBook b;
    ASSERT_EQ(3, b.sheet.SheetCount());
    for (int i = 1; i <= 3; ++i) {
        b.sheet.SelectSheet(i);
        EXPECT_EQ("Sheet" + std::to_string(i), b.sheet.SheetName());
    }
    b.sheet.QuitApplication();
    EXPECT_EQ(nullptr, b.sheet.CurrentWorkbook());
}

TEST(SheetAutomation, AddedSheetsAreNumberedOnAndSelectionStaysInRange) {
    NewBook b;
    b.sheet.SelectSheet(2);
    b.sheet.SetSheetName("Sheet5");
    b.sheet.AddSheet();
    b.sheet.AddSheet();
    ASSERT_EQ(5, b.sheet.SheetCount());
    b.sheet.SelectSheet(4);
    EXPECT_EQ("Sheet4", b.sheet.SheetName());
    b.sheet.SelectSheet(5);
    EXPECT_EQ("Sheet6", b.sheet.SheetName());  // Sheet5 was taken
    b.sheet.SelectSheet(6);
    b.sheet.SelectSheet(0);
    EXPECT_EQ("Sheet6", b.sheet.SheetName());
    EXPECT_EQ(4, b.book().activeSheet);
}

TEST(SheetAutomation, SheetNamesThatASpreadsheetRefusesLeaveTheNameAsItWas) {
    struct Case {
        const char* name;
        bool accepted;
    };
    const Case cases[] = {
        {"第1考场标签", true},
        {"一(3)班", true},
        {"", false},
        {"a/b", false},
        {"a:b", false},
        {"[x]", false},
        {"'x", false},
        {"x'", false},
        {"sheet2", false},  // Sheet2 exists, names ignore case
        {"一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一", true},     // 31
        {"一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一二", false},  // 32
    };
    for (const Case& c : cases) {
        NewBook b;
        b.sheet.SetSheetName(c.name);
        EXPECT_EQ(c.accepted ? c.name : "Sheet1", b.sheet.SheetName()) << c.name;
        EXPECT_EQ(b.sheet.Rejected(), c.accepted ? 0 : 1) << c.name;
    }
}

// Every refused operation is counted, so that a writer's misuse shows instead of a value that
// quietly lands in the cell of the previous range.
TEST(SheetAutomation, RefusedOperationsAreCounted) {
    NewBook b;
    SheetAutomation& sheet = b.sheet;
    sheet.SetRange("B2", "B2");
    sheet.SetValue("甲");
    sheet.SetRange("A0", "A1");               // no such cell: B2 stays the range
    sheet.SetRange({-1, 0}, {0, 0});          // nor this one
    sheet.SelectSheet(4);                     // three sheets
    sheet.SetValue(std::string(40000, 'x'));  // longer than a cell holds
    EXPECT_EQ(sheet.Rejected(), 4);
    EXPECT_EQ(sheet.Value(), "甲");
}

TEST(SheetAutomation, ValueFillsTheRangeAndReadsTheTopLeftCell) {
    NewBook b;
    b.Range("B2", "A1");  // corners in any order
    b.sheet.SetValue("- - - -");
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 2; ++c)
            EXPECT_EQ("- - - -", b.book().Text(*b.current().FindCell(r, c)));
    }
    b.Range("B2", "C3");
    EXPECT_EQ("- - - -", b.sheet.Value());
    b.Range("C3", "C3");
    EXPECT_EQ("", b.sheet.Value());
    b.Range("A1", "B1");
    b.sheet.SetValue("");
    b.Range("A1");
    EXPECT_EQ("", b.sheet.Value());
    // A malformed address leaves the range as it was.
    for (const char* bad : {"", "1A", "A0", "IW1", "A65537", "A 1", "A1:B2"}) {
        b.sheet.SetRange(bad, "C3");
        EXPECT_EQ("", b.sheet.Value()) << bad;  // still A1
    }
    b.Range("IV65536");
    b.sheet.SetValue("最后");
    EXPECT_EQ("最后", b.book().Text(*b.current().FindCell(65535, 255)));
}

TEST(SheetAutomation, RangeByCoordinatesIsTheRangeOfItsNames) {
    NewBook named, counted;
    named.Range("C5", "A2");
    named.sheet.SetValue("x");
    counted.sheet.SetRange(CellAddress{4, 2}, CellAddress{1, 0});
    counted.sheet.SetValue("x");
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 4; ++c) {
            EXPECT_EQ(named.current().FindCell(r, c) != nullptr,
                      counted.current().FindCell(r, c) != nullptr)
                << r << "," << c;
        }
    }
    // A cell off the worksheet leaves the range as it was, as a malformed name does.
    counted.sheet.SetRange(CellAddress{0, 0}, CellAddress{0, 0});
    for (const CellAddress bad : {CellAddress{-1, 0}, CellAddress{0, -1}, CellAddress{kMaxRows, 0},
                                  CellAddress{0, kMaxColumns}}) {
        counted.sheet.SetRange(bad, CellAddress{2, 2});
        EXPECT_EQ("", counted.sheet.Value()) << bad.row << "," << bad.col;  // still A1
    }
    counted.sheet.SetRange(CellAddress{kMaxRows - 1, kMaxColumns - 1},
                           CellAddress{kMaxRows - 1, kMaxColumns - 1});
    counted.sheet.SetValue("最后");
    EXPECT_EQ("最后", counted.book().Text(*counted.current().FindCell(65535, 255)));
}

TEST(SheetAutomation, MergeKeepsTheTopLeftTextAndGivesEveryCellItsFormat) {
    NewBook b;
    b.Range("A1", "C1");
    b.sheet.SetValue("x");
    b.Range("A1");
    b.sheet.SetValue("标题");
    b.sheet.FontSize(20);
    b.Range("A1", "C2");
    b.sheet.MergeRange();
    ASSERT_EQ(1u, b.current().merges.size());
    EXPECT_EQ((CellRange{0, 0, 1, 2}), b.current().merges[0]);
    EXPECT_EQ("标题", b.book().Text(*b.current().FindCell(0, 0)));
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 3; ++c) {
            if (r + c == 0) continue;
            ASSERT_NE(nullptr, b.current().FindCell(r, c));
            EXPECT_EQ("", b.book().Text(*b.current().FindCell(r, c)));
            EXPECT_EQ(400, b.book().FontAt(b.FormatOf(r, c).font).heightTwips);
        }
    }
    b.Range("B2", "D2");  // overlaps: replaces the first merge
    b.sheet.MergeRange();
    b.Range("F1");  // one cell: nothing to merge
    b.sheet.MergeRange();
    ASSERT_EQ(1u, b.current().merges.size());
    EXPECT_EQ((CellRange{1, 1, 1, 3}), b.current().merges[0]);
}

TEST(SheetAutomation, OutlineBorderSetsOnlyTheOuterSidesWithBiffLineStyles) {
    NewBook b;
    b.Range("B2", "D4");
    b.sheet.SetBorder(xl::kContinuous, xl::kMedium, xl::kAutomatic);
    b.Range("C3");
    b.sheet.SetBorder(xl::kContinuous, xl::kThin, xl::kAutomatic);
    const auto lines = [&](int r, int c) {
        std::array<int, 4> styles;
        for (int s = 0; s < 4; ++s) styles[s] = b.FormatOf(r, c).lines[s].style;
        return styles;
    };
    using L = std::array<int, 4>;             // left, right, top, bottom
    EXPECT_EQ((L{2, 0, 2, 0}), lines(1, 1));  // B2
    EXPECT_EQ((L{0, 0, 2, 0}), lines(1, 2));  // C2
    EXPECT_EQ((L{0, 2, 2, 0}), lines(1, 3));  // D2
    EXPECT_EQ((L{1, 1, 1, 1}), lines(2, 2));  // C3: thin
    EXPECT_EQ((L{0, 2, 0, 2}), lines(3, 3));  // D4
    EXPECT_EQ((L{0, 0, 0, 0}), lines(0, 0));  // outside
    EXPECT_EQ(kAutomaticLineColour, b.FormatOf(1, 1).lines[kLeft].colour);
    EXPECT_EQ(0, b.FormatOf(1, 1).lines[kRight].colour);
}

TEST(SheetAutomation, BorderOnASharedEdgeReplacesTheNeighboursLine) {
    NewBook b;
    b.Range("A1");
    b.sheet.SetBorder(xl::kContinuous, xl::kThin, xl::kAutomatic);
    b.Range("B1");
    b.sheet.SetBorder(xl::kContinuous, xl::kMedium, xl::kAutomatic);
    // A1's right side and B1's left side are one edge on screen.
    EXPECT_EQ(2, b.FormatOf(0, 0).lines[kRight].style);
    EXPECT_EQ(1, b.FormatOf(0, 0).lines[kLeft].style);
    // A cell without a line on the edge gets none.
    EXPECT_EQ(nullptr, b.current().FindCell(0, 2));
}

TEST(SheetAutomation, UnknownConstantsHaveNoEffect) {
    NewBook b;
    b.Range("A1");
    b.sheet.SetBorder(xl::kContinuous, 3, xl::kAutomatic);
    b.sheet.SetBorder(99, xl::kThin, xl::kAutomatic);
    b.sheet.HorizontalAlignment(12345);
    b.sheet.FontSize(0);
    b.sheet.FontSize(410);
    b.sheet.FontName("");
    b.sheet.RowHeight(-1);
    b.sheet.ColumnWidth(256);
    EXPECT_EQ(nullptr, b.current().FindCell(0, 0));
    EXPECT_TRUE(b.current().rows.empty());
    EXPECT_TRUE(b.current().columnWidths.empty());
}

TEST(SheetAutomation, ThousandsOfLabelsShareAHandfulOfFormats) {
    NewBook b;
    for (int student = 0; student < 2000; ++student) {
        const std::string heading = std::to_string(3 * student + 1);
        const std::string value = std::to_string(3 * student + 2);
        b.sheet.SetRange("A" + heading, "C" + heading);
        b.sheet.SetValue("班级");
        b.sheet.FontName("黑体");
        b.sheet.SetCellBorders(xl::kContinuous, xl::kThin, xl::kAutomatic);
        b.sheet.SetRange("A" + value, "C" + value);
        b.sheet.SetValue("张三");
        b.sheet.SetCellBorders(xl::kContinuous, xl::kThin, xl::kAutomatic);
        b.sheet.SetRange("A" + heading, "C" + value);
        b.sheet.SetBorder(xl::kContinuous, xl::kMedium, xl::kAutomatic);
    }
    b.sheet.SetRange("A1", "G8000");
    b.sheet.FontSize(18);
    b.sheet.HorizontalAlignment(xl::kCenter);
    EXPECT_LT(b.book().FormatCount(), 40u);
    // Twelve label cell kinds, one blank kind from the block format.
    const std::string stream = b.Stream();
    std::size_t xfRecords = 0;
    for (std::size_t pos = 0; pos + 4 <= stream.size();) {
        const auto id = static_cast<unsigned char>(stream[pos]) | stream[pos + 1] << 8;
        const auto size = static_cast<unsigned char>(stream[pos + 2]) |
                          static_cast<unsigned char>(stream[pos + 3]) << 8;
        if (id == 0x00E0) ++xfRecords;
        pos += 4 + size;
    }
    EXPECT_LE(xfRecords, 16u + 13u);
}

TEST(SheetAutomation, PageSetupTakesKnownPropertiesOfTheRightKind) {
    NewBook b;
    const AutomationObject page = b.sheet.WorksheetObject().Property("PageSetup");
    page.Put("PaperSize", 9.0);
    page.Put("Orientation", 2.0);
    page.Put("CenterHorizontally", true);
    page.Put("TopMargin", 10.0);
    page.Put("LeftMargin", 0.0);
    page.Put("FooterMargin", 18.0);
    page.Put("CenterFooter", std::string("第1考场"));
    // Wrong kinds, unknown names and values out of range change nothing.
    page.Put("Orientation", std::string("2"));
    page.Put("Orientation", 3.0);
    page.Put("BottomMargin", true);
    page.Put("RightMargin", -1.0);
    page.Put("Zoom", 50.0);
    page.Put("CenterFooter", std::string(300, 'x'));
    b.sheet.WorksheetObject().Put("TopMargin", 99.0);  // a worksheet has no margins
    b.sheet.WorksheetObject().Property("Cells").Put("TopMargin", 99.0);

    const PageSetup& p = b.current().page;
    EXPECT_EQ(9, p.paperSize);
    EXPECT_FALSE(p.portrait);
    EXPECT_TRUE(p.centreHorizontally);
    EXPECT_EQ(10, p.topMargin);
    EXPECT_EQ(72, p.bottomMargin);
    EXPECT_EQ(0, p.leftMargin);
    EXPECT_EQ(54, p.rightMargin);
    EXPECT_EQ(18, p.footerMargin);
    EXPECT_EQ("第1考场", p.centreFooter);

    b.sheet.CloseWorkbook();
    page.Put("TopMargin", 20.0);  // the workbook is gone: nothing to change, no crash
}

TEST(SheetAutomation, PageSetupFitsToPagesOnlyWithZoomFalseAndWholePageCounts) {
    struct Case {
        const char* title;
        std::vector<std::pair<const char*, PropertyValue>> puts;
        bool fitted;
        int wide, tall;
    };
    const std::vector<Case> cases = {
        {"untouched", {}, false, 1, 1},
        {"one page",
         {{"Zoom", false}, {"FitToPagesWide", 1.0}, {"FitToPagesTall", 1.0}},
         true,
         1,
         1},
        {"one page wide, as many tall",
         {{"Zoom", false}, {"FitToPagesWide", 1.0}, {"FitToPagesTall", false}},
         true,
         1,
         0},
        {"counts without Zoom false stay unused", {{"FitToPagesWide", 2.0}}, false, 2, 1},
        {"Zoom true or a percentage does not fit", {{"Zoom", true}, {"Zoom", 80.0}}, false, 1, 1},
        {"no fractions, no zero, no texts, no true",
         {{"FitToPagesWide", 1.5},
          {"FitToPagesWide", 0.0},
          {"FitToPagesTall", std::string("2")},
          {"FitToPagesTall", true},
          {"FitToPagesTall", 40000.0}},
         false,
         1,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        NewBook b;
        const AutomationObject page = b.sheet.WorksheetObject().Property("PageSetup");
        for (const auto& [name, value] : c.puts) page.Put(name, value);
        const PageSetup& p = b.current().page;
        EXPECT_EQ(p.fitToPages, c.fitted);
        EXPECT_EQ(p.fitPagesWide, c.wide);
        EXPECT_EQ(p.fitPagesTall, c.tall);
    }
}

TEST(SheetAutomation, PrintTitleRowsTakesARowRangeAndNothingElse) {
    struct Case {
        std::vector<PropertyValue> puts;
        int first, last;
    };
    const Case cases[] = {
        {{}, -1, -1},
        {{std::string("$1:$2")}, 0, 1},
        {{std::string("3:5")}, 2, 4},
        {{std::string("$4")}, 3, 3},
        {{std::string("$1:$2"), std::string("")}, -1, -1},
        // Refused, leaving the rows as they were.
        {{std::string("$2:$3"), std::string("$3:$1")}, 1, 2},
        {{std::string("$0:$1"), std::string("A1:B2"), std::string("$1:$65537"), 2.0}, -1, -1},
    };
    for (const Case& c : cases) {
        NewBook b;
        const AutomationObject page = b.sheet.WorksheetObject().Property("PageSetup");
        for (const PropertyValue& value : c.puts) page.Put("PrintTitleRows", value);
        EXPECT_EQ(b.current().page.titleFirstRow, c.first) << c.puts.size();
        EXPECT_EQ(b.current().page.titleLastRow, c.last) << c.puts.size();
    }
}

TEST(SheetAutomation, PageBreaksStartPagesAtRowsInOrderEachOnce) {
    NewBook b;
    for (const char* cell : {"A30", "C10", "A30", "A1", "B20"}) {
        b.sheet.SetRange(cell, cell);
        b.sheet.AddPageBreak();
    }
    // Row 1 starts the first page anyway.
    EXPECT_EQ(b.current().page.rowBreaks, (std::vector<int>{9, 19, 29}));
}

TEST(SheetAutomation, DeletedSheetTakesItsNameAndKeepsTheLastSheet) {
    NewBook b;
    b.sheet.SelectSheet(2);
    b.sheet.SetSheetName("第1考场");
    b.sheet.SelectSheet(3);
    b.sheet.DeleteSheet();
    ASSERT_EQ(b.sheet.SheetCount(), 2);
    EXPECT_EQ(b.sheet.SheetName(), "第1考场");  // the sheet before became current
    b.sheet.SelectSheet(1);
    b.sheet.DeleteSheet();
    EXPECT_EQ(b.sheet.SheetName(), "第1考场");  // the new first sheet
    b.sheet.DeleteSheet();
    EXPECT_EQ(b.sheet.SheetCount(), 1);
    b.sheet.AddSheet();
    b.sheet.SelectSheet(2);
    EXPECT_EQ(b.sheet.SheetName(), "Sheet2");
    b.sheet.SetSheetName("Sheet1");  // the deleted sheet's name is free again
    EXPECT_EQ(b.sheet.SheetName(), "Sheet1");
}

TEST(SheetAutomation, NotesAreKeptInCellOrderAndReplacedPerCell) {
    NewBook b;
    b.Range("C1");
    b.sheet.AddNote("三");
    b.Range("A1");
    b.sheet.AddNote("一\n二");
    b.Range("C1");
    b.sheet.AddNote("新");
    b.Range("B1");
    b.sheet.AddNote("");
    ASSERT_EQ(2u, b.current().notes.size());
    EXPECT_EQ("一\n二", b.current().notes[0].text);
    EXPECT_EQ(2, b.current().notes[1].col);
    EXPECT_EQ("新", b.current().notes[1].text);
}

}  // namespace
}  // namespace quarnel::test

namespace quarnel::test {
namespace {

TEST(SheetAutomation, OpenWorkbookReadsASavedFileAndKeepsTheNewOneForAMissingPath) {
    TempFolder folder;
    NewBook saved;
    saved.sheet.SetSheetName("一(3)班");
    saved.Range("A1", "B1");
    saved.sheet.SetValue("张三");
    saved.sheet.AddSheet();
    ASSERT_TRUE(saved.sheet.SaveAs(folder / "saved.xls"));

    NewBook b;
    EXPECT_EQ(OpenResult::NoSuchFile, b.sheet.OpenWorkbook(folder / "missing.xls"));
    EXPECT_EQ(3, b.sheet.SheetCount());
    ASSERT_EQ(OpenResult::Opened, b.sheet.OpenWorkbook(folder / "saved.xls"));
    ASSERT_EQ(4, b.sheet.SheetCount());
    b.sheet.SelectSheet(1);
    EXPECT_EQ("一(3)班", b.sheet.SheetName());
    b.Range("B1");
    EXPECT_EQ("张三", b.sheet.Value());
    b.sheet.SelectSheet(4);
    EXPECT_EQ("Sheet4", b.sheet.SheetName());
}

}  // namespace
}  // namespace quarnel::test
