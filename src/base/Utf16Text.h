// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// UTF-8 text as the code points and UTF-16 code units that .xls files count and store.
#include <cstdint>
#include <string>
#include <string_view>

namespace quarnel {

// Calls visit(codePoint) for each character; a byte that starts no valid UTF-8 sequence gives
// U+FFFD, so damaged text still yields something countable.
template <typename Visit>
void ForEachCodePoint(std::string_view utf8, Visit&& visit);

std::u16string ToUtf16(std::string_view utf8);
// The same into `out`, whose storage is reused: for converting many texts in turn.
void AssignUtf16(std::string_view utf8, std::u16string& out);
// UTF-16 code units of the text (a character outside the BMP counts two).
std::size_t Utf16Length(std::string_view utf8);

namespace detail {
// Decodes one character at utf8[pos]; advances pos by its length (1 for an invalid byte).
char32_t DecodeOne(std::string_view utf8, std::size_t& pos);
}  // namespace detail

template <typename Visit>
void ForEachCodePoint(std::string_view utf8, Visit&& visit) {
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        // ASCII, most of the digits and letters of a roster, without the call.
        const auto byte = static_cast<unsigned char>(utf8[pos]);
        if (byte < 0x80) {
            ++pos;
            visit(char32_t{byte});
        } else {
            visit(detail::DecodeOne(utf8, pos));
        }
    }
}

}  // namespace quarnel
