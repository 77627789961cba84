// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Conversion between the program's UTF-8 text and the GBK (code page 936) bytes of the
// settings files, which earlier versions of the program wrote and still read.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quarnel {

// Characters outside GBK are refused rather than written as GB18030 four-byte sequences, which
// GBK readers (earlier versions of the program) would not read back.
//
// UTF-8 to GBK; nullopt when the text holds a character GBK cannot encode or is not UTF-8.
std::optional<std::string> Utf8ToGbk(std::string_view utf8);

// GBK to UTF-8; nullopt when the bytes are not valid GBK.
std::optional<std::string> GbkToUtf8(std::string_view gbk);

// GBK to UTF-8 for files of unknown quality: every byte that does not start a valid GBK
// character becomes U+FFFD, so whatever is readable is kept.
std::string GbkToUtf8Lenient(std::string_view gbk);
// The same into utf8 (its earlier text replaced), for callers that convert many short texts.
void GbkToUtf8Lenient(std::string_view gbk, std::string& utf8);

// How many bytes the character at bytes[at] takes as the conversions above read it: 2 for a
// two-byte GBK character, 1 for anything else (an ASCII byte, a byte that is not GBK). Lets raw
// GBK be scanned character by character, since a trail byte may look like ASCII ("[", "]", "A").
std::size_t GbkCharLength(std::string_view bytes, std::size_t at);

}  // namespace quarnel
