// SPDX-License-Identifier: GPL-3.0-or-later
#include "exam/CellGrid.h"

#include <algorithm>

#include "exam/RosterOpenMessages.h"
#include "xls/CellAddress.h"
#include "xls/WorkbookFile.h"

namespace quarnel {

const std::string& CellGrid::At(std::size_t row, std::size_t col) const {
    static const std::string kBlank;
    if (row >= rows.size() || col >= rows[row].size()) return kBlank;
    return rows[row][col];
}

Expected<CellGrid> ReadCellGrid(const std::filesystem::path& file, const std::string& what) {
    XlsReadResult read = ReadWorkbookFile(file);
    if (read.outcome != OpenResult::Opened || read.sheets.empty()) {
        const OpenResult cause =
            read.outcome == OpenResult::Opened ? OpenResult::Damaged : read.outcome;
        return Expected<CellGrid>::Refused(WorkbookOpenFailureMessage(cause, what),
                                           Cause{.opening = cause});
    }
    return SheetCellGrid(std::move(read.sheets.front()), what);
}

Expected<CellGrid> SheetCellGrid(XlsSheetValues sheet, const std::string& what) {
    std::vector<XlsCellValue>& cells = sheet.cells;  // by row, then column
    std::size_t width = 0;
    for (const XlsCellValue& cell : cells) {
        if (cell.row > 0) break;
        if (!cell.text.empty()) width = std::max(width, static_cast<std::size_t>(cell.col) + 1);
    }
    CellGrid grid;
    grid.rows.emplace_back(width);
    for (XlsCellValue& cell : cells) {
        if (cell.row < 0 || cell.col < 0) continue;  // no reader gives such a cell
        const auto row = static_cast<std::size_t>(cell.row);
        const auto col = static_cast<std::size_t>(cell.col);
        if (cell.kind == XlsCellKind::MissingResult && (row == 0 || col < width)) {
            return Expected<CellGrid>::Refused(
                what + CellName(row, col) +
                "的公式没有计算结果,请在表格程序中打开并保存一次后再导入!");
        }
        if (col >= width) continue;
        if (grid.rows.size() <= row) grid.rows.resize(row + 1);
        if (grid.rows[row].empty()) grid.rows[row].resize(width);
        grid.rows[row][col] = std::move(cell.text);
    }
    return grid;
}

std::string CellName(std::size_t row, std::size_t col) {
    const std::string address = FormatCellAddress({static_cast<int>(row), static_cast<int>(col)});
    const std::size_t digits = address.find_first_of("0123456789");
    return "第" + address.substr(digits) + "行" + address.substr(0, digits) + "列";
}

}  // namespace quarnel
