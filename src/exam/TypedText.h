// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How roster cells are tidied before they are compared or stored: the blanks an office types
// (the ASCII space, the no-break space U+00A0 that web pages and some input methods bring, and the
// ideographic space U+3000 of Chinese input), the characters copy and paste brings in unseen
// (below), which count as blanks too, and the full-width digits of Chinese input (０-９).
#include <string>
#include <string_view>

namespace quarnel {

// text without any blank.
std::string WithoutBlanks(std::string_view text);

// text without blanks at its start and end.
std::string_view TrimRosterBlanks(std::string_view text);

// Empty or only blanks.
bool IsBlankCell(std::string_view text);

// text without the characters that copy and paste brings in unseen: the zero-width U+200B-U+200D
// and U+2060, the byte-order mark U+FEFF and the direction marks U+200E, U+200F and
// U+202A-U+202E; the no-break space U+00A0 and the ideographic space U+3000 become plain spaces.
// Two names that look alike are then one name (语\u200B文 is 语文).
std::string WithoutInvisibles(std::string_view text);

// text with ０-９ (U+FF10-U+FF19) as 0-9.
std::string FullWidthDigitsToAscii(std::string_view text);

}  // namespace quarnel
