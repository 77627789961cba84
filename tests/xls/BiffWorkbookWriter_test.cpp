// SPDX-License-Identifier: GPL-3.0-or-later
// The records of the Workbook stream where a mistake would not show in a reader's values.
#include "xls/BiffWorkbookWriter.h"

#include <gtest/gtest.h>

#include "xls/BiffRecords.h"
#include "xls/BiffScan.h"
#include "xls/WriterFixture.h"

namespace quarnel::test {
namespace {

constexpr std::uint16_t kBof = 0x0809, kBoundSheet = 0x0085, kFont = 0x0031, kXf = 0x00E0,
                        kDimensions = 0x0200, kBlank = 0x0201, kLabelSst = 0x00FD,
                        kWindow1 = 0x003D, kWindow2 = 0x023E, kSetup = 0x00A1, kRow = 0x0208,
                        kColInfo = 0x007D, kFooter = 0x0015, kHCenter = 0x0083, kWsBool = 0x0081;

// The records of sheet `index` (0-based), found through its BOUNDSHEET offset.
std::vector<BiffRecord> SheetRecords(const std::vector<BiffRecord>& all, std::size_t index) {
    const std::vector<BiffRecord> sheets = OfKind(all, kBoundSheet);
    return Substream(all, U32At(sheets.at(index).body, 0));
}

TEST(BiffWorkbookWriter, BoundSheetOffsetsPointAtEachSheetsBof) {
    NewBook b;
    b.sheet.SetSheetName("第1考场");
    b.Range("A1");
    b.sheet.SetValue("x");
    const std::string stream = b.Stream();
    const std::vector<BiffRecord> all = ScanRecords(stream);
    const std::vector<BiffRecord> sheets = OfKind(all, kBoundSheet);
    ASSERT_EQ(3u, sheets.size());
    for (const BiffRecord& s : sheets) {
        const std::uint32_t offset = U32At(s.body, 0);
        ASSERT_LT(offset + 6u, stream.size());
        EXPECT_EQ(kBof, U16At(stream, offset));
        EXPECT_EQ(0x0010, U16At(stream, offset + 6));  // a worksheet substream
    }
    EXPECT_EQ(0, std::memcmp(sheets[0].body.data() + 8, u"第1考场", 8));
}

TEST(BiffWorkbookWriter, MarginsAreInchesAndOrientationIsDeclaredSet) {
    NewBook b;
    const AutomationObject page = b.sheet.WorksheetObject().Property("PageSetup");
    page.Put("Orientation", 2.0);
    page.Put("TopMargin", 10.0);
    page.Put("BottomMargin", 20.0);
    page.Put("LeftMargin", 0.0);
    page.Put("RightMargin", 36.0);
    page.Put("FooterMargin", 18.0);
    page.Put("CenterHorizontally", true);
    page.Put("CenterFooter", std::string("A&B"));
    const std::string stream = b.Stream();
    const std::vector<BiffRecord> sheet = SheetRecords(ScanRecords(stream), 0);
    const auto margin = [&](std::uint16_t id) { return F64At(OfKind(sheet, id).at(0).body, 0); };
    EXPECT_DOUBLE_EQ(10.0 / 72, margin(0x0028));
    EXPECT_DOUBLE_EQ(20.0 / 72, margin(0x0029));
    EXPECT_DOUBLE_EQ(0.0, margin(0x0026));
    EXPECT_DOUBLE_EQ(0.5, margin(0x0027));
    const std::string_view setup = OfKind(sheet, kSetup).at(0).body;
    ASSERT_EQ(34u, setup.size());
    EXPECT_EQ(9, U16At(setup, 0));
    EXPECT_EQ(0, U16At(setup, 10) & (0x02 | 0x04 | 0x40));  // landscape; fNoPls, fNoOrient 0
    EXPECT_DOUBLE_EQ(0.25, F64At(setup, 24));               // footer margin
    EXPECT_EQ(1, U16At(OfKind(sheet, kHCenter).at(0).body, 0));
    const std::string_view footer = OfKind(sheet, kFooter).at(0).body;
    EXPECT_EQ(std::string_view("\x06\x00\x00&CA&&B", 9), footer);

    const std::vector<BiffRecord> other = SheetRecords(ScanRecords(stream), 1);  // untouched
    EXPECT_EQ(0x02, U16At(OfKind(other, kSetup).at(0).body, 10) & 0x46);
    EXPECT_EQ(0u, OfKind(other, kFooter).at(0).body.size());
}

TEST(BiffWorkbookWriter, FitToPagesSetsTheWsBoolFlagAndTheSetupPageCounts) {
    NewBook b;
    const AutomationObject page = b.sheet.WorksheetObject().Property("PageSetup");
    page.Put("Zoom", false);
    page.Put("FitToPagesWide", 1.0);
    page.Put("FitToPagesTall", false);
    const std::string stream = b.Stream();
    const std::vector<BiffRecord> all = ScanRecords(stream);
    const std::vector<BiffRecord> fitted = SheetRecords(all, 0);
    EXPECT_EQ(0x05C1, U16At(OfKind(fitted, kWsBool).at(0).body, 0));
    const std::string_view setup = OfKind(fitted, kSetup).at(0).body;
    EXPECT_EQ(100, U16At(setup, 2));  // the scale that applies when not fitted
    EXPECT_EQ(1, U16At(setup, 6));
    EXPECT_EQ(0, U16At(setup, 8));

    const std::vector<BiffRecord> other = SheetRecords(all, 1);  // printed at its scale
    EXPECT_EQ(0x04C1, U16At(OfKind(other, kWsBool).at(0).body, 0));
}

TEST(BiffWorkbookWriter, DimensionsCoverEveryCellRecordBlanksIncluded) {
    NewBook b;
    b.Range("B2");
    b.sheet.SetValue("标题");
    b.Range("B2", "E3");
    b.sheet.MergeRange();
    b.Range("A7");
    b.sheet.SetBorder(xl::kContinuous, xl::kThin, xl::kAutomatic);
    const std::string stream = b.Stream();
    const std::vector<BiffRecord> sheet = SheetRecords(ScanRecords(stream), 0);
    const std::string_view dims = OfKind(sheet, kDimensions).at(0).body;
    EXPECT_EQ(1u, U32At(dims, 0));
    EXPECT_EQ(7u, U32At(dims, 4));  // last row + 1
    EXPECT_EQ(0, U16At(dims, 8));
    EXPECT_EQ(5, U16At(dims, 10));  // last column + 1
    EXPECT_EQ(1u, OfKind(sheet, kLabelSst).size());
    EXPECT_EQ(7u + 1u, OfKind(sheet, kBlank).size());  // merged cells and the bordered A7

    const std::vector<BiffRecord> empty = SheetRecords(ScanRecords(stream), 1);
    EXPECT_EQ(std::string_view("\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 14),
              OfKind(empty, kDimensions).at(0).body);
}

TEST(BiffWorkbookWriter, FontIndicesSkipFourAndCellXfsCarryTheUsedFlags) {
    NewBook b;
    b.Range("A1");
    b.sheet.SetValue("x");
    b.sheet.FontName("黑体");
    b.sheet.FontSize(20);
    const std::string stream = b.Stream();
    const std::vector<BiffRecord> all = ScanRecords(stream);
    const std::vector<BiffRecord> fonts = OfKind(all, kFont);
    // Default font four times, the 9 pt note font (index 5), then 黑体 20 (index 6).
    ASSERT_EQ(7u, fonts.size());  // model fonts 宋体 12, 黑体 12, 黑体 20
    EXPECT_EQ(240, U16At(fonts[0].body, 0));
    EXPECT_EQ(180, U16At(fonts[4].body, 0));
    EXPECT_EQ(400, U16At(fonts[6].body, 0));
    const std::vector<BiffRecord> xfs = OfKind(all, kXf);
    ASSERT_EQ(17u, xfs.size());
    EXPECT_EQ(0xFFF5, U16At(xfs[0].body, 4));   // style XF
    EXPECT_EQ(0x0001, U16At(xfs[15].body, 4));  // default cell XF
    EXPECT_EQ(7, U16At(xfs[16].body, 0));       // 黑体 20 is model font 2: FONT index 7
    EXPECT_EQ(0xFC, static_cast<unsigned char>(xfs[16].body[9]));
    const std::vector<BiffRecord> sheet = SheetRecords(all, 0);
    EXPECT_EQ(16, U16At(OfKind(sheet, kLabelSst).at(0).body, 4));
}

TEST(BiffWorkbookWriter, ExactlyTheActiveSheetIsSelected) {
    NewBook b;
    b.sheet.SelectSheet(3);
    const std::string stream = b.Stream();
    const std::vector<BiffRecord> all = ScanRecords(stream);
    const std::string_view window1 = OfKind(all, kWindow1).at(0).body;
    EXPECT_EQ(2, U16At(window1, 10));  // itabCur
    EXPECT_EQ(1, U16At(window1, 14));  // ctabSel
    for (std::size_t i = 0; i < 3; ++i) {
        const std::uint16_t flags = U16At(OfKind(SheetRecords(all, i), kWindow2).at(0).body, 0);
        EXPECT_EQ(i == 2 ? 0x0600 : 0x0000, flags & 0x0600) << i;
    }
}

TEST(BiffWorkbookWriter, RowHeightsAndColumnWidthsAsExcelStoresThem) {
    NewBook b;
    b.Range("A3", "A4");
    b.sheet.RowHeight(52);
    b.Range("A1", "C1");
    b.sheet.ColumnWidth(21);
    b.Range("E1");
    b.sheet.ColumnWidth(9.5);
    b.sheet.DefaultColumnWidth(9);
    const std::string stream = b.Stream();
    const std::vector<BiffRecord> sheet = SheetRecords(ScanRecords(stream), 0);
    const std::vector<BiffRecord> rows = OfKind(sheet, kRow);
    ASSERT_EQ(2u, rows.size());
    EXPECT_EQ(2, U16At(rows[0].body, 0));
    EXPECT_EQ(1040, U16At(rows[0].body, 6));
    EXPECT_EQ(0x0140, U16At(rows[0].body, 12));
    const std::vector<BiffRecord> cols = OfKind(sheet, kColInfo);
    ASSERT_EQ(2u, cols.size());  // A:C share one record
    EXPECT_EQ(0, U16At(cols[0].body, 0));
    EXPECT_EQ(2, U16At(cols[0].body, 2));
    EXPECT_EQ(biff::ColumnWidthUnits(21), U16At(cols[0].body, 4));
    EXPECT_EQ(4, U16At(cols[1].body, 0));
    EXPECT_EQ(9, U16At(OfKind(sheet, 0x0055).at(0).body, 0));
}

TEST(BiffWorkbookWriter, RowsSizedToTheirFontsStoreTheHeightWithoutTheCustomFlag) {
    NewBook b;
    b.Range("A1", "B2");
    b.sheet.SetValue("考号");
    b.Range("A2", "B2");
    b.sheet.FontSize(14);
    const std::string stream = b.Stream();
    const std::vector<BiffRecord> rows = OfKind(SheetRecords(ScanRecords(stream), 0), kRow);
    ASSERT_EQ(2u, rows.size());
    EXPECT_EQ(285, U16At(rows[0].body, 6));  // the default font: the default height
    EXPECT_EQ(0x0100, U16At(rows[0].body, 12));
    EXPECT_EQ(375, U16At(rows[1].body, 6));  // 18.75 pt for 14 pt text
    EXPECT_EQ(0x0100, U16At(rows[1].body, 12)) << "sized to the fonts, not set by hand";
}

TEST(BiffWorkbookWriter, ColumnWidthUnitsIncludeTheCellMarginOfThe8PixelDigit) {
    // pixels = round(w * 8) + 5, stored as pixels * 256 / 8.
    EXPECT_EQ(77 * 32, biff::ColumnWidthUnits(9));
    EXPECT_EQ(81 * 32, biff::ColumnWidthUnits(9.5));
    EXPECT_EQ(405 * 32, biff::ColumnWidthUnits(50));
    EXPECT_EQ(5 * 32, biff::ColumnWidthUnits(0));
}

TEST(BiffWorkbookWriter, SameModelSameBytesWithoutTimeStamps) {
    const auto build = [] {
        NewBook b;
        b.Range("A1", "B2");
        b.sheet.SetValue("考号");
        b.sheet.AddNote("注\n释");
        b.sheet.SetBorder(xl::kContinuous, xl::kMedium, xl::kAutomatic);
        return XlsFileBytes(b.book()).value();
    };
    const std::string first = build();
    EXPECT_EQ(first, build());
    // Directory entries (128 bytes each, first directory sector from the header): creation and
    // modification times at offset 100 of every entry are zero.
    const std::size_t directory = (U32At(first, 0x30) + 1) * 512;
    for (std::size_t entry = directory; entry < directory + 512; entry += 128) {
        EXPECT_EQ(std::string(16, '\0'), first.substr(entry + 100, 16));
    }
}

}  // namespace
}  // namespace quarnel::test
