// SPDX-License-Identifier: GPL-3.0-or-later
#include "rota/RotaGridRows.h"

#include "exam/TypedText.h"
#include "rota/RotaLists.h"

namespace quarnel {

// Invisible characters go first, so that a blank standing behind one is still at the edge when the
// trim runs.
std::string RotaCell(const CellGrid& grid, std::size_t row, std::size_t col) {
    return TrimBlanks(WithoutInvisibles(grid.At(row, col)));
}

bool IsBlankRotaRow(const CellGrid& grid, std::size_t row) {
    for (std::size_t col = 0; col < grid.Width(); ++col) {
        if (!RotaCell(grid, row, col).empty()) return false;
    }
    return true;
}

std::size_t FilledRotaRows(const CellGrid& grid) {
    std::size_t filled = 0;
    // Row 0 is the heading; each test adds 1 or 0, and an empty grid gives 0.
    for (std::size_t row = 1; row < grid.rows.size(); ++row) filled += !IsBlankRotaRow(grid, row);
    return filled;
}

std::size_t SkippedRotaRows(const CellGrid& grid) {
    std::size_t skipped = 0, blank = 0;
    for (std::size_t row = 1; row < grid.rows.size(); ++row) {
        if (IsBlankRotaRow(grid, row)) {
            ++blank;
        } else {
            // A run of blank rows counts only once a filled row follows: filled, blank, blank,
            // filled, blank gives 2.
            skipped += blank;
            blank = 0;
        }
    }
    return skipped;
}

std::string SkippedRotaRowsNote(std::size_t count) {
    return "跳过了" + std::to_string(count) + "个空行.";
}

}  // namespace quarnel
