// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one list form of every settings value: each entry followed by exactly one ",".
// Membership is by whole entries, compared exactly: 0(1)班 is not an entry of 10(1)班,.
#include <string>
#include <string_view>
#include <vector>

namespace quarnel::CommaList {

// x is one of the entries.
bool Contains(std::string_view list, std::string_view x);

// list + x + ",".
std::string Append(std::string_view list, std::string_view x);

// list without every entry equal to x; the others keep their order.
std::string Remove(std::string_view list, std::string_view x);

// The pieces between the commas; the empty piece after the final "," is no entry.
std::vector<std::string> Entries(std::string_view list);

}  // namespace quarnel::CommaList
