#pragma once
// What the cell records need before the globals are written: the shared string table and the XF
// of every format in use, both numbered in order of first use over the sheets in order. Each
// sheet's texts and formats are gathered on their own, on several threads for a large workbook,
// then merged in sheet order, which numbers them as one pass over every cell would.
#include <cstdint>
#include <vector>

#include "xls/SharedStrings.h"
#include "xls/Workbook.h"

namespace quarnel::biff {

// The string indices of one sheet's text cells, through the sheet's own table.
struct SheetStrings {
    std::vector<std::uint32_t> localOfTextCell;  // per text cell in order
    std::vector<std::uint32_t> globalOfLocal;    // index in the shared table
    std::uint32_t Index(std::size_t textCell) const {
        return globalOfLocal[localOfTextCell[textCell]];
    }
};

struct CellTables {
    std::vector<std::size_t> cellsOfSheet;
    SharedStrings strings;  // views into the workbook's texts
    std::vector<SheetStrings> sheetStrings;
    std::vector<std::uint16_t> xfOfFormat;
    std::vector<std::uint32_t> formatOfXf;  // from kFirstCellXf
};

// Gathers the sheets on at most `threads` threads.
CellTables CollectCellTables(const Workbook& book, unsigned threads);

}  // namespace quarnel::biff
