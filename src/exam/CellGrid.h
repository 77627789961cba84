#pragma once
// The first sheet of a workbook as the timetable and teacher imports read it: the heading row and
// the rows under it up to the first wholly blank one, each as wide as the heading row, cells as
// the readers show them. The window's tables give the same grid, so both are checked alike.
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

namespace quarnel {

struct CellGrid {
    std::vector<std::vector<std::string>> rows;  // rows[0] is the heading row

    // The cell's text; empty beyond the grid.
    const std::string& At(std::size_t row, std::size_t col) const;
    std::size_t Width() const { return rows.empty() ? 0 : rows.front().size(); }
};

// The grid of the workbook's first sheet, or the message why it cannot be read.
std::variant<CellGrid, std::string> ReadCellGrid(const std::filesystem::path& file);

// How a message names a cell: 第3行C列 (row and column from 0).
std::string CellName(std::size_t row, std::size_t col);

}  // namespace quarnel
