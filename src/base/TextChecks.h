// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Checks on texts: which characters they hold.
#include <string_view>

namespace quarnel {

// 0 to 9 only: full-width and other scripts' digits are not ASCII digits.
constexpr bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// Not empty, and nothing but ASCII digits: no sign, point, blank or full-width digit.
bool IsAsciiDigits(std::string_view text);

// At least one ASCII digit anywhere in the text.
bool HasAsciiDigit(std::string_view text);

// A C0 or C1 control character, DEL, or the line and paragraph separators U+2028/U+2029, in
// UTF-8 text: each would end a line of a settings file early when stored in it.
bool HasLineBreakingCharacter(std::string_view utf8);

}  // namespace quarnel
