// SPDX-License-Identifier: GPL-3.0-or-later
#include "xls/SheetCellList.h"

#include <algorithm>

namespace quarnel {

namespace {

bool SamePosition(const XlsCellValue& a, const XlsCellValue& b) {
    return a.row == b.row && a.col == b.col;
}

bool Before(const XlsCellValue& a, const XlsCellValue& b) {
    return a.row != b.row ? a.row < b.row : a.col < b.col;
}

}  // namespace

OpenResult SheetCellList::Add(std::int64_t row, std::int64_t col, std::string text,
                              XlsCellKind kind) {
    if (text.empty() && kind != XlsCellKind::MissingResult) return OpenResult::Opened;
    if (row < 0 || row >= kMaxReadRows || col < 0 || col >= kMaxColumns) {
        return OpenResult::OutsideSheet;
    }
    if (const OpenResult room = Room(1, text.size()); room != OpenResult::Opened) return room;
    textBytes_ += text.size();
    ++cellCount_;
    cells_.push_back({static_cast<int>(row), static_cast<int>(col), std::move(text), kind});
    return OpenResult::Opened;
}

OpenResult SheetCellList::Room(std::size_t cells, std::size_t textBytes) const {
    if (cells > kMaxSheetCells - cellCount_) return OpenResult::TooManyCells;
    if (textBytes > kMaxSheetTextBytes - textBytes_) return OpenResult::TooMuchText;
    return OpenResult::Opened;
}

std::vector<XlsCellValue> SheetCellList::Take() {
    SortKeepingLastPerPosition(cells_);
    std::vector<XlsCellValue> taken = std::move(cells_);
    cells_.clear();
    return taken;
}

void SortKeepingLastPerPosition(std::vector<XlsCellValue>& cells) {
    // Writers store cells in order, so the usual case is one pass that finds nothing to do.
    const auto unordered = std::adjacent_find(
        cells.begin(), cells.end(), [](const auto& a, const auto& b) { return !Before(a, b); });
    if (unordered == cells.end()) return;
    std::stable_sort(cells.begin(), cells.end(), Before);
    std::size_t kept = 0;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i + 1 < cells.size() && SamePosition(cells[i], cells[i + 1])) continue;
        if (kept != i) cells[kept] = std::move(cells[i]);
        ++kept;
    }
    cells.resize(kept);
}

}  // namespace quarnel
