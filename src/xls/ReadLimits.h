// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the readers take in from a workbook file: a roster as tall as an .xlsx worksheet, with
// budgets on bytes, cells and text that refuse a hostile file (a zip bomb, a flood of cells)
// long before memory runs out. The import names these figures when it refuses a file.
#include <cstddef>

#include "xls/CellAddress.h"

namespace quarnel {

// The rows of an .xlsx or .ods worksheet; an .xls one has kMaxRows. Columns are kMaxColumns in
// every format.
constexpr int kMaxReadRows = 1 << 20;  // 1,048,576
// Sheets of one workbook: a school's roster has one per class at most.
constexpr std::size_t kMaxSheets = 1024;
// Cells of a workbook, its sheets together: eight in every row of the tallest sheet, five roster
// columns and some to spare.
constexpr std::size_t kMaxSheetCells = std::size_t{8} * kMaxReadRows;
// All cell texts of a workbook together: a short string shown in millions of cells must not
// take gigabytes.
constexpr std::size_t kMaxSheetTextBytes = std::size_t{256} << 20;
// The file as chosen; no roster workbook comes near this, and a larger one is not read at all.
constexpr std::size_t kMaxInputFileBytes = std::size_t{128} << 20;
// One XML part as it inflates: enough for the tallest sheet's rows as LibreOffice writes them.
// Read as a stream, so it costs time, not memory.
constexpr std::size_t kMaxXmlPartBytes = std::size_t{1536} << 20;

}  // namespace quarnel
