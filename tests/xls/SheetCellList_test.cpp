// SPDX-License-Identifier: GPL-3.0-or-later
// The cells the XML and text readers gather: the budgets of cells and text are the workbook's,
// going on over its sheets.
#include "xls/SheetCellList.h"

#include <gtest/gtest.h>

#include <string>

namespace quarnel {
namespace {

TEST(SheetCellList, BudgetsGoOnOverTheSheetsOfAWorkbook) {
    SheetCellList cells;
    ASSERT_EQ(cells.Add(0, 0, "一"), OpenResult::Opened);
    ASSERT_EQ(cells.Add(5, 2, std::string(100, 'x')), OpenResult::Opened);
    EXPECT_EQ(cells.Take().size(), 2u);
    EXPECT_TRUE(cells.Take().empty());  // the next sheet starts with none of the first's cells
    const std::size_t text = 3 + 100;   // "一" is three bytes

    EXPECT_EQ(cells.Room(kMaxSheetCells - 2, 0), OpenResult::Opened);
    EXPECT_EQ(cells.Room(kMaxSheetCells - 1, 0), OpenResult::TooManyCells);
    EXPECT_EQ(cells.Room(1, kMaxSheetTextBytes - text), OpenResult::Opened);
    EXPECT_EQ(cells.Room(1, kMaxSheetTextBytes - text + 1), OpenResult::TooMuchText);

    EXPECT_EQ(cells.Add(kMaxReadRows - 1, kMaxColumns - 1, "末"), OpenResult::Opened);
    EXPECT_EQ(cells.Add(kMaxReadRows, 0, "x"), OpenResult::OutsideSheet);
    EXPECT_EQ(cells.Add(0, kMaxColumns, "x"), OpenResult::OutsideSheet);
    EXPECT_EQ(cells.Add(0, 0, ""), OpenResult::Opened);  // a blank cell costs nothing
    EXPECT_EQ(cells.Room(kMaxSheetCells - 3, 0), OpenResult::Opened);
    EXPECT_EQ(cells.Room(kMaxSheetCells - 2, 0), OpenResult::TooManyCells);
}

}  // namespace
}  // namespace quarnel
