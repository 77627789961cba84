// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the cells of a school's own roster are tidied: more than the template's blanks come with
// them (tabs and line breaks from pasted text, no-break and ideographic spaces, zero-width spaces
// and byte-order marks from web pages and exports), and numbers arrive as "16.0".
#include <string>
#include <string_view>

namespace quarnel {

// text without blanks of any of those kinds at its start and end.
std::string_view TrimCell(std::string_view text);

// Whether the trimmed text still holds a blank: a name written "张 三" is kept as written but
// worth a word to the operator.
bool HasInnerBlank(std::string_view text);

// A cell meant as a number (a seat, an exam number): every blank removed, full-width digits
// made ASCII and a whole number's ".0" dropped (16.0 gives 16).
std::string NumberCellText(std::string_view text);

}  // namespace quarnel
