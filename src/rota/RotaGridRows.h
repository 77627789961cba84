// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the timetable and the teacher list read the rows of their grid: each cell without the
// characters copy and paste brings in unseen and without blanks around it, and rows whose every
// cell is blank skipped, as the roster import skips them, and counted for the operator.
#include <cstddef>
#include <string>

#include "exam/CellGrid.h"

namespace quarnel {

// The cell's text as the imports read it.
std::string RotaCell(const CellGrid& grid, std::size_t row, std::size_t col);

// Every cell of the row under the heading is blank.
bool IsBlankRotaRow(const CellGrid& grid, std::size_t row);

// The rows under the heading that are not blank.
std::size_t FilledRotaRows(const CellGrid& grid);

// The blank rows that stand between filled ones (those after the last filled row are the sheet's
// end, not skipped), and the line that tells them: 跳过了2个空行.
std::size_t SkippedRotaRows(const CellGrid& grid);
std::string SkippedRotaRowsNote(std::size_t count);

}  // namespace quarnel
