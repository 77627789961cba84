#pragma once
// The one list form of every settings value: each entry followed by exactly one ",".
// All tests are plain, case-sensitive substring operations on the text.
#include <string>
#include <string_view>
#include <vector>

namespace quarnel::CommaList {

// x + "," occurs somewhere in list (also at the end of a longer entry that ends in x).
bool Contains(std::string_view list, std::string_view x);

// list + x + ",".
std::string Append(std::string_view list, std::string_view x);

// list with every occurrence of x + "," deleted.
std::string Remove(std::string_view list, std::string_view x);

// The pieces between the commas; the empty piece after the final "," is no entry.
std::vector<std::string> Entries(std::string_view list);

}  // namespace quarnel::CommaList
