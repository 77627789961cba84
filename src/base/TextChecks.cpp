// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/TextChecks.h"

#include <algorithm>

namespace quarnel {

bool IsAsciiDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), IsAsciiDigit);
}

bool HasAsciiDigit(std::string_view text) {
    return std::any_of(text.begin(), text.end(), IsAsciiDigit);
}

bool HasLineBreakingCharacter(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F) return true;
        const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        if (c == 0xC2 && next >= 0x80 && next <= 0x9F) return true;
        if (c == 0xE2 && next == 0x80 && i + 2 < text.size() &&
            (text[i + 2] == '\xA8' || text[i + 2] == '\xA9')) {
            return true;
        }
    }
    return false;
}

}  // namespace quarnel
