// SPDX-License-Identifier: GPL-3.0-or-later
#include "roster/SheetWalk.h"

#include <algorithm>

namespace quarnel {

// Cells in rows 0, 0 and 2 give 3 rows and, after both passes, rowStarts_ {0, 2, 2, 3}: row 1
// starts where row 2 does and so is empty. The extra last entry lets Row subtract without a
// special case.
RosterGrid::RosterGrid(const XlsSheetValues& sheet) : sheet_(sheet) {
    const int rows = sheet.cells.empty() ? 0 : sheet.cells.back().row + 1;
    rowStarts_.assign(static_cast<std::size_t>(rows) + 1, sheet.cells.size());
    // Cells come sorted by row: each row starts at its first cell, a row without any at the next.
    for (std::size_t i = sheet.cells.size(); i-- > 0;) {
        // Walking backwards, the first cell of a row is written last and so stays.
        rowStarts_[static_cast<std::size_t>(sheet.cells[i].row)] = i;
    }
    for (std::size_t r = rowStarts_.size() - 1; r-- > 0;) {
        rowStarts_[r] = std::min(rowStarts_[r], rowStarts_[r + 1]);
    }
}

std::span<const XlsCellValue> RosterGrid::Row(int row) const {
    if (row < 0 || row >= RowCount()) return {};
    const std::size_t r = static_cast<std::size_t>(row);
    return std::span(sheet_.cells).subspan(rowStarts_[r], rowStarts_[r + 1] - rowStarts_[r]);
}

const XlsCellValue* RosterGrid::Find(int row, int col) const {
    for (const XlsCellValue& cell : Row(row)) {
        if (cell.col == col) return &cell;
        // Columns ascend, so the cell wanted cannot follow.
        if (cell.col > col) break;
    }
    return nullptr;
}

std::string_view RosterGrid::Text(int row, int col) const {
    const XlsCellValue* cell = Find(row, col);
    return cell ? std::string_view(cell->text) : std::string_view();
}

}  // namespace quarnel
