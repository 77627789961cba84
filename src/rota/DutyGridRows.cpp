/*
 * Tells filled rows from blank ones in a duty sheet and counts both for the operator. Row 0 is
 * taken as the heading and never counted.
 */
#include "rota/DutyGridRows.h"

#include "exam/RosterText.h"
#include "rota/DutyLists.h"

namespace quarnel {

// Invisible characters go first, so that blanks next to them are trimmed too.
std::string DutyCell(const CellGrid& grid, std::size_t row, std::size_t col) {
    return TrimBlanks(WithoutInvisibles(grid.At(row, col)));
}

bool IsBlankDutyRow(const CellGrid& grid, std::size_t row) {
    for (std::size_t col = 0; col < grid.Width(); ++col) {
        if (!DutyCell(grid, row, col).empty()) return false;
    }
    return true;
}

std::size_t FilledDutyRows(const CellGrid& grid) {
    std::size_t filled = 0;
    for (std::size_t row = 1; row < grid.rows.size(); ++row) filled += !IsBlankDutyRow(grid, row);
    return filled;
}

// Blanks count only once a filled row follows: filled, blank, blank, filled, blank gives 2.
std::size_t SkippedDutyRows(const CellGrid& grid) {
    std::size_t skipped = 0, blank = 0;
    for (std::size_t row = 1; row < grid.rows.size(); ++row) {
        if (IsBlankDutyRow(grid, row)) {
            ++blank;
        } else {
            skipped += blank;
            blank = 0;
        }
    }
    return skipped;
}

std::string SkippedDutyRowsNote(std::size_t count) {
    return "跳过了" + std::to_string(count) + "个空行.";
}

}  // namespace quarnel
