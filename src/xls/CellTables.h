#pragma once
// What the cell records need before the globals are written: the shared string table and the XF
// of every format in use, both numbered in order of first use over the sheets in order. The
// sheets are gathered in contiguous ranges, on several threads for a large workbook: the first
// range straight into the shared table, each other range into a table of its own, merged in
// order afterwards. That numbers them as one pass over every cell would.
#include <cstdint>
#include <span>
#include <vector>

#include "xls/SharedStrings.h"
#include "xls/Workbook.h"

namespace quarnel::biff {

// The string indices of one sheet's text cells.
struct SheetStrings {
    std::vector<std::uint32_t> inRange;  // per text cell in order, in its range's table
    // Index in the shared table of each of the range's; empty for the first range (and for a
    // range without texts, whose cells never ask).
    std::span<const std::uint32_t> sharedOfRange;
    std::uint32_t Index(std::size_t textCell) const {
        const std::uint32_t index = inRange[textCell];
        return sharedOfRange.empty() ? index : sharedOfRange[index];
    }
};

struct CellTables {
    std::vector<std::size_t> cellsOfSheet;
    SharedStrings strings;                                   // views into the workbook's texts
    std::vector<std::vector<std::uint32_t>> sharedOfRanges;  // the ranges after the first
    std::vector<SheetStrings> sheetStrings;
    std::vector<std::uint16_t> xfOfFormat;
    std::vector<std::uint32_t> formatOfXf;  // from kFirstCellXf
};

// Gathers the sheets on at most `threads` threads.
CellTables CollectCellTables(const Workbook& book, unsigned threads);

}  // namespace quarnel::biff
