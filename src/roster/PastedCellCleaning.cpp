// SPDX-License-Identifier: GPL-3.0-or-later
#include "roster/PastedCellCleaning.h"

#include <array>

#include "exam/ClassText.h"
#include "exam/TypedText.h"

namespace quarnel {
namespace {

// ASCII space, tab, line feed, carriage return; U+00A0 no-break space, U+3000 ideographic space,
// U+200B zero-width space, U+FEFF byte-order mark.
constexpr std::array<std::string_view, 8> kCellBlanks = {" ",      "\t",     "\n",     "\r",
                                                         "\u00A0", "\u3000", "\u200B", "\uFEFF"};

// Gives the byte length of the blank, not a count of characters, so callers can cut exactly that
// much: U+3000 is three bytes in UTF-8, a tab one. Zero means no blank stands there.
std::size_t BlankAt(std::string_view text, bool atEnd) {
    for (const std::string_view blank : kCellBlanks) {
        if (atEnd ? text.ends_with(blank) : text.starts_with(blank)) return blank.size();
    }
    return 0;
}

}  // namespace

// The result is a view into the caller's text and must not outlive it. Text of blanks alone ends
// up empty, where BlankAt gives 0 and both loops stop.
std::string_view TrimCell(std::string_view text) {
    while (const std::size_t n = BlankAt(text, false)) text.remove_prefix(n);
    while (const std::size_t n = BlankAt(text, true)) text.remove_suffix(n);
    return text;
}

bool HasInnerBlank(std::string_view text) {
    const std::string_view trimmed = TrimCell(text);
    for (const std::string_view blank : kCellBlanks) {
        if (trimmed.find(blank) != std::string_view::npos) return true;
    }
    return false;
}

std::string NumberCellText(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    std::string_view rest = text;
    while (!rest.empty()) {
        if (const std::size_t n = BlankAt(rest, false)) {
            rest.remove_prefix(n);
        } else {
            // Copied byte by byte; in valid UTF-8 no blank can match in the middle of another
            // character.
            result += rest.front();
            rest.remove_prefix(1);
        }
    }
    // Digits become ASCII first, so that a full-width １６.0 also ends as 16.
    return WholeNumberText(FullWidthDigitsToAscii(result));
}

}  // namespace quarnel
