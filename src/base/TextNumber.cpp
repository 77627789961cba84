// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/TextNumber.h"

#include <limits>

#include "base/TextChecks.h"

namespace quarnel {

std::int64_t TextToInteger(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    std::int64_t value = 0;
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    for (; i < text.size() && IsAsciiDigit(text[i]); ++i) {
        const int digit = text[i] - '0';
        if (value > (kMax - digit) / 10) return negative ? -kMax : kMax;  // saturate
        value = value * 10 + digit;
    }
    return negative ? -value : value;
}

}  // namespace quarnel
