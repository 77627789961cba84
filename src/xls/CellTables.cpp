#include "xls/CellTables.h"

#include <limits>

#include "base/ParallelFor.h"
#include "xls/BiffRecords.h"

namespace quarnel::biff {

namespace {

constexpr std::uint16_t kUnassigned = std::numeric_limits<std::uint16_t>::max();
// XF indices are 12 bits and 0xFFF is reserved; formats past the limit fall back to the default.
constexpr std::size_t kMaxXfCount = 4000;

// One sheet's texts in order of first use within the sheet.
struct SheetUses {
    SharedStrings strings;
    std::vector<std::uint32_t> textCells;  // local string index of each text cell
    std::vector<std::uint32_t> formats;    // in order of first use, those not listed before
};

// listed: per model format, whether an earlier sheet of the same range listed it already. The
// range's sheets are merged in order, so such a format is numbered before this sheet is merged.
SheetUses GatherSheet(const Sheet& sheet, std::vector<bool>& listed) {
    SheetUses uses;
    const std::size_t cells = sheet.CellCount();
    uses.strings.Reserve(cells);
    uses.textCells.reserve(cells);
    for (const Row& row : sheet.rows) {
        for (const Cell& cell : row.cells) {
            if (!cell.text.empty()) uses.textCells.push_back(uses.strings.Add(cell.text));
            if (listed[cell.format]) continue;
            listed[cell.format] = true;
            uses.formats.push_back(cell.format);
        }
    }
    return uses;
}

void NumberFormats(CellTables& t, const std::vector<std::uint32_t>& formats) {
    for (std::uint32_t format : formats) {
        std::uint16_t& xf = t.xfOfFormat[format];
        if (xf != kUnassigned) continue;
        if (kFirstCellXf + t.formatOfXf.size() < kMaxXfCount) {
            xf = static_cast<std::uint16_t>(kFirstCellXf + t.formatOfXf.size());
            t.formatOfXf.push_back(format);
        } else {
            xf = kDefaultCellXf;
        }
    }
}

}  // namespace

CellTables CollectCellTables(const Workbook& book, unsigned threads) {
    CellTables t;
    for (const Sheet& sheet : book.sheets) t.cellsOfSheet.push_back(sheet.CellCount());
    std::vector<SheetUses> uses(book.sheets.size());
    ParallelForRanges(t.cellsOfSheet, threads, [&](std::size_t first, std::size_t last) {
        std::vector<bool> listed(book.FormatCount());
        for (std::size_t s = first; s < last; ++s) uses[s] = GatherSheet(book.sheets[s], listed);
    });

    t.xfOfFormat.assign(book.FormatCount(), kUnassigned);
    t.xfOfFormat[0] = kDefaultCellXf;
    std::size_t distinctPerSheet = 0;
    for (const SheetUses& u : uses) distinctPerSheet += u.strings.UniqueCount();
    t.strings.Reserve(distinctPerSheet);
    t.sheetStrings.reserve(uses.size());
    for (SheetUses& u : uses) {
        t.sheetStrings.push_back({std::move(u.textCells), t.strings.Merge(u.strings)});
        NumberFormats(t, u.formats);
    }
    return t;
}

}  // namespace quarnel::biff
