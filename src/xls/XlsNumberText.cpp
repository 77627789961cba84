#include "xls/XlsNumberText.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace quarnel {

namespace {
// Beyond this range a spreadsheet's General format switches to exponent notation.
constexpr double kLargestPlain = 1e15;
constexpr double kSmallestPlain = 1e-5;
}  // namespace

std::string XlsNumberText(double value) {
    if (!std::isfinite(value)) return "#NUM!";
    if (value == 0) return "0";  // -0 included
    std::array<char, 64> buffer;
    const double magnitude = std::fabs(value);
    const bool plain = magnitude >= kSmallestPlain && magnitude < kLargestPlain;
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                      plain ? std::chars_format::fixed : std::chars_format::scientific);
    std::string text(buffer.data(), result.ptr);
    if (!plain) {
        // "1e+20" as a spreadsheet writes it: "1E+20".
        const auto e = text.find('e');
        if (e != std::string::npos) text[e] = 'E';
    }
    return text;
}

int ZeroPaddedWidth(std::string_view formatCode) {
    const std::string_view first = formatCode.substr(0, formatCode.find(';'));
    if (first.empty() || first.size() > kWidestZeroPadding ||
        first.find_first_not_of('0') != std::string_view::npos) {
        return 0;
    }
    return static_cast<int>(first.size());
}

std::string PaddedNumberText(double value, int width) {
    if (width <= 0 || !std::isfinite(value) || std::fabs(value) >= kLargestPlain) {
        return XlsNumberText(value);
    }
    const double whole = std::round(value);  // half away from zero, as the format shows it
    std::string digits = std::to_string(static_cast<std::int64_t>(std::fabs(whole)));
    if (static_cast<int>(digits.size()) < width) digits.insert(0, width - digits.size(), '0');
    return whole < 0 ? "-" + digits : digits;
}

double XlsRkValue(std::uint32_t rk) {
    const bool timesHundred = (rk & 0x1) != 0;
    const bool integer = (rk & 0x2) != 0;
    double value;
    if (integer) {
        value = static_cast<double>(static_cast<std::int32_t>(rk) >> 2);
    } else {
        value = std::bit_cast<double>(static_cast<std::uint64_t>(rk & 0xFFFFFFFCu) << 32);
    }
    return timesHundred ? value / 100 : value;
}

}  // namespace quarnel
