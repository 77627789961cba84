// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/GbkIniScan.h"

#include <cstddef>

#include "base/Gbk.h"
#include "store/IniLines.h"

namespace quarnel {
namespace {

// Names compare as their conversions do: one-byte characters ASCII case-insensitively, two-byte
// characters byte for byte (their trail byte may be an ASCII letter, which is never folded).
// Converted names are equal exactly when the GBK is, since each GBK character converts to its
// own Unicode character; a byte that is not GBK never equals a character of name.
bool SameGbkName(std::string_view line, std::string_view name) {
    if (line.size() != name.size()) return false;
    for (std::size_t i = 0; i < line.size();) {
        const std::size_t length = GbkCharLength(line, i);
        if (GbkCharLength(name, i) != length) return false;
        const bool same = length == 1 ? SameIniName(line.substr(i, 1), name.substr(i, 1))
                                      : line.compare(i, 2, name, i, 2) == 0;
        if (!same) return false;
        i += length;
    }
    return true;
}

// The position of the last "]" that is a character of its own, not a trail byte.
std::optional<std::size_t> LastCloseBracket(std::string_view text) {
    std::optional<std::size_t> close;
    for (std::size_t i = 0; i < text.size(); i += GbkCharLength(text, i)) {
        if (text[i] == ']') close = i;
    }
    return close;
}

}  // namespace

// CR, LF, blanks and "=" are below every trail byte, so they are found by plain byte search.
// A CRLF splits into a line and an empty one, which means nothing.
std::optional<std::string_view> FindGbkIniValue(std::string_view bytes, std::string_view section,
                                                std::string_view key) {
    bool inSection = false;
    for (std::size_t start = 0; start < bytes.size();) {
        const std::size_t stop = FindLineBreak(bytes, start);
        const std::string_view text = TrimBlanks(bytes.substr(start, stop - start));
        start = stop + 1;
        if (!text.empty() && text.front() == '[') {
            const std::optional<std::size_t> close = LastCloseBracket(text);
            if (!close) continue;                // not a section header: a line that means nothing
            if (inSection) return std::nullopt;  // only the first matching section counts
            inSection = SameGbkName(TrimBlanks(text.substr(1, *close - 1)), section);
        } else if (inSection) {
            const std::size_t equals = text.find('=');
            if (equals != std::string_view::npos &&
                SameGbkName(TrimBlanks(text.substr(0, equals)), key)) {
                return TrimBlanks(text.substr(equals + 1));
            }
        }
    }
    return std::nullopt;
}

}  // namespace quarnel
