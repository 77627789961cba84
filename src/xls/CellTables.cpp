// SPDX-License-Identifier: GPL-3.0-or-later
#include "xls/CellTables.h"

#include <limits>

#include "xls/BiffRecords.h"

namespace quarnel::biff {

namespace {

constexpr std::uint16_t kUnassigned = std::numeric_limits<std::uint16_t>::max();
constexpr std::uint32_t kNotInTable = std::numeric_limits<std::uint32_t>::max();
// XF indices are 12 bits and 0xFFF is reserved; formats past the limit fall back to the default.
constexpr std::size_t kMaxXfCount = 4000;

}  // namespace

CellTables CollectCellTables(const Workbook& book) {
    CellTables t(book);
    t.stringOfText.assign(book.texts.Count(), kNotInTable);
    t.xfOfFormat.assign(book.FormatCount(), kUnassigned);
    t.xfOfFormat[0] = kDefaultCellXf;
    for (const Sheet& sheet : book.sheets) {
        std::size_t cells = 0;
        for (const Row& row : sheet.rows) {
            cells += row.cells.size();
            for (const Cell& cell : row.cells) {
                if (cell.text != TextPool::kEmpty) {
                    std::uint32_t& index = t.stringOfText[cell.text];
                    if (index == kNotInTable) index = t.strings.Add(cell.text);
                    t.strings.CountUse();
                }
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
        t.cellsOfSheet.push_back(cells);
    }
    return t;
}

}  // namespace quarnel::biff
