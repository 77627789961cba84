#pragma once
// Characters that would end a line of a settings file early when stored in it.
#include <string_view>

namespace quarnel {

// A C0 or C1 control character, DEL, or the line and paragraph separators U+2028/U+2029, in
// UTF-8 text.
bool HasLineBreakingCharacter(std::string_view utf8);

}  // namespace quarnel
