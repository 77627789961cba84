// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Fit column widths to the contents", estimated from the text: a full-width character (CJK,
// full-width forms, East Asian ambiguous symbols) counts two digit widths of font 0, anything
// else one, scaled by the cell's font size over font 0's.
#include <string_view>
#include <vector>

#include "xls/Workbook.h"

namespace quarnel {

// Digit widths of the longest line of a text (lines end at "\n"; "\r" takes no room).
double TextUnits(std::string_view utf8);
// Whether a character takes two digit widths in SimSun and SimHei.
bool IsFullWidth(char32_t cp);

// Widths in characters for the columns range.firstCol..range.lastCol, from the cells of the
// range; a column of the range without text gets a value < 0 (its width stays as it is).
// A merged cell's text is shared out over the columns it spans.
std::vector<double> FitColumnWidths(const Workbook& book, const Sheet& sheet,
                                    const CellRange& range);

}  // namespace quarnel
