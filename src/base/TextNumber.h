// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Text <-> integer as every operation converts them: the decimal number a text holds
// (leading blanks, an optional sign, then digits), 0 when it holds none.
#include <cstdint>
#include <string_view>

namespace quarnel {

std::int64_t TextToInteger(std::string_view text);

}  // namespace quarnel
