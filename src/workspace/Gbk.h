#pragma once
// Conversion between the program's UTF-8 text and the GBK (code page 936) bytes of the
// settings files, which earlier versions of the program wrote and still read.
#include <optional>
#include <string>
#include <string_view>

namespace quarnel {

// UTF-8 to GBK; nullopt when the text holds a character GBK cannot encode or is not UTF-8.
std::optional<std::string> Utf8ToGbk(std::string_view utf8);

// GBK to UTF-8; nullopt when the bytes are not valid GBK.
std::optional<std::string> GbkToUtf8(std::string_view gbk);

}  // namespace quarnel
