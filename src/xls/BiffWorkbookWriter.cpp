// SPDX-License-Identifier: GPL-3.0-or-later
#include "xls/BiffWorkbookWriter.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <system_error>
#include <thread>

#include "base/ParallelFor.h"
#include "base/Utf16Text.h"
#include "base/WholeFile.h"
#include "xls/BiffBytes.h"
#include "xls/BiffRecords.h"
#include "xls/CellAddress.h"
#include "xls/CellTables.h"
#include "xls/CompoundFile.h"
#include "xls/NoteRecords.h"
#include "xls/WorkbookStreamParts.h"

namespace quarnel {

namespace {

using namespace biff;

constexpr int kRowsPerBlock = 32;

// BIFF FONT index of a model font: model font 0 fills indices 0-3, 4 does not exist, 5 is the
// note font, the others follow from 6.
std::uint16_t FontIndex(std::uint16_t modelFont) {
    return modelFont == 0 ? 0 : static_cast<std::uint16_t>(kFirstExtraFontIndex + modelFont - 1);
}

// Writes the globals substream; returns the positions of the sheets' stream offsets.
std::vector<std::size_t> WriteGlobals(std::string& out, const Workbook& book, const CellTables& t) {
    // Room for the globals at once: for each distinct string its characters, its header and its
    // index entry.
    out.reserve(out.size() + 64 * 1024 + t.strings.TextBytes() + 8 * t.strings.UniqueCount());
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
    const int sheetCount = static_cast<int>(book.sheets.size());
    const bool anyTitles = std::any_of(book.sheets.begin(), book.sheets.end(),
                                       [](const Sheet& s) { return s.page.titleFirstRow >= 0; });
    if (anyTitles) {
        SelfSupBook(out, sheetCount);
        ExternSheet(out, sheetCount);
        for (int i = 0; i < sheetCount; ++i) {
            const PageSetup& page = book.sheets[static_cast<std::size_t>(i)].page;
            if (page.titleFirstRow >= 0) {
                PrintTitlesName(out, i, page.titleFirstRow, page.titleLastRow);
            }
        }
    }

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
void WriteCellTable(std::string& out, const Workbook& book, const Sheet& sheet,
                    const CellTables& t) {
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
                if (cell.text == TextPool::kEmpty) {
                    Blank(out, r, cell.col, xf);
                } else {
                    LabelSst(out, r, cell.col, xf, t.stringOfText[cell.text]);
                }
            }
        }
    }
}

void WriteSheet(std::string& out, const Workbook& book, std::size_t index, int drawingId,
                const CellTables& t) {
    const Sheet& sheet = book.sheets[index];
    // About 20 bytes a cell: its record and its share of a ROW record.
    out.reserve(out.size() + 1024 + 20 * t.cellsOfSheet[index]);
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
    if (!sheet.page.rowBreaks.empty()) HorizontalPageBreaks(out, sheet.page.rowBreaks);
    WritePageSetup(out, sheet.page);
    WriteColumns(out, sheet);
    WriteDimensions(out, sheet);
    WriteCellTable(out, book, sheet, t);
    if (!sheet.notes.empty()) SheetNotes(out, sheet.notes, drawingId);
    Window2(out, static_cast<int>(index) == book.activeSheet);
    Selection(out);
    MergedCells(out, sheet.merges);
    Eof(out);
}

// The drawing id of each sheet's notes: sheets with notes are numbered from 1 in order.
std::vector<int> DrawingIds(const Workbook& book) {
    std::vector<int> ids;
    int drawingId = 0;
    for (const Sheet& sheet : book.sheets) {
        if (!sheet.notes.empty()) ++drawingId;
        ids.push_back(drawingId);
    }
    return ids;
}

// Only a workbook opened from an .xlsx or .ods can be taller than a BIFF8 worksheet.
bool FitsBiff8(const Workbook& book) {
    return std::all_of(book.sheets.begin(), book.sheets.end(), [](const Sheet& sheet) {
        return sheet.rows.size() <= static_cast<std::size_t>(kMaxRows);
    });
}

}  // namespace

std::vector<std::string_view> WorkbookStreamParts::Pieces() const& {
    std::vector<std::string_view> pieces{globals};
    pieces.insert(pieces.end(), sheets.begin(), sheets.end());
    return pieces;
}

unsigned StreamThreadsFor(const Workbook& book) {
    std::size_t cells = 0;
    for (const Sheet& sheet : book.sheets) cells += sheet.CellCount();
    return static_cast<unsigned>(
        std::clamp<std::size_t>(cells / kCellsPerStreamThread, 1, MaxParallelThreads()));
}

