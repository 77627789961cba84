// SPDX-License-Identifier: GPL-3.0-or-later
#include "xls/Workbook.h"

#include <algorithm>
#include <iterator>

#include "xls/AutoRowHeight.h"

namespace quarnel {

namespace {

// The BIFF8 default palette, indices 8..63.
constexpr std::array<std::uint32_t, 56> kDefaultPalette = {
    0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF,
    0x800000, 0x008000, 0x000080, 0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080,
    0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF, 0x660066, 0xFF8080, 0x0066CC, 0xCCCCFF,
    0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000, 0x008080, 0x0000FF,
    0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99,
    0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00, 0xFF9900, 0xFF6600, 0x666699, 0x969696,
    0x003366, 0x339966, 0x003300, 0x333300, 0x993300, 0x993366, 0x333399, 0x333333};

constexpr int kFirstPaletteIndex = 8;
// A row of seat labels: columns A to G.
constexpr std::size_t kRowCellsReserved = 7;

// Columns ascend from 0 or more, so the cell at index col is column col or one to its right. A
// row filled from column A finds every cell this way, without a search.
template <typename Cells>
auto* AtOwnIndex(Cells& cells, int col) {
    const auto index = static_cast<std::size_t>(col);
    return index < cells.size() && cells[index].col == col ? &cells[index] : nullptr;
}

}  // namespace

const Cell* Sheet::FindCell(int row, int col) const {
    if (row < 0 || static_cast<std::size_t>(row) >= rows.size()) return nullptr;
    const std::vector<Cell>& cells = rows[row].cells;
    if (const Cell* cell = AtOwnIndex(cells, col)) return cell;
    // Neighbours looked up right of a row's last cell, as facing lines do, need no search.
    if (cells.empty() || cells.back().col < col) return nullptr;
    auto it = std::lower_bound(cells.begin(), cells.end(), col,
                               [](const Cell& cell, int c) { return cell.col < c; });
    return it != cells.end() && it->col == col ? &*it : nullptr;
}

Cell* Sheet::FindCell(int row, int col) {
    return const_cast<Cell*>(static_cast<const Sheet*>(this)->FindCell(row, col));
}

Cell& Sheet::CellAt(int row, int col) {
    if (static_cast<std::size_t>(row) >= rows.size()) rows.resize(row + 1);
    std::vector<Cell>& cells = rows[row].cells;
    if (Cell* cell = AtOwnIndex(cells, col)) return *cell;
    // Room for a row of labels at once, instead of growing through 1, 2, 4 and 8 cells, and no
    // more: in a label workbook of 100,000 students every cell counts.
    if (cells.empty()) cells.reserve(kRowCellsReserved);
    // Callers mostly go left to right, so appending is the common case.
    if (cells.empty() || cells.back().col < col) {
        return cells.emplace_back(Cell{static_cast<std::uint8_t>(col), 0, {}});
    }
    auto it = std::lower_bound(cells.begin(), cells.end(), col,
                               [](const Cell& cell, int c) { return cell.col < c; });
    if (it != cells.end() && it->col == col) return *it;
    return *cells.insert(it, Cell{static_cast<std::uint8_t>(col), 0, {}});
}

std::span<Cell> Sheet::CellRun(int row, int firstCol, int lastCol) {
    if (static_cast<std::size_t>(row) >= rows.size()) rows.resize(row + 1);
    std::vector<Cell>& cells = rows[row].cells;
    const auto wanted = static_cast<std::size_t>(lastCol - firstCol + 1);
    // Columns ascend from 0 or more: when columns firstCol and lastCol sit at their own index,
    // so does every column between them, and the run is there as it is.
    if (AtOwnIndex(cells, firstCol) && AtOwnIndex(cells, lastCol)) {
        return {cells.data() + firstCol, wanted};
    }
    if (cells.empty()) cells.reserve(std::max(kRowCellsReserved, wanted));
    const auto byColumn = [](const Cell& cell, int c) { return cell.col < c; };
    auto first = std::lower_bound(cells.begin(), cells.end(), firstCol, byColumn);
    auto last = std::lower_bound(first, cells.end(), lastCol + 1, byColumn);
    const std::ptrdiff_t at = first - cells.begin();
    if (static_cast<std::size_t>(last - first) != wanted) {
        // Columns ascend, so the present cells of the run go in order among the new blank ones.
        std::vector<Cell> run;
        run.reserve(wanted);
        for (int c = firstCol; c <= lastCol; ++c) {
            if (first != last && first->col == c) {
                run.push_back(std::move(*first++));
            } else {
                run.push_back(Cell{static_cast<std::uint8_t>(c), 0, {}});
            }
        }
        cells.erase(cells.begin() + at, last);
        cells.insert(cells.begin() + at, std::make_move_iterator(run.begin()),
                     std::make_move_iterator(run.end()));
    }
    return {cells.data() + at, wanted};
}

void Sheet::SetColumnWidth(int col, double characters) {
    if (static_cast<std::size_t>(col) >= columnWidths.size()) columnWidths.resize(col + 1, -1);
    columnWidths[col] = characters;
}

double Sheet::ColumnWidth(int col) const {
    return static_cast<std::size_t>(col) < columnWidths.size() ? columnWidths[col] : -1;
}

std::size_t Sheet::CellCount() const {
    std::size_t count = 0;
    for (const Row& row : rows) count += row.cells.size();
    return count;
}

Workbook::Workbook() : palette_(kDefaultPalette) {
    InternFont(Font{});
    InternFormat(CellFormat{});
}

std::uint32_t Workbook::InternFormat(const CellFormat& format) {
    if (formats_.size() == kMaxFormats) {
        const auto found = formatIds_.find(format);
        return found == formatIds_.end() ? 0 : found->second;
    }
    auto [it, added] = formatIds_.try_emplace(format, static_cast<std::uint32_t>(formats_.size()));
    if (added) formats_.push_back(format);
    return it->second;
}

std::uint32_t Workbook::WithLines(std::uint32_t format, unsigned sides, const Line& line) {
    const std::uint64_t key = std::uint64_t{format} << 32 | std::uint64_t{sides} << 16 |
                              std::uint64_t{line.style} << 8 | line.colour;
    LinesChange& slot = withLines_[(key * 0x9E3779B97F4A7C15u) >> 56];
    if (slot.key != key) {
        CellFormat changed = formats_[format];
        for (int side = 0; side < 4; ++side) {
            if (sides & (1u << side)) changed.lines[side] = line;
        }
        slot = {key, InternFormat(changed)};
    }
    return slot.format;
}

double Workbook::RowHeightPoints(const Row& row) const {
    if (row.heightPoints >= 0) return row.heightPoints;
    std::uint16_t largest = kDefaultFontTwips;
    for (const Cell& cell : row.cells) {
        largest = std::max(largest, fonts_[formats_[cell.format].font].heightTwips);
    }
    return largest > kDefaultFontTwips ? AutoRowHeightPoints(largest) : -1;
}

std::uint16_t Workbook::InternFont(const Font& font) {
    auto [it, added] = fontIds_.try_emplace(font, static_cast<std::uint16_t>(fonts_.size()));
    if (added) fonts_.push_back(font);
    return it->second;
}

std::uint8_t Workbook::ColourIndex(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    const std::uint32_t rgb = (std::uint32_t{red} << 16) | (std::uint32_t{green} << 8) | blue;
    for (std::size_t i = 0; i < palette_.size(); ++i) {
        if (palette_[i] == rgb) {
            handedOut_[i] = true;
            return static_cast<std::uint8_t>(i + kFirstPaletteIndex);
        }
    }
    // Take over the highest entry no cell refers to yet.
    for (std::size_t i = palette_.size(); i-- > 0;) {
        if (!handedOut_[i]) {
            palette_[i] = rgb;
            handedOut_[i] = true;
            return static_cast<std::uint8_t>(i + kFirstPaletteIndex);
        }
    }
    return 0;
}

bool Workbook::PaletteIsDefault() const { return palette_ == kDefaultPalette; }

}  // namespace quarnel
