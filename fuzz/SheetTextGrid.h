// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The grid the rota's imports read, of a fuzz input taken as a sheet in CSV text.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "exam/CellGrid.h"
#include "xls/CsvReader.h"

namespace quarnel {

// nullopt when the text gives no sheet or the grid is refused.
inline std::optional<CellGrid> SheetTextGrid(const std::uint8_t* data, std::size_t size,
                                             const char* what) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    XlsReadResult read = ReadCsvBytes(text, "Sheet1");
    if (read.sheets.empty()) return std::nullopt;
    auto grid = SheetCellGrid(std::move(read.sheets.front()), what);
    if (grid) return std::move(*grid);
    return std::nullopt;
}

}  // namespace quarnel
