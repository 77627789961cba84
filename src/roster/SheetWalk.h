// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One sheet's cells as the import walks them: by row and column, without building a cell for
// every blank.
#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "xls/XlsReader.h"

namespace quarnel {

class RosterGrid {
  public:
    // sheet's cells must stay as they are while the grid is used.
    explicit RosterGrid(const XlsSheetValues& sheet);

    const std::string& Name() const { return sheet_.name; }
    // One past the last row holding a cell (0-based rows).
    int RowCount() const { return static_cast<int>(rowStarts_.size()) - 1; }
    // The cell at row and column (0-based); nullptr for a blank one.
    const XlsCellValue* Find(int row, int col) const;
    std::string_view Text(int row, int col) const;
    // Every cell of the row, in column order.
    std::span<const XlsCellValue> Row(int row) const;

  private:
    const XlsSheetValues& sheet_;
    std::vector<std::size_t> rowStarts_;  // index of each row's first cell; one more at the end
};

}  // namespace quarnel
