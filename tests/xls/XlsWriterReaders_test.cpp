// SPDX-License-Identifier: GPL-3.0-or-later
// Saved workbooks as readers we did not write see them: FreeXL (values), xlrd (formatting),
// LibreOffice (opens, converts, renders).
#include <gtest/gtest.h>

#include <QJsonArray>
#include <algorithm>
#include <filesystem>
#include <sstream>

#include "support/QtText.h"
#include "support/TempFolder.h"
#include "xls/ForeignReaders.h"
#include "xls/WriterFixture.h"

namespace quarnel::test {
namespace {

namespace fs = std::filesystem;

constexpr int kManyStrings = 3000;
const char* const kSeatMark = "第\r\n1\r\n考\r\n场\r\n01";

// Distinct CJK texts of growing length: together they run over about 40 CONTINUE records.
std::string ManyText(int i) {
    std::string text = "学生" + std::to_string(i);
    for (int k = 0; k < i % 60; ++k) text += "名";
    return text;
}

// A workbook of several sheets with CJK names, thousands of distinct strings, a merged
// multi-line cell and notes.
void FillManySheets(NewBook& b) {
    b.sheet.SetSheetName("一(3)班");
    for (int i = 0; i < kManyStrings; ++i) {
        const std::string row = std::to_string(i + 1);
        b.sheet.SetRange("A" + row, "A" + row);
        b.sheet.SetValue(ManyText(i));
        b.sheet.SetRange("B" + row, "B" + row);
        b.sheet.SetValue("x" + row);
    }
    b.sheet.SelectSheet(2);
    b.sheet.SetSheetName("第1考场");
    b.Range("D1");
    b.sheet.SetValue(kSeatMark);
    b.Range("D1", "D2");
    b.sheet.MergeRange();
    b.sheet.WrapText(1);
    b.sheet.AddNote("注意\n第二行");
    b.Range("A1", "C2");
    b.sheet.SetValue("班级");
    b.sheet.SetBorder(xl::kContinuous, xl::kMedium, xl::kAutomatic);
    b.sheet.AddSheet();
    b.sheet.SelectSheet(4);
    b.sheet.SetSheetName("第1考场标签");
    b.Range("A1");
    b.sheet.SetValue("第1考场");
    b.sheet.SelectSheet(1);
}

TEST(XlsWriterReaders, FreeXlReadsEveryValueAndSheetName) {
    TempFolder folder;
    NewBook b;
    FillManySheets(b);
    ASSERT_TRUE(b.sheet.SaveAs(folder / "many.xls"));
    const std::optional<std::vector<ReadSheet>> read = ReadWithFreeXl(folder / "many.xls");
    ASSERT_TRUE(read);
    ASSERT_EQ(4u, read->size());
    const std::vector<std::string> names = {"一(3)班", "第1考场", "Sheet3", "第1考场标签"};
    for (std::size_t s = 0; s < names.size(); ++s) {
        EXPECT_EQ(names[s], (*read)[s].name);
        std::map<std::pair<int, int>, std::string> expected;
        for (const Row& row : b.book().sheets[s].rows) {
            for (const Cell& cell : row.cells) {
                const int r = static_cast<int>(&row - b.book().sheets[s].rows.data());
                if (cell.text != TextPool::kEmpty) expected[{r, cell.col}] = b.book().Text(cell);
            }
        }
        EXPECT_EQ(expected, (*read)[s].texts) << names[s];
    }
    EXPECT_EQ(ManyText(2999), (*read)[0].texts.at({2999, 0}));
    EXPECT_EQ(kSeatMark, (*read)[1].texts.at({0, 3}));
}

TEST(XlsWriterReaders, LibreOfficeConvertsThousandsOfCjkStringsWithoutLoss) {
    TempFolder folder;
    NewBook b;
    FillManySheets(b);
    ASSERT_TRUE(b.sheet.SaveAs(folder / "many.xls"));
    // The first sheet as UTF-8 CSV.
    const fs::path csv = ConvertWithLibreOffice(
        folder / "many.xls", "csv:Text - txt - csv (StarCalc):44,34,76", folder.path());
    ASSERT_FALSE(csv.empty());
    std::string expected;
    for (int i = 0; i < kManyStrings; ++i) {
        expected += ManyText(i) + ",x" + std::to_string(i + 1) + "\n";
    }
    EXPECT_EQ(expected, ReadFileBytes(csv));
}

TEST(XlsWriterReaders, XlrdSeesMergesFontsBordersSizesAndPageSetup) {
    TempFolder folder;
    NewBook b;
    b.sheet.SetSheetName("第1考场标签");
    b.Range("A1");
    b.sheet.SetValue("第1考场");
    b.Range("A1", "D1");
    b.sheet.MergeRange();
    b.sheet.FontName("黑体");
    b.sheet.FontSize(20);
    b.sheet.HorizontalAlignment(xl::kCenter);
    b.sheet.WrapText(1);
    b.sheet.RowHeight(52);
    b.Range("A3", "B4");
    b.sheet.SetValue("考试班级");
    b.sheet.SetCellBorders(xl::kContinuous, xl::kThin, xl::kAutomatic);
    b.sheet.SetBorder(xl::kContinuous, xl::kMedium, xl::kAutomatic);
    b.sheet.FontColour(255, 0, 0);
    b.sheet.FillColour(192, 192, 192);
    b.sheet.VerticalAlignment(xl::kCenter);
    b.Range("D4");
    b.sheet.FillColour(10, 20, 30);  // not in the default palette
    b.Range("C1");
    b.sheet.ColumnWidth(50);
    const AutomationObject page = b.sheet.WorksheetObject().Property("PageSetup");
    page.Put("Orientation", 2.0);
    page.Put("CenterHorizontally", true);
    page.Put("TopMargin", 20.0);
    page.Put("LeftMargin", 10.0);
    page.Put("CenterFooter", std::string("第1考场"));
    page.Put("FooterMargin", 18.0);
    b.sheet.SelectSheet(2);
    ASSERT_TRUE(b.sheet.SaveAs(folder / "formats.xls"));

    const QJsonObject read = ReadXlrdFormatting(folder / "formats.xls");
    const QJsonArray sheets = read["sheets"].toArray();
    ASSERT_EQ(3, sheets.size());
    const QJsonObject s = sheets[0].toObject();
    EXPECT_EQ(Q("第1考场标签"), s["name"].toString());
    EXPECT_EQ(0, s["selected"].toInt());
    EXPECT_EQ(1, sheets[1].toObject()["selected"].toInt());
    EXPECT_EQ(QJsonArray({0, 1, 0, 4}), s["merges"].toArray()[0].toArray());

    const QJsonObject cells = s["cells"].toObject();
    const QJsonObject title = cells["A1"].toObject();
    EXPECT_EQ(Q("第1考场"), title["text"].toString());
    EXPECT_EQ(Q("黑体"), title["font"].toString());
    EXPECT_EQ(400, title["height"].toInt());
    EXPECT_EQ(2, title["halign"].toInt());
    EXPECT_EQ(1, title["wrap"].toInt());
    EXPECT_EQ(Q("黑体"), cells["D1"].toObject()["font"].toString());  // merged blank cell

    const auto lines = [&](const char* cell) { return cells[cell].toObject()["lines"].toArray(); };
    EXPECT_EQ(QJsonArray({2, 1, 2, 1}), lines("A3"));  // left, right, top, bottom
    EXPECT_EQ(QJsonArray({1, 2, 1, 2}), lines("B4"));
    const QJsonObject a3 = cells["A3"].toObject();
    EXPECT_EQ(QJsonArray({255, 0, 0}), a3["font_colour"].toArray());
    EXPECT_EQ(1, a3["fill"].toInt());
    EXPECT_EQ(QJsonArray({192, 192, 192}), a3["fill_colour"].toArray());
    EXPECT_EQ(1, a3["valign"].toInt());
    EXPECT_EQ(QJsonArray({10, 20, 30}), cells["D4"].toObject()["fill_colour"].toArray());

    EXPECT_EQ(1040, s["rows"].toObject()["0"].toObject()["height"].toInt());
    EXPECT_TRUE(s["rows"].toObject()["0"].toObject()["custom"].toBool());
    EXPECT_EQ(405 * 32, s["cols"].toObject()["2"].toInt());

    const QJsonObject p = s["page"].toObject();
    EXPECT_EQ(9, p["paper"].toInt());
    EXPECT_FALSE(p["portrait"].toBool());
    EXPECT_FALSE(p["no_pls"].toBool());
    EXPECT_EQ(1, p["hcenter"].toInt());
    EXPECT_DOUBLE_EQ(20.0 / 72, p["top"].toDouble());
    EXPECT_DOUBLE_EQ(10.0 / 72, p["left"].toDouble());
    EXPECT_DOUBLE_EQ(0.25, p["footer_margin"].toDouble());
    EXPECT_EQ(Q("&C第1考场"), p["footer"].toString());
}

TEST(XlsWriterReaders, LibreOfficeKeepsNotesPageSetupAndShowsFiveLineSeatMarks) {
    TempFolder folder;
    NewBook b;
    b.Range("D1");
    b.sheet.SetValue(kSeatMark);
    b.Range("D1", "D2");
    b.sheet.MergeRange();
    b.sheet.WrapText(1);
    b.sheet.RowHeight(52);
    b.sheet.AddNote("座号(可选):\n填入阿拉伯数字");
    const AutomationObject page = b.sheet.WorksheetObject().Property("PageSetup");
    page.Put("Orientation", 2.0);
    page.Put("TopMargin", 36.0);
    page.Put("CenterFooter", std::string("第1考场"));
    ASSERT_TRUE(b.sheet.SaveAs(folder / "seat.xls"));

    const fs::path xlsxFile = LibreOfficeXlsx(folder / "seat.xls", folder.path());
    ASSERT_FALSE(xlsxFile.empty());
    EXPECT_NE(std::string::npos,
              XlsxParts(xlsxFile, "xl/comments.*", true).find("座号(可选):\n填入阿拉伯数字"));
    const std::string xlsx = XlsxParts(xlsxFile, "xl/worksheets/sheet1.xml");
    EXPECT_NE(std::string::npos, xlsx.find("<mergeCell ref=\"D1:D2\"/>"));
    EXPECT_NE(std::string::npos, xlsx.find("orientation=\"landscape\""));
    EXPECT_NE(std::string::npos, xlsx.find("paperSize=\"9\""));
    EXPECT_NE(std::string::npos, xlsx.find("top=\"0.5\""));
    EXPECT_NE(std::string::npos, xlsx.find("&amp;C第1考场"));

    // The seat mark prints as five lines: 第, the room number, 考, 场, the seat number.
    const fs::path pdf = ConvertWithLibreOffice(folder / "seat.xls", "pdf", folder.path());
    ASSERT_FALSE(pdf.empty());
    std::vector<std::string> lines;
    std::istringstream text(PdfText(pdf));
    for (std::string line; std::getline(text, line);) {
        const auto first = line.find_first_not_of(" \f");
        if (first != std::string::npos) lines.push_back(line.substr(first));
    }
    const std::vector<std::string> mark = {"第", "1", "考", "场", "01"};
    EXPECT_NE(lines.end(), std::search(lines.begin(), lines.end(), mark.begin(), mark.end()))
        << ::testing::PrintToString(lines);
}

}  // namespace
}  // namespace quarnel::test
