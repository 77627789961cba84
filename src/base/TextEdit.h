// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Plain text edits the settings lists and the roster cleaning share.
#include <string>
#include <string_view>

namespace quarnel {

// text with every occurrence of piece deleted (a plain, case-sensitive search from the left).
std::string RemoveAll(std::string_view text, std::string_view piece);

// text with every occurrence of piece replaced by replacement, searched from the left.
std::string ReplaceAll(std::string_view text, std::string_view piece, std::string_view replacement);

}  // namespace quarnel
