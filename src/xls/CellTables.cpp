#include "xls/CellTables.h"

#include <limits>

#include "base/ParallelFor.h"
#include "xls/BiffRecords.h"

namespace quarnel::biff {

namespace {

constexpr std::uint16_t kUnassigned = std::numeric_limits<std::uint16_t>::max();
// XF indices are 12 bits and 0xFFF is reserved; formats past the limit fall back to the default.
constexpr std::size_t kMaxXfCount = 4000;

// A range of sheets' texts and formats, each in order of first use over its sheets.
struct RangeUses {
    std::size_t last = 0;  // the sheet after the range
    SharedStrings strings;
    std::vector<std::uint32_t> formats;
};

RangeUses GatherRange(const Workbook& book, std::size_t first, std::size_t last,
                      const std::vector<std::size_t>& cellsOfSheet,
                      std::vector<SheetStrings>& sheetStrings) {
    RangeUses uses;
    uses.last = last;
    std::vector<bool> listed(book.FormatCount());
    for (std::size_t s = first; s < last; ++s) {
        std::vector<std::uint32_t>& indices = sheetStrings[s].inRange;
        indices.reserve(cellsOfSheet[s]);
        for (const Row& row : book.sheets[s].rows) {
            for (const Cell& cell : row.cells) {
                if (!cell.text.empty()) indices.push_back(uses.strings.Add(cell.text));
                if (listed[cell.format]) continue;
                listed[cell.format] = true;
                uses.formats.push_back(cell.format);
            }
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
    t.sheetStrings.resize(book.sheets.size());
    std::vector<RangeUses> rangeAt(book.sheets.size());  // by the range's first sheet
    ParallelForRanges(t.cellsOfSheet, threads, [&](std::size_t first, std::size_t last) {
        rangeAt[first] = GatherRange(book, first, last, t.cellsOfSheet, t.sheetStrings);
    });

    t.sharedOfRanges.reserve(threads);  // so that the spans into them stay put
    t.xfOfFormat.assign(book.FormatCount(), kUnassigned);
    t.xfOfFormat[0] = kDefaultCellXf;
    for (std::size_t first = 0; first < rangeAt.size(); first = rangeAt[first].last) {
        RangeUses& range = rangeAt[first];
        if (first == 0) {
            t.strings = std::move(range.strings);
        } else {
            const std::vector<std::uint32_t>& shared =
                t.sharedOfRanges.emplace_back(t.strings.Merge(range.strings));
            for (std::size_t s = first; s < range.last; ++s)
                t.sheetStrings[s].sharedOfRange = shared;
        }
        NumberFormats(t, range.formats);
    }
    return t;
}

}  // namespace quarnel::biff
