// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Numbers in the attributes and text of workbook XML, read without regard to the C locale.
#include <cstdint>
#include <optional>
#include <string_view>

namespace quarnel {

// Decimal digits only, at most 2^40 (repeat counts, indexes); nullopt for anything else.
std::optional<std::int64_t> ParseXmlCount(std::string_view text);

// An xsd:double as spreadsheets write cell values ("20240101", "-1.5", "1E+20"); white space
// around it is allowed; nullopt for anything else.
std::optional<double> ParseXmlNumber(std::string_view text);

}  // namespace quarnel
