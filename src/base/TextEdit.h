#pragma once
// Plain text edits the settings lists and the roster cleaning share.
#include <string>
#include <string_view>

namespace quarnel {

// text with every occurrence of piece deleted (a plain, case-sensitive search from the left).
std::string RemoveAll(std::string_view text, std::string_view piece);

}  // namespace quarnel
