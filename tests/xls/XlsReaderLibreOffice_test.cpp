// SPDX-License-Identifier: GPL-3.0-or-later
// The value reader on workbooks that LibreOffice saved as "MS Excel 97", checked against the
// values the workbook was made from and against FreeXL and xlrd reading the same file.
#include <freexl.h>
#include <gtest/gtest.h>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "support/ExternalTools.h"
#include "support/TempFolder.h"
#include "xls/XlsReader.h"

namespace quarnel::test {
namespace {

// A cell of the source document: text, a number (written as its literal), or blank ("").
struct SourceCell {
    std::string text;
    bool number = false;
};
using SourceRow = std::vector<SourceCell>;
struct SourceSheet {
    std::string name;
    std::vector<SourceRow> rows;
};

SourceCell N(std::string literal) { return {std::move(literal), true}; }
SourceCell T(std::string text) { return {std::move(text), false}; }

// A flat OpenDocument spreadsheet: typed cells and UTF-8 text, unlike CSV, whose number
// detection and encoding depend on the import settings. Texts hold no XML metacharacters.
std::string Fods(const std::vector<SourceSheet>& sheets) {
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<office:document xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
        "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
        "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" office:version=\"1.2\" "
        "office:mimetype=\"application/vnd.oasis.opendocument.spreadsheet\">"
        "<office:body><office:spreadsheet>";
    for (const SourceSheet& sheet : sheets) {
        xml += "<table:table table:name=\"" + sheet.name + "\">";
        for (const SourceRow& row : sheet.rows) {
            xml += "<table:table-row>";
            for (const SourceCell& cell : row) {
                if (cell.text.empty()) {
                    xml += "<table:table-cell/>";
                } else if (cell.number) {
                    xml += "<table:table-cell office:value-type=\"float\" office:value=\"" +
                           cell.text + "\"/>";
                } else {
                    xml += "<table:table-cell office:value-type=\"string\"><text:p>" + cell.text +
                           "</text:p></table:table-cell>";
                }
            }
            xml += "</table:table-row>";
        }
        xml += "</table:table>";
    }
    return xml + "</office:spreadsheet></office:body></office:document>";
}

std::filesystem::path SaveWithLibreOffice(const TempFolder& dir,
                                          const std::vector<SourceSheet>& sheets) {
    const std::filesystem::path source = dir / "book.fods";
    WriteFileBytes(source, Fods(sheets));
    return ConvertWithLibreOffice(source, "xls:MS Excel 97", dir.path());
}

// A value as another reader reports it: text, or a number compared by value.
struct ReferenceCell {
    int row;
    int col;
    std::string text;
    std::optional<double> number;
};
struct ReferenceSheet {
    std::string name;
    std::vector<ReferenceCell> cells;
};

std::vector<ReferenceSheet> ReadWithXlrd(const std::filesystem::path& file) {
    const CommandResult run = RunTool("xls_cells.py", {file.string()});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    std::vector<ReferenceSheet> sheets;
    const QJsonArray json = QJsonDocument::fromJson(QByteArray::fromStdString(run.output)).array();
    for (const QJsonValue& sheetJson : json) {
        ReferenceSheet sheet{sheetJson["name"].toString().toStdString(), {}};
        for (const QJsonValue& c : sheetJson["cells"].toArray()) {
            const QJsonArray cell = c.toArray();
            ReferenceCell ref{cell[0].toInt(), cell[1].toInt(), "", std::nullopt};
            if (cell[2].toString() == "n") {
                ref.number = cell[3].toDouble();
            } else {
                ref.text = cell[3].toString().toStdString();
            }
            sheet.cells.push_back(std::move(ref));
        }
        sheets.push_back(std::move(sheet));
    }
    return sheets;
}

std::vector<ReferenceSheet> ReadWithFreeXl(const std::filesystem::path& file) {
    const void* handle = nullptr;
    const int opened = freexl_open(file.c_str(), &handle);
    std::vector<ReferenceSheet> sheets;
    // FreeXL can report success with no handle: test both.
    if (opened != FREEXL_OK || handle == nullptr) {
        ADD_FAILURE() << "FreeXL could not open " << file << ": " << opened;
        if (handle != nullptr) freexl_close(handle);
        return sheets;
    }
    unsigned int count = 0;
    freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &count);
    for (unsigned short s = 0; s < count; ++s) {
        const char* name = nullptr;
        freexl_get_worksheet_name(handle, s, &name);
        ReferenceSheet sheet{name ? name : "", {}};
        unsigned int rows = 0;
        unsigned short cols = 0;
        freexl_select_active_worksheet(handle, s);
        freexl_worksheet_dimensions(handle, &rows, &cols);
        for (unsigned int r = 0; r < rows; ++r) {
            for (unsigned short c = 0; c < cols; ++c) {
                FreeXL_CellValue value;
                if (freexl_get_cell_value(handle, r, c, &value) != FREEXL_OK) continue;
                ReferenceCell ref{static_cast<int>(r), c, "", std::nullopt};
                if (value.type == FREEXL_CELL_INT) {
                    ref.number = value.value.int_value;
                } else if (value.type == FREEXL_CELL_DOUBLE) {
                    ref.number = value.value.double_value;
                } else if (value.type == FREEXL_CELL_TEXT || value.type == FREEXL_CELL_SST_TEXT) {
                    ref.text = value.value.text_value;
                }
                if (ref.number || !ref.text.empty()) sheet.cells.push_back(std::move(ref));
            }
        }
        sheets.push_back(std::move(sheet));
    }
    freexl_close(handle);
    return sheets;
}

// The source document's non-blank cells, as a reader should report them.
std::vector<ReferenceSheet> SourceValues(const std::vector<SourceSheet>& sheets) {
    std::vector<ReferenceSheet> out;
    for (const SourceSheet& sheet : sheets) {
        ReferenceSheet values{sheet.name, {}};
        for (std::size_t r = 0; r < sheet.rows.size(); ++r) {
            for (std::size_t c = 0; c < sheet.rows[r].size(); ++c) {
                const SourceCell& cell = sheet.rows[r][c];
                if (cell.text.empty()) continue;
                values.cells.push_back({static_cast<int>(r), static_cast<int>(c), cell.text,
                                        cell.number
                                            ? std::optional(std::strtod(cell.text.c_str(), nullptr))
                                            : std::nullopt});
            }
        }
        out.push_back(std::move(values));
    }
    return out;
}

// Our values agree with a reference: same sheets, names and positions; texts equal, numbers
// equal in value. reference names the other reader in messages.
void ExpectSameValues(const XlsReadResult& ours, const std::vector<ReferenceSheet>& expected,
                      const char* reference) {
    ASSERT_EQ(ours.outcome, OpenResult::Opened);
    ASSERT_EQ(ours.sheets.size(), expected.size()) << reference;
    for (std::size_t s = 0; s < expected.size(); ++s) {
        const XlsSheetValues& sheet = ours.sheets[s];
        EXPECT_EQ(sheet.name, expected[s].name) << reference;
        ASSERT_EQ(sheet.cells.size(), expected[s].cells.size()) << reference << " sheet " << s;
        for (std::size_t i = 0; i < sheet.cells.size(); ++i) {
            const XlsCellValue& cell = sheet.cells[i];
            const ReferenceCell& ref = expected[s].cells[i];
            SCOPED_TRACE(std::string(reference) + " cell " + std::to_string(ref.row) + "," +
                         std::to_string(ref.col));
            EXPECT_EQ(cell.row, ref.row);
            EXPECT_EQ(cell.col, ref.col);
            if (ref.number) {
                EXPECT_EQ(std::strtod(cell.text.c_str(), nullptr), *ref.number) << cell.text;
            } else {
                EXPECT_EQ(cell.text, ref.text);
            }
        }
    }
}

// The source's numbers are written as a General cell shows them, so our text equals them.
void ExpectSourceTexts(const XlsReadResult& ours, const std::vector<ReferenceSheet>& source) {
    ASSERT_EQ(ours.sheets.size(), source.size());
    for (std::size_t s = 0; s < source.size(); ++s) {
        ASSERT_EQ(ours.sheets[s].cells.size(), source[s].cells.size());
        for (std::size_t i = 0; i < source[s].cells.size(); ++i) {
            EXPECT_EQ(ours.sheets[s].cells[i].text, source[s].cells[i].text);
        }
    }
}

std::vector<SourceSheet> Roster() {
    SourceSheet roster{"名册",
                       {{T("年级"), T("班号"), T("姓名"), T("座号"), T("考号")},
                        {T("初一"), N("3"), T("张 三"), N("1"), N("2024000001")},
                        {T("一年级"), N("2.5"), T("李四"), {}, N("20240101")},
                        {{}, N("0.1"), {}, N("-7"), T("01")},
                        {T("高二"), N("12.75"), T("Zoë"), N("1000000"), N("3.14159")}}};
    // Enough distinct strings to split the shared string table many times, at varied offsets.
    SourceSheet many{"第二页", {}};
    for (int i = 0; i < 3000; ++i) {
        std::string text = i % 3 == 0 ? "name" : "学生";
        for (int k = 0; k < i % 23; ++k) text += i % 2 ? "班" : "x";
        many.rows.push_back({T(text + std::to_string(i)), N(std::to_string(i * 7))});
    }
    return {roster, many};
}

TEST(XlsReaderLibreOffice, RosterMatchesItsSourceFreeXlAndXlrd) {
    TempFolder dir;
    const std::vector<SourceSheet> source = Roster();
    const std::filesystem::path xls = SaveWithLibreOffice(dir, source);
    ASSERT_FALSE(xls.empty());
    const XlsReadResult ours = ReadXlsFile(xls);
    ExpectSameValues(ours, SourceValues(source), "source");
    ExpectSourceTexts(ours, SourceValues(source));
    ExpectSameValues(ours, ReadWithFreeXl(xls), "FreeXL");
    ExpectSameValues(ours, ReadWithXlrd(xls), "xlrd");
}

TEST(XlsReaderLibreOffice, StringsOverSeveralRecordsMatchXlrd) {
    // Beyond FreeXL's reach: each string spans three or more SST/CONTINUE records.
    std::string cjk;
    for (int i = 0; i < 9000; ++i) cjk += i % 2 ? "考" : "场";
    const std::vector<SourceSheet> source = {
        {"长文本", {{T(cjk), T(std::string(20000, 'a'))}, {T("后"), N("42")}}}};
    TempFolder dir;
    const std::filesystem::path xls = SaveWithLibreOffice(dir, source);
    ASSERT_FALSE(xls.empty());
    const XlsReadResult ours = ReadXlsFile(xls);
    ExpectSameValues(ours, SourceValues(source), "source");
    ExpectSameValues(ours, ReadWithXlrd(xls), "xlrd");
}

}  // namespace
}  // namespace quarnel::test
