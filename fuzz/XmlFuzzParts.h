// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The fuzz targets of the XML workbook readers take either a whole file or the XML of its parts
// separated by NUL bytes (which XML cannot hold), so that mutations reach the XML parsers without
// first having to keep a zip archive intact.
#include <array>
#include <cstddef>
#include <string_view>

namespace quarnel::fuzz {

template <std::size_t N>
std::array<std::string_view, N> SplitAtNul(std::string_view bytes) {
    std::array<std::string_view, N> parts{};
    for (std::size_t i = 0; i < N && !bytes.empty(); ++i) {
        const std::size_t nul = bytes.find('\0');
        parts[i] = bytes.substr(0, nul);
        bytes = nul == std::string_view::npos ? std::string_view() : bytes.substr(nul + 1);
    }
    return parts;
}

}  // namespace quarnel::fuzz
