// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Cell addresses in A1 form ("A1", "F12", "IV65536"), as the automation callers name them.
#include <optional>
#include <string>
#include <string_view>

namespace quarnel {

// The size of a BIFF8 worksheet.
constexpr int kMaxRows = 65536;
constexpr int kMaxColumns = 256;

struct CellAddress {
    int row = 0;  // 0-based
    int col = 0;  // 0-based
    bool operator==(const CellAddress&) const = default;
};

// Column letters (case-insensitive) then a row number from 1; nullopt for anything else or for
// a cell outside the worksheet.
std::optional<CellAddress> ParseCellAddress(std::string_view text);
std::string FormatCellAddress(CellAddress address);

}  // namespace quarnel
