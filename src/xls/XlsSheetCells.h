// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The cell values of one worksheet substream, from its BOF to the matching EOF.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "xls/XlsReader.h"

namespace quarnel {

// Opened or Damaged. Numbers are shown as the number format of their XF pads them
// (xfZeroPadding, from the globals); an ixfe beyond it is a General cell. byteBudget is what is
// left of the stream for all sheets together: a valid file's substreams do not overlap, so sheets
// whose offsets point into each other cannot make the work grow beyond one pass over the stream.
// Cells come back sorted, one per position (the last record for a position wins).
OpenResult ReadXlsSheetCells(std::string_view stream, std::size_t offset,
                             const std::vector<std::string>& sharedStrings,
                             const std::vector<int>& xfZeroPadding, std::size_t& byteBudget,
                             std::vector<XlsCellValue>& cells);

}  // namespace quarnel
