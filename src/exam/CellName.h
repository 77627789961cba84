#pragma once
// A1-form names of single cells on the label sheets, which use columns A to G only.
#include <string>

#include "xls/CellAddress.h"

namespace quarnel {

// The cell of column letter `column` in row `row` (from 1), e.g. CellName('D', 7) is "D7".
inline std::string CellName(char column, int row) {
    return FormatCellAddress({.row = row - 1, .col = column - 'A'});
}

}  // namespace quarnel
