// SPDX-License-Identifier: GPL-3.0-or-later
// The .xlsx and .ods readers on small hand-made parts: every kind of value, repeated rows and
// cells, zero-padded number formats, and hostile input (entity expansion, a zip bomb, too many
// cells, encryption) ending with a clear outcome.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "xls/OdsReader.h"
#include "xls/ReadLimits.h"
#include "xls/WorkbookFile.h"
#include "xls/XlsxReader.h"
#include "xls/ZipTestBytes.h"

namespace quarnel::test {
namespace {

using Cells = std::vector<std::tuple<int, int, std::string>>;

Cells CellsOf(const XlsReadResult& result) {
    Cells cells;
    if (result.sheets.empty()) return cells;
    for (const XlsCellValue& cell : result.sheets[0].cells) {
        cells.emplace_back(cell.row, cell.col, cell.text);
    }
    return cells;
}

std::string Sheet(const std::string& rows) {
    return "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
           "<sheetData>" +
           rows + "</sheetData></worksheet>";
}

const char* const kOdsNamespaces =
    "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
    "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
    "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
    "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
    "xmlns:number=\"urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0\"";

std::string Content(const std::string& table, const std::string& styles = {}) {
    return std::string("<office:document-content ") + kOdsNamespaces +
           "><office:automatic-styles>" + styles +
           "</office:automatic-styles><office:body><office:spreadsheet>"
           "<table:table table:name=\"名册\">" +
           table +
           "</table:table><table:table table:name=\"第二张\"><table:table-row><table:table-cell "
           "office:value-type=\"string\"><text:p>不读</text:p></table:table-cell></table:table-row>"
           "</table:table></office:spreadsheet></office:body></office:document-content>";
}

TEST(XlsxReader, ReadsEveryKindOfValue) {
    const std::string strings =
        "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
        "<si><t>年级</t></si><si><r><t>王</t></r><r><t xml:space=\"preserve\"> 芳</t></r>"
        "<rPh sb=\"0\" eb=\"1\"><t>ワン</t></rPh></si><si/></sst>";
    const std::string styles =
        "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
        "<numFmts><numFmt numFmtId=\"164\" formatCode=\"00000000\"/></numFmts>"
        "<cellStyleXfs><xf numFmtId=\"164\"/></cellStyleXfs>"
        "<cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"164\"/></cellXfs></styleSheet>";
    const std::string sheet = Sheet(
        "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c>"
        "<c r=\"C1\" t=\"s\"><v>2</v></c><c r=\"D1\" s=\"1\"/></row>"
        "<row r=\"3\"><c r=\"A3\"><v>20240101</v></c><c r=\"B3\" s=\"1\"><v>101001</v></c>"
        "<c r=\"C3\" s=\"0\"><v>101001</v></c><c r=\"D3\" t=\"b\"><v>1</v></c>"
        "<c r=\"E3\" t=\"e\"><v>#N/A</v></c><c r=\"F3\"><f>1/3</f><v>0.33333333333333331</v></c>"
        "<c r=\"G3\" t=\"str\"><f>A1</f><v>年级</v></c>"
        "<c r=\"H3\" t=\"inlineStr\"><is><t>行内</t></is></c></row>"
        "<row><c><v>1</v></c><c t=\"b\"><v>0</v></c></row>");  // no r: the next row and cells
    const Cells expected = {
        {0, 0, "年级"},   {0, 1, "王 芳"}, {2, 0, "20240101"}, {2, 1, "00101001"},
        {2, 2, "101001"}, {2, 3, "TRUE"},  {2, 4, "#N/A"},     {2, 5, "0.3333333333333333"},
        {2, 6, "年级"},   {2, 7, "行内"},  {3, 0, "1"},        {3, 1, "FALSE"}};
    const XlsReadResult parts = ReadXlsxParts(sheet, strings, styles);
    ASSERT_EQ(parts.outcome, OpenResult::Opened);
    EXPECT_EQ(CellsOf(parts), expected);
    const XlsReadResult file = ReadWorkbookBytes(XlsxBytes(sheet, strings, styles));
    ASSERT_EQ(file.outcome, OpenResult::Opened);
    EXPECT_EQ(file.sheets.at(0).name, "名册");
    EXPECT_EQ(CellsOf(file), expected);
}

// openpyxl writes formulas without results; 16-digit numbers and dates read as cells show them.
TEST(XlsxReader, UncalculatedFormulasLongNumbersAndDates) {
    const std::string styles =
        "<styleSheet><numFmts><numFmt numFmtId=\"164\" formatCode=\"yyyy-mm-dd\"/></numFmts>"
        "<cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"164\"/><xf numFmtId=\"14\"/>"
        "<xf numFmtId=\"1\"/></cellXfs></styleSheet>";
    const XlsReadResult read = ReadXlsxParts(
        Sheet("<row r=\"1\"><c r=\"A1\"><f>B1*2</f></c><c r=\"B1\" s=\"3\"><v>1234567890123456</v>"
              "</c><c r=\"C1\" s=\"1\"><v>45306</v></c><c r=\"D1\" s=\"2\"><v>45306</v></c>"
              "<c r=\"E1\" t=\"str\"><f>\"a\"</f><v>a</v></c></row>"),
        {}, styles);
    ASSERT_EQ(read.outcome, OpenResult::Opened);
    const std::vector<XlsCellValue>& cells = read.sheets.at(0).cells;
    ASSERT_EQ(cells.size(), 5u);
    EXPECT_EQ(cells[0].kind, XlsCellKind::MissingResult);
    EXPECT_EQ(cells[1].kind, XlsCellKind::Number);
    EXPECT_EQ(cells[1].text, "1234567890123456");
    EXPECT_EQ(cells[2].text, "2024-01-15");
    EXPECT_EQ(cells[2].kind, XlsCellKind::Text);
    EXPECT_EQ(cells[3].text, "2024-01-15");
    EXPECT_EQ(cells[4].kind, XlsCellKind::Text);
    EXPECT_EQ(cells[4].text, "a");
}

TEST(XlsxReader, BrokenValuesAreDamaged) {
    const char* const sheets[] = {
        "<row><c t=\"s\"><v>0</v></c></row>",  // no shared strings at all
        "<row><c><v>12abc</v></c></row>",
        "<row><c r=\"1A\"><v>1</v></c></row>",
        "<row r=\"0\"><c><v>1</v></c></row>",
        "<row><c t=\"b\"><v>2</v></c></row>",
        "<row><c><v>1</v></row>",  // not well-formed
    };
    for (const char* rows : sheets) {
        SCOPED_TRACE(rows);
        EXPECT_EQ(ReadXlsxParts(Sheet(rows), {}, {}).outcome, OpenResult::Damaged);
    }
}

// The shared strings are read alongside the sheet: cells get them in any order, across the
// table's blocks, and a table that fails is what the reader tells, as when it was read first.
TEST(XlsxReader, SharedStringsReadAlongsideTheSheetAreToldOfFirst) {
    constexpr int kStrings = 10000;
    std::string table = "<sst>";
    for (int i = 0; i < kStrings; ++i) table += "<si><t>s" + std::to_string(i) + "</t></si>";
    const std::string strings = table + "</sst>";
    const std::string damagedStrings = table.substr(0, table.size() / 2) + "<si></sst>";
    std::string rows;
    Cells expected;
    for (const int index : {kStrings - 1, 0, 4097, 4096, 5000}) {
        const int row = static_cast<int>(expected.size());
        rows += "<row><c t=\"s\"><v>" + std::to_string(index) + "</v></c></row>";
        expected.emplace_back(row, 0, "s" + std::to_string(index));
    }
    const std::string outside = "<row r=\"2000000\"><c><v>1</v></c></row>";
    const XlsReadResult read = ReadWorkbookBytes(XlsxBytes(Sheet(rows), strings));
    ASSERT_EQ(read.outcome, OpenResult::Opened);
    EXPECT_EQ(CellsOf(read), expected);
    EXPECT_EQ(ReadWorkbookBytes(XlsxBytes(Sheet(rows), damagedStrings)).outcome,
              OpenResult::Damaged);
    EXPECT_EQ(ReadWorkbookBytes(XlsxBytes(Sheet(outside), strings)).outcome,
              OpenResult::OutsideSheet);
    EXPECT_EQ(ReadWorkbookBytes(XlsxBytes(Sheet(outside), damagedStrings)).outcome,
              OpenResult::Damaged);
    EXPECT_EQ(ReadWorkbookBytes(
                  XlsxBytes(Sheet(rows + "<row><c t=\"s\"><v>10000</v></c></row>"), strings))
                  .outcome,
              OpenResult::Damaged);
}

TEST(XlsxReader, ReadsRowsDownToTheLastOfTheWorksheet) {
    const XlsReadResult read = ReadWorkbookBytes(XlsxBytes(
        Sheet("<row r=\"70000\"><c r=\"A70000\" t=\"inlineStr\"><is><t>一</t></is></c></row>"
              "<row r=\"1048576\"><c r=\"E1048576\"><v>20240001</v></c></row>")));
    ASSERT_EQ(read.outcome, OpenResult::Opened);
    EXPECT_EQ(CellsOf(read), (Cells{{69999, 0, "一"}, {1048575, 4, "20240001"}}));
}

TEST(OdsReader, ReadsValuesRepeatsAndPaddedNumbers) {
    const std::string styles =
        "<number:number-style style:name=\"N8\"><number:number number:decimal-places=\"0\" "
        "number:min-integer-digits=\"8\"/></number:number-style>"
        "<style:style style:name=\"ce1\" style:family=\"table-cell\" "
        "style:data-style-name=\"N8\"/>";
    const std::string table =
        "<table:table-column table:number-columns-repeated=\"2\"/>"
        "<table:table-column table:default-cell-style-name=\"ce1\"/>"
        "<table:table-row><table:table-cell office:value-type=\"string\"><text:p>王<text:s "
        "text:c=\"2\"/><text:span>芳</text:span></text:p><text:p>二行</text:p>"
        "<office:annotation><text:p>批注</text:p></office:annotation></table:table-cell>"
        "<table:table-cell table:number-columns-repeated=\"3\" office:value-type=\"float\" "
        "office:value=\"20240101\"><text:p>20,240,101</text:p></table:table-cell></table:table-row>"
        "<table:table-row table:number-rows-repeated=\"1048574\"><table:table-cell "
        "table:number-columns-repeated=\"1024\"/></table:table-row>"
        "<table:table-row table:number-rows-repeated=\"2\"><table:covered-table-cell/>"
        "<table:table-cell office:value-type=\"boolean\" office:boolean-value=\"true\"/>"
        "<table:table-cell office:value-type=\"float\" office:value=\"101001\"/>"
        "<table:table-cell table:style-name=\"ce1\" office:value-type=\"float\" "
        "office:value=\"-7\"/></table:table-row>";
    // The blank rows repeated a million times push the last rows beyond the tallest worksheet:
    // refused, not read short.
    EXPECT_EQ(ReadOdsParts(Content(table, styles), {}).outcome, OpenResult::OutsideSheet);

    const std::string fitting = table.substr(0, table.find("<table:table-row table:number-rows")) +
                                "<table:table-row table:number-rows-repeated=\"3\"/>" +
                                table.substr(table.find("</table:table-row><table:table-row "
                                                        "table:number-rows-repeated=\"2\"") +
                                             18);
    const Cells expected = {{0, 0, "王  芳\n二行"}, {0, 1, "20240101"}, {0, 2, "20240101"},
                            {0, 3, "20240101"},     {4, 1, "TRUE"},     {4, 2, "00101001"},
                            {4, 3, "-00000007"},    {5, 1, "TRUE"},     {5, 2, "00101001"},
                            {5, 3, "-00000007"}};
    const XlsReadResult parts = ReadOdsParts(Content(fitting, styles), {});
    ASSERT_EQ(parts.outcome, OpenResult::Opened);
    EXPECT_EQ(CellsOf(parts), expected);
    // The number styles of styles.xml serve the cells of content.xml.
    const std::string stylesXml = std::string("<office:document-styles ") + kOdsNamespaces +
                                  "><office:styles>" + styles +
                                  "</office:styles></office:document-styles>";
    const XlsReadResult file = ReadWorkbookBytes(OdsBytes(Content(fitting), stylesXml));
    ASSERT_EQ(file.outcome, OpenResult::Opened);
    EXPECT_EQ(file.sheets.at(0).name, "名册");
    EXPECT_EQ(CellsOf(file), expected);
}

// A formula its writer never calculated shows nothing: the import must be told, not given an
// empty cell. Dates read the same as from the other formats.
TEST(OdsReader, UncalculatedFormulasAndDates) {
    const XlsReadResult read = ReadOdsParts(
        Content("<table:table-row><table:table-cell table:formula=\"of:=[.B1]*2\"/>"
                "<table:table-cell office:value-type=\"float\" office:value=\"4\" "
                "table:formula=\"of:=2*2\"><text:p>4</text:p></table:table-cell>"
                "<table:table-cell office:value-type=\"date\" office:date-value=\"2024-01-15\">"
                "<text:p>01/15/24</text:p></table:table-cell>"
                "<table:table-cell office:value-type=\"time\" office:time-value=\"PT13H30M00S\">"
                "<text:p>01:30 PM</text:p></table:table-cell></table:table-row>"),
        {});
    ASSERT_EQ(read.outcome, OpenResult::Opened);
    ASSERT_EQ(read.sheets.size(), 2u);  // every table
    const std::vector<XlsCellValue>& cells = read.sheets[0].cells;
    ASSERT_EQ(cells.size(), 4u);
    EXPECT_EQ(cells[0].kind, XlsCellKind::MissingResult);
    EXPECT_EQ(cells[0].text, "");
    EXPECT_EQ(cells[1].kind, XlsCellKind::Number);
    EXPECT_EQ(cells[1].text, "4");
    EXPECT_EQ(cells[2].text, "2024-01-15");
    EXPECT_EQ(cells[3].text, "13:30:00");
    EXPECT_EQ(read.sheets[1].name, "第二张");
}

TEST(WorkbookFile, HostileOrForeignInputEndsWithAClearOutcome) {
    const std::string laughs =
        "<?xml version=\"1.0\"?><!DOCTYPE lolz [<!ENTITY lol \"lol\">"
        "<!ENTITY lol1 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">"
        "<!ENTITY lol2 \"&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;\">"
        "<!ENTITY lol3 \"&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;\">]>";
    const std::string external =
        "<?xml version=\"1.0\"?><!DOCTYPE x [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>";
    const std::string manyCells =
        "<table:table-row table:number-rows-repeated=\"60000\"><table:table-cell "
        "table:number-columns-repeated=\"200\" office:value-type=\"string\"><text:p>x</text:p>"
        "</table:table-cell></table:table-row>";
    const std::string farCell = "<row><c r=\"A1048577\"><v>1</v></c></row>";
    const std::string wideCell = "<row><c r=\"IW1\"><v>1</v></c></row>";
    // 4,096 rows of 256 cells of 300 bytes: 1,048,576 cells, 300 MB of text.
    const std::string muchText =
        "<table:table-row table:number-rows-repeated=\"4096\"><table:table-cell "
        "table:number-columns-repeated=\"256\" office:value-type=\"string\"><text:p>" +
        std::string(300, 'x') + "</text:p></table:table-cell></table:table-row>";
    const std::string sharedStrings =
        "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><si><t>x</t>"
        "</si></sst>";
    const std::string manifest =
        "<manifest:manifest "
        "xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\"><manifest:file-"
        "entry manifest:full-path=\"content.xml\"><manifest:encryption-data/></manifest:file-entry>"
        "</manifest:manifest>";
    // Declaring more than any part may inflate to: refused by its size, never inflated.
    constexpr auto kBeyondAnyPart = static_cast<std::uint32_t>(kMaxXmlPartBytes + 1);
    const std::string bomb =
        DeclaringSize(XlsxBytes(Sheet("")), "xl/worksheets/sheet1.xml", kBeyondAnyPart);
    const std::string stringsBomb =
        DeclaringSize(XlsxBytes(Sheet(""), sharedStrings), "xl/sharedStrings.xml", kBeyondAnyPart);
    struct Case {
        const char* what;
        std::string bytes;
        OpenResult outcome;
    };
    const Case cases[] = {
        {"billion laughs .xlsx",
         XlsxBytes(laughs + Sheet("<row><c t=\"inlineStr\"><is><t>&lol3;"
                                  "</t></is></c></row>")),
         OpenResult::Damaged},
        {"external entity .ods",
         OdsBytes(external + Content("<table:table-row><table:table-cell "
                                     "><text:p>&e;</text:p></table:table-"
                                     "cell></table:table-row>")),
         OpenResult::Damaged},
        {"too many cells", OdsBytes(Content(manyCells)), OpenResult::TooManyCells},
        {"too much text", OdsBytes(Content(muchText)), OpenResult::TooMuchText},
        {"cell below the worksheet", XlsxBytes(Sheet(farCell)), OpenResult::OutsideSheet},
        {"cell right of the worksheet", XlsxBytes(Sheet(wideCell)), OpenResult::OutsideSheet},
        {"zip bomb", bomb, OpenResult::PartTooLarge},
        {"zip bomb of shared strings", stringsBomb, OpenResult::PartTooLarge},
        {"encrypted .ods", OdsBytes(Content(""), {}, {{"META-INF/manifest.xml", manifest}}),
         OpenResult::Encrypted},
        {"zip of something else", ZipBytes({{"word/document.xml", "<w/>"}}),
         OpenResult::NotAWorkbook},
        {"ods without its mimetype", ZipBytes({{"content.xml", Content("")}}),
         OpenResult::NotAWorkbook},
        {"truncated zip", XlsxBytes(Sheet("")).substr(0, 100), OpenResult::Damaged},
        {"xlsx without its sheet", ZipBytes({{"xl/workbook.xml", "<workbook/>"}}),
         OpenResult::Damaged},
        {"text", "年级,班号\n", OpenResult::NotAWorkbook},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const XlsReadResult result = ReadWorkbookBytes(c.bytes);
        EXPECT_EQ(result.outcome, c.outcome);
        EXPECT_TRUE(result.sheets.empty());
    }
}

}  // namespace
}  // namespace quarnel::test
