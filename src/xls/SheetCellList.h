#pragma once
// The cells of a worksheet as the readers of XML workbooks gather them, within the limits of the
// workbook model: a BIFF8 worksheet's rows and columns and a cell count no roster comes near.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "xls/XlsReader.h"

namespace quarnel {

constexpr std::size_t kMaxSheetCells = 1'000'000;
// Sheets of one workbook: a school's roster has one per class at most.
constexpr std::size_t kMaxSheets = 1024;
// All cell texts together: a short string shown in a million cells must not take gigabytes.
constexpr std::size_t kMaxSheetTextBytes = std::size_t{64} << 20;

class SheetCellList {
  public:
    // Keeps a cell that shows text (an empty text is a blank cell and costs nothing). Opened, or
    // TooLarge for a cell outside the worksheet, one cell too many or text beyond the budget.
    // A formula without a result is kept though its text is empty.
    OpenResult Add(std::int64_t row, std::int64_t col, std::string text,
                   XlsCellKind kind = XlsCellKind::Text);
    // Sorted by row, then column, one per position (the last one given wins).
    std::vector<XlsCellValue> Take();

  private:
    std::vector<XlsCellValue> cells_;
    std::size_t textBytes_ = 0;
};

// Sorts cells by row, then column, keeping the last of several at one position.
void SortKeepingLastPerPosition(std::vector<XlsCellValue>& cells);

}  // namespace quarnel
