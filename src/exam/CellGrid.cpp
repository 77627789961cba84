#include "exam/CellGrid.h"

#include <algorithm>

#include "exam/RosterOpenMessages.h"
#include "xls/CellAddress.h"
#include "xls/SheetAutomation.h"
#include "xls/SpreadsheetSession.h"

namespace quarnel {
namespace {

std::string CellText(SheetAutomation& sheets, int row, int col) {
    sheets.SetRange(CellAddress{row, col}, CellAddress{row, col});
    return sheets.Value();
}

}  // namespace

const std::string& CellGrid::At(std::size_t row, std::size_t col) const {
    static const std::string kBlank;
    if (row >= rows.size() || col >= rows[row].size()) return kBlank;
    return rows[row][col];
}

std::variant<CellGrid, std::string> ReadCellGrid(const std::filesystem::path& file) {
    SpreadsheetSession session;
    SheetAutomation& sheets = session.sheets;
    const OpenResult opened = sheets.OpenWorkbook(file);
    if (opened != OpenResult::Opened) return std::string(RosterOpenFailureMessage(opened));
    sheets.SelectSheet(1);
    std::vector<std::string> heading;
    for (int col = 0; col < kMaxColumns; ++col) heading.push_back(CellText(sheets, 0, col));
    while (!heading.empty() && heading.back().empty()) heading.pop_back();
    CellGrid grid;
    grid.rows.push_back(std::move(heading));
    const int width = static_cast<int>(grid.Width());
    for (int row = 1; row < kMaxRows && width > 0; ++row) {
        std::vector<std::string> cells;
        for (int col = 0; col < width; ++col) cells.push_back(CellText(sheets, row, col));
        if (std::all_of(cells.begin(), cells.end(), [](const auto& c) { return c.empty(); })) break;
        grid.rows.push_back(std::move(cells));
    }
    return grid;
}

std::string CellName(std::size_t row, std::size_t col) {
    const std::string address = FormatCellAddress({static_cast<int>(row), static_cast<int>(col)});
    const std::size_t digits = address.find_first_of("0123456789");
    return "第" + address.substr(digits) + "行" + address.substr(0, digits) + "列";
}

}  // namespace quarnel
