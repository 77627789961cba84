// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The first sheet of a workbook as the timetable and teacher imports read it: the heading row and
// every row under it down to the last one holding a cell, each as wide as the heading row (a row
// without any cell is left empty), cells as the readers show them. Blank rows are kept, so that
// a row's index is its row in the file; the imports skip them. The window's tables give the same
// grid, so both are checked alike.
#include <filesystem>
#include <string>
#include <vector>

#include "exam/Outcome.h"
#include "xls/XlsReader.h"

namespace quarnel {

struct CellGrid {
    std::vector<std::vector<std::string>> rows;  // rows[0] is the heading row

    // The cell's text; empty beyond the grid.
    const std::string& At(std::size_t row, std::size_t col) const;
    std::size_t Width() const { return rows.empty() ? 0 : rows.front().size(); }
};

// The grid of the workbook's first sheet, or the message why it cannot be read: the file's
// fault, with the workbook named what (考试场次表, 教师名单), or a formula without a result
// (its text would read as empty) named by its cell. Every row the file's format holds is read.
[[nodiscard]] Expected<CellGrid> ReadCellGrid(const std::filesystem::path& file,
                                              const std::string& what);

// The same grid of a sheet already read.
[[nodiscard]] Expected<CellGrid> SheetCellGrid(XlsSheetValues sheet, const std::string& what);

// How a message names a cell: 第3行C列 (row and column from 0).
std::string CellName(std::size_t row, std::size_t col);

}  // namespace quarnel