bool WriteWorkbookStream(const Workbook& book, unsigned threads, const WorkbookStreamSink& sink) {
    const CellTables tables = CollectCellTables(book);
    const std::vector<int> drawingIds = DrawingIds(book);
    std::string globals;
    const std::vector<std::size_t> sheetOffsets = WriteGlobals(globals, book, tables);
    std::size_t offset = globals.size();
    // The sheet list, from the first sheet's offset to the last one's end.
    const std::size_t listStart = sheetOffsets.empty() ? 0 : sheetOffsets.front();
    const std::size_t listEnd = sheetOffsets.empty() ? 0 : sheetOffsets.back() + 4;
    std::string sheetList = globals.substr(listStart, listEnd - listStart);
    if (!sink.append(std::move(globals))) return false;
    globals = std::string();  // whatever the sink left of it
    const std::size_t sheetCount = book.sheets.size();
    for (std::size_t first = 0; first < sheetCount;) {
        std::size_t last = first, cells = 0;
        while (last < sheetCount &&
               (last == first || cells + tables.cellsOfSheet[last] <= kCellsPerStreamWindow)) {
            cells += tables.cellsOfSheet[last++];
        }
        std::vector<std::string> sheets(last - first);
        const std::span<const std::size_t> weights(tables.cellsOfSheet.data() + first,
                                                   last - first);
        const auto windowThreads = static_cast<unsigned>(
            std::clamp<std::size_t>(cells / kCellsPerStreamThread, 1, threads));
        ParallelForRanges(weights, windowThreads, [&](std::size_t from, std::size_t to) {
            for (std::size_t i = from; i < to; ++i) {
                WriteSheet(sheets[i], book, first + i, drawingIds[first + i], tables);
            }
        });
        for (std::size_t i = 0; i < sheets.size(); ++i) {
            PatchU32(sheetList, sheetOffsets[first + i] - listStart,
                     static_cast<std::uint32_t>(offset));
            offset += sheets[i].size();
            if (!sink.append(std::move(sheets[i]))) return false;
        }
        first = last;
    }
    return sink.overwrite(listStart, sheetList);
}

WorkbookStreamParts BuildWorkbookStream(const Workbook& book, unsigned threads) {
    WorkbookStreamParts parts;
    bool first = true;
    // The sink keeps every piece in memory and refuses none, so the stream is always whole.
    [[maybe_unused]] const bool whole =
        WriteWorkbookStream(book, threads,
                            {.append =
                                 [&](std::string&& piece) {
                                     if (first) {
                                         first = false;
                                         parts.globals = std::move(piece);
                                     } else {
                                         parts.sheets.push_back(std::move(piece));
                                     }
                                     return true;
                                 },
                             .overwrite =
                                 [&](std::size_t offset, std::string_view bytes) {
                                     parts.globals.replace(offset, bytes.size(), bytes);
                                     return true;
                                 }});
    return parts;
}

std::string WorkbookStream(const Workbook& book) {
    const WorkbookStreamParts parts = BuildWorkbookStream(book, StreamThreadsFor(book));
    const std::vector<std::string_view> pieces = parts.Pieces();
    std::size_t size = 0;
    for (std::string_view piece : pieces) size += piece.size();
    std::string stream;
    stream.reserve(size);
    for (std::string_view piece : pieces) stream.append(piece);
    return stream;
}

std::optional<std::string> XlsFileBytes(const Workbook& book) {
    if (!FitsBiff8(book)) return std::nullopt;
    return CompoundFileWithWorkbook(WorkbookStream(book));
}

WriteResult SaveXlsFile(const Workbook& book, const std::filesystem::path& path,
                        const std::function<void()>& meanwhile) {
    if (!FitsBiff8(book)) return WriteResult::Failed(0);
    // Joined once the file is written, before the save returns. Without a thread to be had, it
    // runs after the writing instead.
    std::jthread alongside;
    bool ran = false;
    const auto startMeanwhile = [&] {
        if (!meanwhile || ran) return;
        ran = true;
        try {
            alongside = std::jthread(meanwhile);
        } catch (const std::system_error&) {
            // No thread: it runs below, once the file is written.
        }
    };
    const unsigned threads = StreamThreadsFor(book);
    WholeFileWriter file(path);
    // A failed piece fails the commit, which says why.
    (void)file.WriteWith([&](int fd) {
        return WriteCompoundFileWithWorkbook(fd, [&](CompoundStream& stream) {
            return WriteWorkbookStream(
                book, threads,
                {.append = [&](std::string&& piece) { return stream.Append(piece); },
                 .overwrite =
                     [&](std::size_t offset, std::string_view bytes) {
                         // Every sheet is built: the model is not read again.
                         startMeanwhile();
                         return stream.Overwrite(offset, bytes);
                     }});
        });
    });
    const WriteResult written = file.Commit();
    if (ran && !alongside.joinable()) meanwhile();
    return written;
}

}  // namespace quarnel
