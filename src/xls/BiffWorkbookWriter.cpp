#include "xls/BiffWorkbookWriter.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/Utf16Text.h"
#include "base/WholeFile.h"
#include "xls/BiffBytes.h"
#include "xls/BiffRecords.h"
#include "xls/CompoundFile.h"
#include "xls/NoteRecords.h"
#include "xls/SharedStrings.h"

namespace quarnel {

namespace {

using namespace biff;

constexpr std::uint16_t kUnassigned = std::numeric_limits<std::uint16_t>::max();
// XF indices are 12 bits and 0xFFF is reserved; formats past the limit fall back to the default.
constexpr std::size_t kMaxXfCount = 4000;
constexpr int kRowsPerBlock = 32;

// BIFF FONT index of a model font: model font 0 fills indices 0-3, 4 does not exist, 5 is the
// note font, the others follow from 6.
std::uint16_t FontIndex(std::uint16_t modelFont) {
    return modelFont == 0 ? 0 : static_cast<std::uint16_t>(kFirstExtraFontIndex + modelFont - 1);
}

// What the cell records need before the globals are written: the string table and the XF of
// every format in use, both numbered in order of first use.
struct CellTables {
    std::size_t cells = 0;
    SharedStrings strings;
    std::vector<std::vector<std::uint32_t>> stringIndices;  // per sheet, per text cell in order
    std::vector<std::uint16_t> xfOfFormat;
    std::vector<std::uint32_t> formatOfXf;  // from kFirstCellXf
};

CellTables CollectCellTables(const Workbook& book) {
    CellTables t;
    t.xfOfFormat.assign(book.FormatCount(), kUnassigned);
    t.xfOfFormat[0] = kDefaultCellXf;
    for (const Sheet& sheet : book.sheets) t.cells += sheet.CellCount();
    t.strings.Reserve(t.cells);
    for (const Sheet& sheet : book.sheets) {
        std::vector<std::uint32_t>& indices = t.stringIndices.emplace_back();
        for (const Row& row : sheet.rows) {
            for (const Cell& cell : row.cells) {
                if (!cell.text.empty()) indices.push_back(t.strings.Add(cell.text));
                std::uint16_t& xf = t.xfOfFormat[cell.format];
                if (xf != kUnassigned) continue;
                if (kFirstCellXf + t.formatOfXf.size() < kMaxXfCount) {
                    xf = static_cast<std::uint16_t>(kFirstCellXf + t.formatOfXf.size());
                    t.formatOfXf.push_back(cell.format);
                } else {
                    xf = kDefaultCellXf;
                }
            }
        }
    }
    return t;
}

// Writes the globals substream; returns the positions of the sheets' stream offsets.
std::vector<std::size_t> WriteGlobals(std::string& out, const Workbook& book, const CellTables& t) {
    Bof(out, SubstreamKind::Globals);
    InterfaceHdr(out);
    Mms(out);
    InterfaceEnd(out);
    Codepage(out);
    Dsf(out);
    TabId(out, static_cast<int>(book.sheets.size()));
    Window1(out, book.activeSheet);
    Backup(out);
    HideObj(out);
    DateMode(out);
    Precision(out);
    BookBool(out);

    for (int i = 0; i < 4; ++i) FontRecord(out, book.FontAt(0));
    FontRecord(out, Font{std::string(kDefaultFontName), 180, kAutomaticFontColour});  // notes
    for (std::uint16_t f = 1; f < book.FontCount(); ++f) FontRecord(out, book.FontAt(f));

    StyleXf(out);
    for (int i = 1; i < kDefaultCellXf; ++i) StyleXf(out);
    DefaultCellXf(out);
    for (std::uint32_t format : t.formatOfXf) {
        const CellFormat& f = book.Format(format);
        CellXf(out, f, FontIndex(f.font));
    }
    Style(out);
    if (!book.PaletteIsDefault()) Palette(out, book.Palette());

    std::vector<std::size_t> sheetOffsets;
    for (const Sheet& sheet : book.sheets)
        sheetOffsets.push_back(BoundSheet(out, ToUtf16(sheet.name)));
    Country(out);

    std::vector<std::size_t> noteCounts;
    for (const Sheet& sheet : book.sheets) {
        if (!sheet.notes.empty()) noteCounts.push_back(sheet.notes.size());
    }
    if (!noteCounts.empty()) MsoDrawingGroup(out, noteCounts);
    t.strings.Write(out);
    Eof(out);
    return sheetOffsets;
}

void WritePageSetup(std::string& out, const PageSetup& page) {
    constexpr double kPointsPerInch = 72;
    Header(out, {});
    Footer(out, CentreSectionCodes(page.centreFooter));
    HCenter(out, page.centreHorizontally);
    VCenter(out, false);
    Margin(out, MarginSide::Left, page.leftMargin / kPointsPerInch);
    Margin(out, MarginSide::Right, page.rightMargin / kPointsPerInch);
    Margin(out, MarginSide::Top, page.topMargin / kPointsPerInch);
    Margin(out, MarginSide::Bottom, page.bottomMargin / kPointsPerInch);
    Setup(out, page.paperSize, page.portrait, page.fitPagesWide, page.fitPagesTall,
          page.headerMargin / kPointsPerInch, page.footerMargin / kPointsPerInch);
}

void WriteColumns(std::string& out, const Sheet& sheet) {
    DefColWidth(out, static_cast<int>(std::lround(sheet.defaultColumnWidth)));
    // Neighbouring columns of equal width share one record.
    const int count = static_cast<int>(sheet.columnWidths.size());
    for (int first = 0; first < count;) {
        const double width = sheet.columnWidths[first];
        int last = first;
        while (last + 1 < count && sheet.columnWidths[last + 1] == width) ++last;
        if (width >= 0) ColInfo(out, first, last, ColumnWidthUnits(width));
        first = last + 1;
    }
}

void WriteDimensions(std::string& out, const Sheet& sheet) {
    int firstRow = -1, lastRow = -1;
    int firstCol = std::numeric_limits<int>::max(), lastCol = -1;
    for (std::size_t r = 0; r < sheet.rows.size(); ++r) {
        const std::vector<Cell>& cells = sheet.rows[r].cells;
        if (cells.empty()) continue;
        if (firstRow < 0) firstRow = static_cast<int>(r);
        lastRow = static_cast<int>(r);
        firstCol = std::min<int>(firstCol, cells.front().col);
        lastCol = std::max<int>(lastCol, cells.back().col);
    }
    if (firstRow < 0) {
        Dimensions(out, 0, 0, 0, 0);
    } else {
        Dimensions(out, firstRow, lastRow + 1, firstCol, lastCol + 1);
    }
}

int HeightTwips(double points) {
    return points < 0 ? -1 : static_cast<int>(std::lround(std::min(points, 409.0) * 20));
}

// ROW records in blocks of 32 rows, each block followed by the cells of its rows.
void WriteCellTable(std::string& out, const Workbook& book, const Sheet& sheet, const CellTables& t,
                    const std::vector<std::uint32_t>& stringIndices) {
    std::size_t nextString = 0;
    const int rowCount = static_cast<int>(sheet.rows.size());
    for (int block = 0; block < rowCount; block += kRowsPerBlock) {
        const int end = std::min(block + kRowsPerBlock, rowCount);
        for (int r = block; r < end; ++r) {
            const Row& row = sheet.rows[r];
            if (row.cells.empty() && row.heightPoints < 0) continue;
            const int firstCol = row.cells.empty() ? 0 : row.cells.front().col;
            const int lastCol = row.cells.empty() ? 0 : row.cells.back().col + 1;
            RowRecord(out, r, firstCol, lastCol, HeightTwips(book.RowHeightPoints(row)),
                      row.heightPoints >= 0);
        }
        for (int r = block; r < end; ++r) {
            for (const Cell& cell : sheet.rows[r].cells) {
                const std::uint16_t xf = t.xfOfFormat[cell.format];
                if (cell.text.empty()) {
                    Blank(out, r, cell.col, xf);
                } else {
                    LabelSst(out, r, cell.col, xf, stringIndices[nextString++]);
                }
            }
        }
    }
}

void WriteSheet(std::string& out, const Workbook& book, const Sheet& sheet, bool active,
                int drawingId, const CellTables& t,
                const std::vector<std::uint32_t>& stringIndices) {
    Bof(out, SubstreamKind::Worksheet);
    CalcMode(out);
    CalcCount(out);
    RefMode(out);
    Iteration(out);
    Delta(out);
    SaveRecalc(out);
    PrintHeaders(out);
    PrintGridlines(out);
    GridSet(out);
    Guts(out);
    DefaultRowHeight(out);
    WsBool(out, sheet.page.fitToPages);
    WritePageSetup(out, sheet.page);
    WriteColumns(out, sheet);
    WriteDimensions(out, sheet);
    WriteCellTable(out, book, sheet, t, stringIndices);
    if (!sheet.notes.empty()) SheetNotes(out, sheet.notes, drawingId);
    Window2(out, active);
    Selection(out);
    MergedCells(out, sheet.merges);
    Eof(out);
}

}  // namespace

std::string WorkbookStream(const Workbook& book) {
    const CellTables tables = CollectCellTables(book);
    std::string out;
    // Room for the stream at once in the common case, so that it is not copied as it grows:
    // about 20 bytes a cell (its record and its share of a ROW record), and for each distinct
    // string its characters, its header and its index entry.
    out.reserve(64 * 1024 + 20 * tables.cells + tables.strings.TextBytes() +
                8 * tables.strings.UniqueCount());
    const std::vector<std::size_t> sheetOffsets = WriteGlobals(out, book, tables);
    int drawingId = 0;
    for (std::size_t i = 0; i < book.sheets.size(); ++i) {
        const Sheet& sheet = book.sheets[i];
        PatchU32(out, sheetOffsets[i], static_cast<std::uint32_t>(out.size()));
        if (!sheet.notes.empty()) ++drawingId;
        WriteSheet(out, book, sheet, static_cast<int>(i) == book.activeSheet, drawingId, tables,
                   tables.stringIndices[i]);
    }
    return out;
}

std::optional<std::string> XlsFileBytes(const Workbook& book) {
    return CompoundFileWithWorkbook(WorkbookStream(book));
}

bool SaveXlsFile(const Workbook& book, const std::filesystem::path& path) {
    const std::string stream = WorkbookStream(book);
    const std::string_view pieces[] = {stream};
    return WriteCompoundFileWithWorkbook(
        pieces, [&path](std::string_view bytes) { return ReplaceWholeFile(path, bytes); });
}

}  // namespace quarnel
