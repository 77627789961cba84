// SPDX-License-Identifier: GPL-3.0-or-later
#include "xls/XmlValues.h"

#include <charconv>

#include "base/TextChecks.h"

namespace quarnel {

namespace {
constexpr std::int64_t kLargestCount = std::int64_t{1} << 40;
constexpr std::string_view kXmlWhiteSpace = " \t\r\n";
}  // namespace

std::optional<std::int64_t> ParseXmlCount(std::string_view text) {
    if (text.empty() || text.size() > 13) return std::nullopt;
    std::int64_t value = 0;
    for (const char c : text) {
        if (!IsAsciiDigit(c)) return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value > kLargestCount) return std::nullopt;
    return value;
}

std::optional<double> ParseXmlNumber(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kXmlWhiteSpace);
    if (first == std::string_view::npos) return std::nullopt;
    text = text.substr(first, text.find_last_not_of(kXmlWhiteSpace) - first + 1);
    if (text.starts_with('+')) text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace quarnel
