// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The cells of a worksheet as the readers of XML workbooks gather them, within the limits of
// xls/ReadLimits.h: an .xlsx worksheet's rows, the model's columns, and budgets of cells and text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "xls/ReadLimits.h"
#include "xls/XlsReader.h"

namespace quarnel {

class SheetCellList {
  public:
    // Keeps a cell that shows text (an empty text is a blank cell and costs nothing). Opened, or
    // OutsideSheet for a cell outside the worksheet, TooManyCells for one cell too many,
    // TooMuchText for text beyond the budget. A formula without a result is kept though its text
    // is empty.
    OpenResult Add(std::int64_t row, std::int64_t col, std::string text,
                   XlsCellKind kind = XlsCellKind::Text);
    // Whether `cells` more cells of `textBytes` bytes in all would still fit: Opened, or
    // TooManyCells or TooMuchText as Add would end. For repeated rows, refused before any is
    // added.
    OpenResult Room(std::size_t cells, std::size_t textBytes) const;
    // The sheet's cells, sorted by row, then column, one per position (the last one given
    // wins). The list then takes the next sheet's, its budgets going on: they are the workbook's.
    std::vector<XlsCellValue> Take();

  private:
    std::vector<XlsCellValue> cells_;
    std::size_t cellCount_ = 0;  // over every sheet taken so far too
    std::size_t textBytes_ = 0;
};

// Sorts cells by row, then column, keeping the last of several at one position.
void SortKeepingLastPerPosition(std::vector<XlsCellValue>& cells);

}  // namespace quarnel
