// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The names of a list nearest to a mistyped one, by edit distance over characters (one
// character added, dropped or changed is one step), so that a typo such as 数字 for 数学 or
// 一(13)班 for 一(3)班 can be answered with what was likely meant.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quarnel {

// The number of characters to add, drop or change to turn a into b.
std::size_t EditDistance(std::string_view a, std::string_view b);

// The names at the least distance from text, in the list's order, at most `most` of them; none
// when even the nearest differs in more than half of text's characters (体育 is no typo of 语文,
// 数字 is one of 数学).
std::vector<std::string> NearestNames(std::string_view text, const std::vector<std::string>& names,
                                      std::size_t most = 5);

}  // namespace quarnel
