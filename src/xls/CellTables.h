// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the cell records need before the globals are written: the shared string table and the XF
// of every format in use, both numbered in order of first use over the sheets in order. The
// workbook holds each distinct text once, so one pass over the cells numbers them by text
// number, without comparing texts.
#include <cstdint>
#include <vector>

#include "xls/SharedStrings.h"
#include "xls/Workbook.h"

namespace quarnel::biff {

struct CellTables {
    explicit CellTables(const Workbook& book) : strings(book.texts) {}

    std::vector<std::size_t> cellsOfSheet;
    SharedStrings strings;
    std::vector<std::uint32_t> stringOfText;  // table index by text number, for texts in use
    std::vector<std::uint16_t> xfOfFormat;
    std::vector<std::uint32_t> formatOfXf;  // from kFirstCellXf
};

CellTables CollectCellTables(const Workbook& book);

}  // namespace quarnel::biff
