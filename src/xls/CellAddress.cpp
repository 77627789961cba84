// SPDX-License-Identifier: GPL-3.0-or-later
#include "xls/CellAddress.h"

#include <charconv>
#include <iterator>

#include "base/TextChecks.h"

namespace quarnel {

std::optional<CellAddress> ParseCellAddress(std::string_view text) {
    std::size_t pos = 0;
    long col = 0;
    while (pos < text.size() && pos < 4) {
        char c = text[pos];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c < 'A' || c > 'Z') break;
        col = col * 26 + (c - 'A' + 1);
        ++pos;
    }
    if (pos == 0 || pos == text.size()) return std::nullopt;
    long row = 0;
    for (std::size_t i = pos; i < text.size(); ++i) {
        const char c = text[i];
        if (!IsAsciiDigit(c) || (i == pos && c == '0') || i - pos >= 6) return std::nullopt;
        row = row * 10 + (c - '0');
    }
    if (col > kMaxColumns || row > kMaxRows) return std::nullopt;
    return CellAddress{static_cast<int>(row - 1), static_cast<int>(col - 1)};
}

std::string FormatCellAddress(CellAddress address) {
    // Letters backwards from the middle (seven hold any int), then the row number.
    constexpr int kLetterRoom = 7;
    char text[kLetterRoom + 12];
    char* letters = text + kLetterRoom;
    for (int col = address.col + 1; col > 0; col = (col - 1) / 26) {
        *--letters = static_cast<char>('A' + (col - 1) % 26);
    }
    char* end = std::to_chars(text + kLetterRoom, std::end(text), address.row + 1).ptr;
    return std::string(letters, end);
}

}  // namespace quarnel
