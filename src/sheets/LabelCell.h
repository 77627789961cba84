// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Single cells of the label sheets, which use columns A to G only, named as on the sheet.
#include "xls/CellAddress.h"

namespace quarnel {

// The cell of column letter `column` in row `row` (from 1): LabelCell('D', 7) is D7.
constexpr CellAddress LabelCell(char column, int row) {
    return {.row = row - 1, .col = column - 'A'};
}

}  // namespace quarnel
